// The library's start-up: registers the TRCT report class once the unit's
// static objects are initialised. Nothing else happens at load time.
#include "plugin/velrwBaseDllReg.h"
#include "report/velhrORTermoRescisaoCtroTrabSimul.h"

namespace {

const TClassReference<TvelhrORTermoRescisaoCtroTrabSimul> kClasse("TvelhrORTermoRescisaoCtroTrabSimul");

const bool kRegistrada = [] {
  FClassDll = &kClasse;
  return true;
}();

}  // namespace
