// A column of a client dataset, read on the dataset's current row.
//
// Reads convert the stored value:
// - AsInteger: an integer as it is; a floating value rounded to the nearest
//   whole number, halves to the even one; a text of decimal digits with an
//   optional sign; a date-time as its day number. Outside 32 bits, or a text
//   that is no integer, raises Exception naming the column and the value.
// - AsFloat: numbers as they are; a text holding a decimal number ("7.5" or
//   "7,5"); anything else raises Exception.
// - AsString: the value's text (dates dd/mm/yyyy, "," as decimal point).
// - AsDateTime: a date-time or a number of days; a text "yyyy-mm-dd".
// A null reads 0, the empty text, or the date-time 0.
#pragma once

#include <string>

#include "host/dataset.h"
#include "runtime/data/value_order.h"

namespace trct {

class ClientDataSet;

class ClientField final : public TField {
 public:
  ClientField(const ClientDataSet& owner, int index, std::string name)
      : owner_(owner), index_(index), name_(std::move(name)) {}

  void Rename(std::string name) { name_ = std::move(name); }
  // The label shown for the column; the empty text restores the name.
  void SetLabel(std::string label) { label_ = std::move(label); }

  const std::string& FieldName() const override { return name_; }
  const std::string& DisplayLabel() const override { return label_.empty() ? name_ : label_; }
  int Index() const override { return index_; }

  bool IsNull() const override;
  int32_t AsInteger() const override;
  double AsFloat() const override;
  std::string AsString() const override;
  TDateTime AsDateTime() const override;
  Variant AsVariant() const override;

 private:
  ValueView Current() const;
  [[noreturn]] void NotA(const char* what) const;

  const ClientDataSet& owner_;
  int index_;
  std::string name_;
  std::string label_;
};

}  // namespace trct
