// Conversions of a client dataset's values as the report reads them.
#include "runtime/data/client_field.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "host/sysutils.h"
#include "runtime/data/client_dataset.h"

namespace trct {

namespace {

// Converts the value on the dataset's current row to the type the caller asks for. Each conversion
// fetches the value anew through the owner, so a field follows the cursor, and then goes by the
// value's kind. Null becomes zero or empty text, while a value that cannot be converted ends in
// NotA, which throws naming the value and the column. These two bounds are exact as doubles, so
// FitsInt32 compares without rounding.
constexpr double kInt32Min = std::numeric_limits<int32_t>::min();
constexpr double kInt32Max = std::numeric_limits<int32_t>::max();

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal integer: an optional sign and digits, nothing else.
bool ParseInteger(std::string_view text, int64_t& value) {
  if (!text.empty() && text.front() == '+') {
    // from_chars does not accept a plus sign. Once it is removed, "+-5" would read as -5, hence
    // the test that follows.
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return false;
  }
  if (text.empty() || (text.front() == '-' && text.size() == 1)) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so "12a" is refused only because end
  // falls short of the text.
  return error == std::errc() && end == text.data() + text.size();
}

// A decimal number: an optional sign, digits and at most one decimal point,
// "." or ",", with a digit somewhere.
bool ParseDecimal(std::string_view text, double& value) {
  std::string plain;
  bool digit = false;
  bool point = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      digit = true;
      plain += c;
    } else if ((c == '.' || c == ',') && !point) {
      // A second separator is refused, so "1,5" reads as 1.5 but "1.234,56" fails. A lone point is
      // always decimal: "1.234" is not a thousand.
      point = true;
      plain += '.';
    } else if ((c == '-' || c == '+') && i == 0) {
      if (c == '-') plain += c;
    } else {
      return false;
    }
  }
  if (!digit) return false;
  const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  return error == std::errc() && end == plain.data() + plain.size();
}

// To the nearest whole number, halves to the even neighbour.
double RoundHalfEven(double x) {
  const double down = std::floor(x);
  const double fraction = x - down;
  if (fraction < 0.5) return down;
  if (fraction > 0.5) return down + 1;
  // 2.5 gives 2 and 3.5 gives 4. Below zero, -2.5 has down = -3, which is odd, so the result is
  // -2.
  return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

// Casting a double outside the int32_t range is undefined, so AsInteger tests here before each
// such cast.
bool FitsInt32(double x) { return std::isfinite(x) && x >= kInt32Min && x <= kInt32Max; }

}  // namespace

ValueView ClientField::Current() const { return owner_.CurrentView(index_); }

// Always throws; callers rely on this and do not return after it. AsString never calls it, so
// building the message cannot recurse.
void ClientField::NotA(const char* what) const {
  throw Exception("O valor \"" + AsString() + "\" da coluna \"" + name_ + "\" não é " + what + ".");
}

bool ClientField::IsNull() const { return Current().kind == Variant::Kind::Null; }

int32_t ClientField::AsInteger() const {
  const ValueView v = Current();
  int64_t whole = 0;
  switch (v.kind) {
    case Variant::Kind::Null:
      return 0;
    case Variant::Kind::Integer:
    case Variant::Kind::Boolean:
      whole = v.integer;
      break;
    case Variant::Kind::Float:
      // The range is tested after rounding: 2147483647.4 fits, but 2147483647.5 rounds to
      // 2147483648 and is refused.
      if (!FitsInt32(RoundHalfEven(v.real))) NotA("um número inteiro de 32 bits");
      return static_cast<int32_t>(RoundHalfEven(v.real));
    case Variant::Kind::DateTime:
      // Keeps the day and drops the time: 45000.75 gives 45000.
      if (!FitsInt32(std::floor(v.real))) NotA("um número inteiro de 32 bits");
      return static_cast<int32_t>(std::floor(v.real));
    case Variant::Kind::Text:
      if (!ParseInteger(v.text, whole)) NotA("um número inteiro");
      break;
  }
  // Integers, booleans and parsed text arrive here as 64 bits and share this test.
  if (whole < std::numeric_limits<int32_t>::min() || whole > std::numeric_limits<int32_t>::max()) {
    NotA("um número inteiro de 32 bits");
  }
  return static_cast<int32_t>(whole);
}

double ClientField::AsFloat() const {
  const ValueView v = Current();
  switch (v.kind) {
    case Variant::Kind::Null:
      return 0;
    case Variant::Kind::Integer:
    case Variant::Kind::Boolean:
      return static_cast<double>(v.integer);
    case Variant::Kind::Float:
    case Variant::Kind::DateTime:
      return v.real;
    case Variant::Kind::Text: {
      double value = 0;
      if (!ParseDecimal(v.text, value)) NotA("um número");
      return value;
    }
  }
  return 0;
}

std::string ClientField::AsString() const {
  const ValueView v = Current();
  if (v.kind == Variant::Kind::Null) return std::string();
  if (v.kind == Variant::Kind::Text) return std::string(v.text);
  return owner_.CurrentValue(index_).AsString();
}

TDateTime ClientField::AsDateTime() const {
  const ValueView v = Current();
  switch (v.kind) {
    case Variant::Kind::Null:
      return 0;
    case Variant::Kind::Integer:
    case Variant::Kind::Boolean:
      return static_cast<double>(v.integer);
    case Variant::Kind::Float:
    case Variant::Kind::DateTime:
      return v.real;
    case Variant::Kind::Text:
      try {
        // The parser's own exception is replaced by one that names the column and the expected
        // form.
        return IsoTextToDateTime(v.text);
      } catch (const Exception&) {
        NotA("uma data (aaaa-mm-dd)");
      }
  }
  return 0;
}

Variant ClientField::AsVariant() const { return owner_.CurrentValue(index_); }

}  // namespace trct
