// Live objects of the host, known to plug-ins only by a 32-bit handle.
//
// The host hands a plug-in an integer, never an address. An integer is
// turned back into an object only by looking it up here: a handle that was
// never issued, or whose object has been released, finds nothing, so a wrong
// integer can never be dereferenced. Handles are not reused.
#pragma once

#include <cstdint>

#include "host/api.h"

// Base of every object the host registers.
class TRCT_HOST_API TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject();
};

// Registers a live object and returns its new handle (never 0 or -1).
TRCT_HOST_API int32_t RegistrarObjeto(TObject& object);
// Forgets the object of a handle; its handle stays retired.
TRCT_HOST_API void LiberarObjeto(int32_t handle);
// The live object of a handle, or nullptr.
TRCT_HOST_API TObject* ObjetoVivo(int32_t handle);
