// The built plug-in loaded and unloaded a hundred times, printing once per
// load through ClassDll and Imprimir with a live report handle: each unload
// really takes the library out of the process, and nothing it allocated
// stays behind. In a sanitizer build the leak checker sees every
// allocation at exit; in a normal build the resident memory after a
// warm-up stays within a small bound. A handle of a report object that
// was released is refused with the plug-in's own message.
#include <dlfcn.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "host/base_dll.h"
#include "host/sysutils.h"
#include "runtime/definition/report_definition.h"
#include "runtime/framework/report_object.h"
#include "tests/support/payroll_fixture.h"
#include "tests/support/report_fixture.h"

namespace {

const std::string kPlugin = std::string(TRCT_BIN_DIR) + "/velhrORTermoRescisaoCtroTrabSimul.so";

using ClassDllFn = const TvelrwBaseDllClass* (*)();
using ImprimirFn = void (*)(int32_t);

bool Sanitized() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#else
  return false;
#endif
}

// Resident memory of this process, in kB.
long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

class Plugin {
 public:
  Plugin() : handle_(dlopen(kPlugin.c_str(), RTLD_NOW | RTLD_LOCAL)) {}
  ~Plugin() {
    if (handle_ != nullptr) dlclose(handle_);
  }
  Plugin(const Plugin&) = delete;
  Plugin& operator=(const Plugin&) = delete;
  bool loaded() const { return handle_ != nullptr; }
  ClassDllFn classDll() const { return reinterpret_cast<ClassDllFn>(dlsym(handle_, "ClassDll")); }
  ImprimirFn imprimir() const { return reinterpret_cast<ImprimirFn>(dlsym(handle_, "Imprimir")); }

 private:
  void* handle_;
};

bool StillLoaded() {
  void* handle = dlopen(kPlugin.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr) return false;
  dlclose(handle);
  return true;
}

// One load: the class, one print of two contracts, the unload.
void LoadPrintUnload(int round) {
  trct::testing::ReportFixture fixture(trct::testing::CompletePayrollSql(2), trct::BuiltinTrctDefinitionText());
  fixture.report().OpenDataSet();
  {
    const Plugin plugin;
    ASSERT_TRUE(plugin.loaded()) << dlerror();
    const ClassDllFn classDll = plugin.classDll();
    const ImprimirFn imprimir = plugin.imprimir();
    ASSERT_NE(classDll, nullptr);
    ASSERT_NE(imprimir, nullptr);
    const TvelrwBaseDllClass* cls = classDll();
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->Versao(), "[versao: 1.1.0.0]");
    imprimir(fixture.report().Handle());
  }
  ASSERT_FALSE(StillLoaded()) << "round " << round << ": dlclose left the plug-in in the process";
  int pageEnds = 0;
  for (const auto& op : fixture.Ops()) pageEnds += op == "page_end";
  EXPECT_EQ(pageEnds, 4) << "round " << round << ": two copies of two contracts";
}

TEST(PluginReload, AHundredLoadsPrintingOnceEachLeaveNothingBehind) {
  constexpr int kWarmUp = 10;
  constexpr int kRounds = 100;
  constexpr long kGrowthBoundKb = 4096;
  long afterWarmUp = 0;
  for (int round = 1; round <= kRounds; ++round) {
    LoadPrintUnload(round);
    if (HasFatalFailure()) return;
    if (round == kWarmUp) afterWarmUp = ResidentKb();
  }
  const long atEnd = ResidentKb();
  // The sanitizer keeps freed memory in quarantine, so its resident size
  // says nothing; there the leak checker judges at exit.
  if (!Sanitized()) {
    EXPECT_LE(atEnd - afterWarmUp, kGrowthBoundKb) << "resident memory grew from " << afterWarmUp << " kB to " << atEnd
                                                   << " kB over " << (kRounds - kWarmUp) << " loads";
  }
}

TEST(PluginReload, ImprimirOfAReleasedReportObjectIsRefused) {
  trct::testing::ReportFixture fixture(trct::testing::CompletePayrollSql(1), trct::BuiltinTrctDefinitionText());
  int32_t stale = 0;
  {
    trct::ReportObject released(trct::LoadDefinition(trct::BuiltinTrctDefinitionText(), "trct.json"));
    stale = released.Handle();
  }
  const Plugin plugin;
  ASSERT_TRUE(plugin.loaded()) << dlerror();
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08X", static_cast<uint32_t>(stale));
  std::string message = "(no error)";
  try {
    plugin.imprimir()(stale);
  } catch (const Exception& e) {
    message = e.what();
  }
  EXPECT_EQ(message, std::string("Erro: Endereço: ") + digits + " nao é de relatório.");
  EXPECT_TRUE(fixture.Ops().empty()) << "nothing ran for the stale handle";
}

}  // namespace
