/*
 * Loads a report plug-in with dlopen, resolves its two entry points and offers them to a print
 * session as a PrintPlugin. The constructor either ends with both functions resolved or throws, so
 * the accessors call them without checking. The folder of the running executable, read from /proc,
 * gives the plug-in's default place.
 */
#include "app/plugin_library.h"

#include <dlfcn.h>

#include <filesystem>

#include "host/sysutils.h"

namespace trct {

namespace {

template <class Fn>
Fn Symbol(void* handle, const char* name, const std::string& path) {
  dlerror();
  void* address = dlsym(handle, name);
  if (address == nullptr) {
    throw Exception("O plug-in \"" + path + "\" não exporta " + name + ".");
  }
  return reinterpret_cast<Fn>(address);
}

}  // namespace

PluginLibrary::PluginLibrary(const std::string& path) {
  // RTLD_NOW makes a library with unresolved functions fail here, with a reason to show, instead
  // of in the middle of a print.
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    const char* reason = dlerror();
    throw Exception("Não foi possível carregar o plug-in \"" + path + "\": " + (reason ? reason : "?"));
  }
  try {
    classDll_ = Symbol<const TvelrwBaseDllClass* (*)()>(handle_, "ClassDll", path);
    imprimir_ = Symbol<void (*)(int32_t)>(handle_, "Imprimir", path);
  } catch (...) {
    // The destructor does not run for an object whose constructor threw, so the handle is closed
    // here.
    dlclose(handle_);
    throw;
  }
}

PluginLibrary::~PluginLibrary() {
  if (handle_ != nullptr) dlclose(handle_);
}

std::string ProgramDirectory() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return ".";
  return exe.parent_path().string();
}

std::string PluginLibrary::DefaultPath() { return ProgramDirectory() + "/velhrORTermoRescisaoCtroTrabSimul.so"; }

PrintPlugin PluginLibrary::PrintEntry() const {
  const TvelrwBaseDllClass* cls = ClassDll();
  // The lambda keeps `this`, so the PluginLibrary must outlive the PrintPlugin and whatever
  // session holds it.
  return {cls != nullptr ? cls->Versao() : std::string(), [this](int32_t handle) { Imprimir(handle); }};
}

}  // namespace trct
