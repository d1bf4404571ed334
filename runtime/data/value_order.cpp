// Index order of values: nulls, then numbers by value, then texts by bytes.
#include "runtime/data/value_order.h"

namespace trct {

namespace {

// The numbers are the sort ranks: CompareValues compares them as integers when two classes differ,
// so renumbering changes the index order.
enum class ValueClass { Null = 0, Number = 1, Text = 2 };

ValueClass ClassOf(Variant::Kind kind) {
  switch (kind) {
    case Variant::Kind::Null:
      return ValueClass::Null;
    case Variant::Kind::Text:
      return ValueClass::Text;
    case Variant::Kind::Integer:
    case Variant::Kind::Float:
    case Variant::Kind::DateTime:
    case Variant::Kind::Boolean:
      return ValueClass::Number;
  }
  return ValueClass::Null;
}

bool IsWhole(Variant::Kind kind) { return kind == Variant::Kind::Integer || kind == Variant::Kind::Boolean; }

// Compares instead of subtracting, because a difference of two 64-bit integers can overflow.
template <class T>
int ThreeWay(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// Long double holds every 64-bit integer and every double exactly, so an
// integer and a floating value compare without rounding either.
long double NumberOf(const ValueView& v) {
  return IsWhole(v.kind) ? static_cast<long double>(v.integer) : static_cast<long double>(v.real);
}

}  // namespace

int CompareValues(const ValueView& a, const ValueView& b) {
  const ValueClass ca = ClassOf(a.kind);
  const ValueClass cb = ClassOf(b.kind);
  // Rank alone decides between classes, so the number 50 sorts before the text "50" without either
  // being converted.
  if (ca != cb) return ThreeWay(static_cast<int>(ca), static_cast<int>(cb));
  switch (ca) {
    case ValueClass::Null:
      return 0;
    case ValueClass::Text:
      return ThreeWay(a.text.compare(b.text), 0);
    case ValueClass::Number:
      // Two whole values skip floating point: 9007199254740992 and 9007199254740993 stay distinct
      // here, while a double would merge them.
      if (IsWhole(a.kind) && IsWhole(b.kind)) return ThreeWay(a.integer, b.integer);
      return ThreeWay(NumberOf(a), NumberOf(b));
  }
  return 0;
}

// Give each live text view its own storage: a second text read into the same string changes what
// the first view points at.
ValueView ViewOf(const Variant& value, std::string& storage) {
  ValueView view;
  view.kind = value.kind();
  switch (value.kind()) {
    case Variant::Kind::Null:
      break;
    case Variant::Kind::Integer:
    case Variant::Kind::Boolean:
      view.integer = value.AsInt64();
      break;
    case Variant::Kind::Float:
    case Variant::Kind::DateTime:
      view.real = value.AsDouble();
      break;
    case Variant::Kind::Text:
      // The view must point at storage and not at the result of AsString, so that it stays valid
      // after the return.
      storage = value.AsString();
      view.text = storage;
      break;
  }
  return view;
}

}  // namespace trct
