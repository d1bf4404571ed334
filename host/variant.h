// A value of one of the kinds that cross the host boundary: null, integer,
// floating point, text, date-time and Boolean. Query parameters, key values
// of ranges and searches, and printable-object properties travel as Variant.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "host/api.h"
#include "host/sysutils.h"

class TRCT_HOST_API Variant {
 public:
  enum class Kind { Null, Integer, Float, Text, DateTime, Boolean };

  Variant() = default;
  Variant(int32_t v) : kind_(Kind::Integer), value_(int64_t{v}) {}       // NOLINT: implicit by design
  Variant(int64_t v) : kind_(Kind::Integer), value_(v) {}                // NOLINT
  Variant(double v) : kind_(Kind::Float), value_(v) {}                   // NOLINT
  Variant(bool v) : kind_(Kind::Boolean), value_(int64_t{v ? 1 : 0}) {}  // NOLINT
  Variant(std::string v) : kind_(Kind::Text), value_(std::move(v)) {}    // NOLINT
  Variant(const char* v) : kind_(Kind::Text), value_(std::string(v)) {}  // NOLINT
  static Variant FromDateTime(TDateTime v) {
    Variant r(v);
    r.kind_ = Kind::DateTime;
    return r;
  }

  Kind kind() const { return kind_; }
  bool IsNull() const { return kind_ == Kind::Null; }

  // Conversions; a null reads as 0, false or the empty text. A text that is
  // not a number raises Exception when read as a number.
  int64_t AsInt64() const;
  double AsDouble() const;
  bool AsBoolean() const;
  std::string AsString() const;

  friend bool operator==(const Variant& a, const Variant& b) { return a.kind_ == b.kind_ && a.value_ == b.value_; }

 private:
  Kind kind_ = Kind::Null;
  std::variant<std::monostate, int64_t, double, std::string> value_;
};
