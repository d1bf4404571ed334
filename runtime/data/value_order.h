// The order of values in a client dataset's index, and the light view of a
// value that the index compares.
//
// Nulls come first, then numbers, then texts. Numbers of every kind
// (integers, floating point, date-times, Booleans) compare by value with one
// another, so a date-time passed as a floating value finds a DATE column and
// the integer 50 equals 50.0. Texts compare byte by byte. A number never
// equals a text, not even "50" and 50.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/variant.h"

namespace trct {

// A value without ownership: the text points into storage held elsewhere.
struct ValueView {
  Variant::Kind kind = Variant::Kind::Null;
  int64_t integer = 0;    // Integer and Boolean
  double real = 0;        // Float and DateTime
  std::string_view text;  // Text
};

// Negative, zero or positive as a sorts before, with or after b.
int CompareValues(const ValueView& a, const ValueView& b);

// The view of a Variant; a text is copied into `storage`, which must
// outlive the view.
ValueView ViewOf(const Variant& value, std::string& storage);

}  // namespace trct
