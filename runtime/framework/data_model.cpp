// The host's global data model.
#include "host/data_model.h"

TvelDMDBXDataModel& velDMDBXDataModel() {
  static TvelDMDBXDataModel model;
  return model;
}
