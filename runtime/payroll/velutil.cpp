// General utilities of the payroll library: rounding and exact sums of
// amounts, division, left padding and membership tests.
#include "host/velutil.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "host/sysutils.h"
#include "runtime/payroll/whole_cents.h"
#include "runtime/rtl/decimal_rounding.h"
#include "runtime/rtl/utf8.h"

namespace {

// The exact decimal "units e-decimals" as the nearest double.
double DoubleOfDecimal(const trct::RoundedDecimal& rounded) {
  if (rounded.units == "0") return 0.0;  // never -0.0
  const std::string text = (rounded.negative ? "-" : "") + rounded.units + "e" + std::to_string(-rounded.decimals);
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// The characters of a UTF-8 text, each as its bytes.
std::vector<std::string_view> Utf8Characters(std::string_view text) {
  std::vector<std::string_view> characters;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    trct::NextUtf8(text, pos);
    characters.push_back(text.substr(start, pos - start));
  }
  return characters;
}

}  // namespace

// Rounded in decimal (see decimal_rounding.h), so RoundValor(2.675, 2) is
// 2.68 as written, and the result is the double nearest to the rounded
// decimal: the same double as the literal 2.68. Infinities and NaN have no
// decimals to round and are returned as they are.
double RoundValor(double valor, int decimais) {
  if (!std::isfinite(valor)) return valor;
  return DoubleOfDecimal(trct::RoundDecimal(valor, decimais));
}

double SomarValores(double a, double b) { return trct::AddAmounts(a, b); }

double Dividir(double a, double b) {
  if (!(b > 0)) throw Exception("Divisão inválida: o divisor " + FloatToStrBr(b) + " não é maior que zero.");
  return a / b;
}

// Widths count characters, not bytes, so "São" is three wide. The fill is
// repeated from the left and cut so the result is exactly `largura` wide.
std::string PreencherEsquerda(const std::string& texto, int largura, const std::string& preenchimento) {
  const std::size_t length = trct::Utf8Length(texto);
  if (largura <= 0 || length >= static_cast<std::size_t>(largura)) return texto;
  if (preenchimento.empty()) throw Exception("Preenchimento vazio: não há com que completar o texto.");
  const std::vector<std::string_view> fill = Utf8Characters(preenchimento);
  const std::size_t missing = static_cast<std::size_t>(largura) - length;
  std::string out;
  for (std::size_t i = 0; i < missing; ++i) out += fill[i % fill.size()];
  return out + texto;
}

bool InStrArray(const std::string& texto, const std::vector<std::string>& lista) {
  return std::find(lista.begin(), lista.end(), texto) != lista.end();
}

bool InIntArray(int32_t valor, const std::vector<int32_t>& lista) {
  return std::find(lista.begin(), lista.end(), valor) != lista.end();
}
