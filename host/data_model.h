// The host's global data model: values of the running host, as
// "name=value" lines (for example "gCodigoEmpresaAtiva", the code of the
// active company).
#pragma once

#include "host/api.h"
#include "host/strings.h"

class TRCT_HOST_API TvelDMDBXDataModel {
 public:
  TStrings ValoresGlobais;
};

TRCT_HOST_API TvelDMDBXDataModel& velDMDBXDataModel();
