// The registration unit of the plug-in: the class reference the library's
// start-up fills, and the two entry points the host calls.
//
// Imprimir takes a 32-bit handle of a report object, issued by the host's
// registry of live objects; an integer that is not a live report is refused
// with the address message and never used as an address.
#pragma once

#include <cstdint>

#include "host/base_dll.h"

// The registered report class; empty until the library's start-up has run.
extern const TvelrwBaseDllClass* FClassDll;

extern "C" {
__attribute__((visibility("default"))) const TvelrwBaseDllClass* ClassDll();
__attribute__((visibility("default"))) void Imprimir(int32_t endereco);
}
