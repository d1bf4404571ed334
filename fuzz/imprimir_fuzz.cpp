// The plug-in's Imprimir, loaded as the program loads it, with any integer.
//
// The host hands the plug-in 32-bit handles that the plug-in looks up among
// the live report objects; an integer that is not a live report's handle is
// refused with "Erro: Endereço: XXXXXXXX nao é de relatório." and never used
// as an address. The registry holds, besides whatever the input names, a
// live object that is not a report and the retired handles of a released
// object and of a destroyed report object, so the fuzzer finds handles
// near real ones and the lookup's comparisons lead it there.
//
// Input: a mode byte and four bytes. Mode 0: the four bytes are the
// integer. Otherwise they are an offset added to one of the known handles.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "app/plugin_library.h"
#include "fuzz/fuzz_check.h"
#include "host/object_registry.h"
#include "host/sysutils.h"
#include "runtime/definition/report_definition.h"
#include "runtime/framework/report_object.h"

namespace {

using trct::fuzz::Require;

class NotAReport : public TObject {};

struct Host {
  std::unique_ptr<trct::PluginLibrary> plugin;
  NotAReport live;
  int32_t liveHandle = 0;
  int32_t releasedHandle = 0;
  int32_t destroyedReportHandle = 0;
};

Host& TheHost() {
  static Host* const host = [] {
    auto* h = new Host;  // lives as long as the process, as the program's plug-in does
    h->plugin = std::make_unique<trct::PluginLibrary>(trct::PluginLibrary::DefaultPath());
    h->liveHandle = RegistrarObjeto(h->live);
    NotAReport released;
    h->releasedHandle = RegistrarObjeto(released);
    LiberarObjeto(h->releasedHandle);
    {
      trct::ReportObject report(trct::LoadDefinition(trct::BuiltinTrctDefinitionText(), "trct.json"));
      h->destroyedReportHandle = report.Handle();
    }
    return h;
  }();
  return *host;
}

std::string Expected(int32_t handle) {
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08X", static_cast<uint32_t>(handle));
  return std::string("Erro: Endereço: ") + hex + " nao é de relatório.";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  TheHost();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Host& host = TheHost();
  trct::fuzz::Input input(data, size);
  const uint8_t mode = input.Byte();
  const auto bits = input.Value<uint32_t>();
  uint32_t base = 0;
  switch (mode % 4) {
    case 1:
      base = static_cast<uint32_t>(host.liveHandle);
      break;
    case 2:
      base = static_cast<uint32_t>(host.releasedHandle);
      break;
    case 3:
      base = static_cast<uint32_t>(host.destroyedReportHandle);
      break;
    default:
      break;
  }
  const auto handle = static_cast<int32_t>(base + bits);  // wraps as 32-bit integers do
  Require(dynamic_cast<TvelrwReport*>(ObjetoVivo(handle)) == nullptr, "no live report besides the host's own");
  try {
    host.plugin->Imprimir(handle);
  } catch (const Exception& e) {
    Require(e.what() == Expected(handle), "Imprimir refuses the integer with the address message", e.what());
    return 0;
  }
  trct::fuzz::Broken("Imprimir refuses an integer that is not a live report", Expected(handle));
}
