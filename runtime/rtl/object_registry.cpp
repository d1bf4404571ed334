// The registry of live host objects (see host/object_registry.h).
//
// Handles count up from 0x00010001 and are never issued twice, so a stale
// handle can never find a newer object. An object that is destroyed while
// still registered retires its handles itself, so a handle never leads to
// freed memory. One mutex guards the maps; every operation is a map lookup.
//
// The registry is created on first use and never destroyed, so objects that
// are themselves destroyed during program exit still find it.
#include "host/object_registry.h"

#include <mutex>
#include <unordered_map>

#include "host/sysutils.h"

namespace {

struct Registry {
  std::mutex mutex;
  int64_t nextHandle = 0x00010001;
  std::unordered_map<int32_t, TObject*> live;
  std::unordered_multimap<const TObject*, int32_t> handlesOf;
};

Registry& TheRegistry() {
  static Registry* const registry = new Registry;  // deliberately never freed: see above
  return *registry;
}

void ForgetHandle(Registry& r, int32_t handle) {
  const auto found = r.live.find(handle);
  if (found == r.live.end()) return;
  const auto [first, last] = r.handlesOf.equal_range(found->second);
  for (auto it = first; it != last; ++it) {
    if (it->second == handle) {
      r.handlesOf.erase(it);
      break;
    }
  }
  r.live.erase(found);
}

}  // namespace

TObject::~TObject() {
  Registry& r = TheRegistry();
  const std::lock_guard lock(r.mutex);
  const auto [first, last] = r.handlesOf.equal_range(this);
  for (auto it = first; it != last; ++it) r.live.erase(it->second);
  r.handlesOf.erase(this);
}

int32_t RegistrarObjeto(TObject& object) {
  Registry& r = TheRegistry();
  const std::lock_guard lock(r.mutex);
  if (r.nextHandle > INT32_MAX) throw Exception("Esgotados os identificadores de objeto do host.");
  const auto handle = static_cast<int32_t>(r.nextHandle++);
  r.live.emplace(handle, &object);
  r.handlesOf.emplace(&object, handle);
  return handle;
}

void LiberarObjeto(int32_t handle) {
  Registry& r = TheRegistry();
  const std::lock_guard lock(r.mutex);
  ForgetHandle(r, handle);
}

TObject* ObjetoVivo(int32_t handle) {
  Registry& r = TheRegistry();
  const std::lock_guard lock(r.mutex);
  const auto found = r.live.find(handle);
  return found == r.live.end() ? nullptr : found->second;
}
