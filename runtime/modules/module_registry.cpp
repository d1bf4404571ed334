// Named modules: created from their factory on first use, kept by name until
// destroyed. Every live module is registered as a host object, so its handle
// is known to the host but is not a report.
#include "runtime/modules/module_registry.h"

#include <map>

#include "host/object_registry.h"
#include "host/sysutils.h"
#include "runtime/trace/trace.h"

TvelDataModule::~TvelDataModule() = default;
TvelDMReport::~TvelDMReport() = default;

namespace trct {

namespace {

// Owns the module and keeps the handle RegistrarObjeto gave for it, which is needed to release the
// registration before the module is destroyed.
struct LiveModule {
  std::unique_ptr<TvelDataModule> module;
  int32_t handle;
};

// Makes names that differ only in the case of A to Z the same key in both maps. Other bytes,
// accented letters included, are compared as they are, and as unsigned values so that the order
// does not depend on the signedness of char.
struct CaseInsensitiveLess {
  bool operator()(const std::string& a, const std::string& b) const {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
      const auto ca = static_cast<unsigned char>(a[i] >= 'A' && a[i] <= 'Z' ? a[i] - 'A' + 'a' : a[i]);
      const auto cb = static_cast<unsigned char>(b[i] >= 'A' && b[i] <= 'Z' ? b[i] - 'A' + 'a' : b[i]);
      if (ca != cb) return ca < cb;
    }
    return a.size() < b.size();
  }
};

// A static local is built on the first call, so a factory can be registered at any point of
// start-up.
std::map<std::string, ModuleFactory, CaseInsensitiveLess>& Factories() {
  static std::map<std::string, ModuleFactory, CaseInsensitiveLess> factories;
  return factories;
}

std::map<std::string, LiveModule, CaseInsensitiveLess>& Live() {
  static std::map<std::string, LiveModule, CaseInsensitiveLess> live;
  return live;
}

}  // namespace

// A replaced factory serves later creations only; a module already live stays as it was made.
void RegisterModuleFactory(const std::string& name, ModuleFactory factory) { Factories()[name] = std::move(factory); }

bool ModuleExists(const std::string& name) { return Live().count(name) != 0; }

// Handles are released while their modules still exist; clearing the map then destroys the
// modules.
void DestroyAllModules() {
  for (auto& [name, live] : Live()) LiberarObjeto(live.handle);
  Live().clear();
}

}  // namespace trct

// A live module is returned as it is, with neither the tag nor the action used again. A new one is
// registered and stored before the action runs, so the action can already reach it by name. The
// reference is good until the module is destroyed.
TvelDataModule& CriarDM(const std::string& nome, TvelAcaoDM acao, const std::string& tag) {
  auto& live = trct::Live();
  if (auto found = live.find(nome); found != live.end()) return *found->second.module;
  const auto factory = trct::Factories().find(nome);
  if (factory == trct::Factories().end()) throw Exception("Módulo \"" + nome + "\" não encontrado.");
  auto module = factory->second(tag);
  if (!module) throw Exception("Módulo \"" + nome + "\" não pôde ser criado.");
  // Taken before the pointer is moved into the map; the move leaves the object where it is, so the
  // reference stays valid.
  TvelDataModule& ref = *module;
  const int32_t handle = RegistrarObjeto(ref);
  live.emplace(nome, trct::LiveModule{std::move(module), handle});
  if (acao != nullptr) acao(ref);
  return ref;
}

// The request is traced before the lookup, so it shows even for a name that is not live, which is
// otherwise ignored.
void DestruirDM(const std::string& nome, const std::string& /*tag*/) {
  trct::Trace("destroy_module", {{"name", nome}});
  auto& live = trct::Live();
  const auto found = live.find(nome);
  if (found == live.end()) return;
  // The handle goes first, because erasing the entry destroys the module it refers to.
  LiberarObjeto(found->second.handle);
  live.erase(found);
}

TvelDMReport& ComoDMReport(TvelDataModule& modulo) {
  // The pointer form yields null on a mismatch, which lets the failure surface as the host's
  // Exception rather than std::bad_cast.
  auto* report = dynamic_cast<TvelDMReport*>(&modulo);
  if (report == nullptr) throw Exception("Invalid class typecast");
  return *report;
}
