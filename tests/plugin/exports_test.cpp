// The built plug-in library: exactly two entry points, the class registered
// at load time, and its version.
#include <dlfcn.h>

#include <cstdio>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "host/base_dll.h"

namespace {

// Examines the built shared library from outside: nm lists the symbols it defines for others, and
// dlopen loads it so that ClassDll can be called through a looked-up pointer. TRCT_BIN_DIR must be
// a string literal supplied by the build.
const std::string kPlugin = std::string(TRCT_BIN_DIR) + "/velhrORTermoRescisaoCtroTrabSimul.so";

std::set<std::string> DefinedDynamicSymbols(const std::string& library) {
  std::set<std::string> names;
  const std::string command = "nm -D --defined-only '" + library + "'";
  FILE* pipe = popen(command.c_str(), "r");
  // An empty set cannot equal the expected pair, so a failure to start the command fails the test.
  if (pipe == nullptr) return names;
  char line[1024];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    std::string text(line);
    // The name follows the last blank of a line. If there is none, npos + 1 wraps to 0 and the
    // whole line is taken.
    const auto last = text.find_last_of(' ');
    std::string name = text.substr(last + 1);
    name.erase(name.find_last_not_of("\r\n") + 1);
    names.insert(name);
  }
  pclose(pipe);
  return names;
}

TEST(PluginExports, ExportsExactlyClassDllAndImprimir) {
  EXPECT_EQ(DefinedDynamicSymbols(kPlugin), (std::set<std::string>{"ClassDll", "Imprimir"}));
}

TEST(PluginExports, RegistersTheReportClassAtLoadTime) {
  // RTLD_NOW resolves functions at once, so an unresolved one fails here and not at a later call.
  void* handle = dlopen(kPlugin.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr) << dlerror();
  auto classDll = reinterpret_cast<const TvelrwBaseDllClass* (*)()>(dlsym(handle, "ClassDll"));
  ASSERT_NE(classDll, nullptr);
  const TvelrwBaseDllClass* cls = classDll();
  ASSERT_NE(cls, nullptr);
  EXPECT_STREQ(cls->ClassName(), "TvelhrORTermoRescisaoCtroTrabSimul");
  EXPECT_EQ(cls->Versao(), "[versao: 1.1.0.0]");
  EXPECT_EQ(classDll(), cls);
  // cls came from the library, so it must not be used once the library is closed.
  dlclose(handle);
}

}  // namespace
