// The parts of the dataset interfaces that every dataset shares.
#include "host/dataset.h"

TField::~TField() = default;
TDataSet::~TDataSet() = default;
TvelClientDataSet::~TvelClientDataSet() = default;

TField& TDataSet::FieldByName(std::string_view name) const {
  TField* field = FindField(name);
  if (field == nullptr) throw Exception("Campo \"" + std::string(name) + "\" não encontrado.");
  return *field;
}
