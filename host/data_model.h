// The host's global data model: values of the running host, as
// "name=value" lines (for example "gCodigoEmpresaAtiva", the code of the
// active company).
#pragma once

#include "host/api.h"
#include "host/strings.h"

class VEL_HOST_API TvelDMDBXDataModel {
 public:
  TStrings ValoresGlobais;
};

VEL_HOST_API TvelDMDBXDataModel& velDMDBXDataModel();
