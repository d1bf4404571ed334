// The form's totals (of the earnings and deductions tables, and the net
// value) are sums of whole cents. Past 9.999.999.999.999,99 a double no
// longer holds every cent, so such a total would be printed, and logged, as
// another amount: it is refused naming the contract instead.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "host/sysutils.h"

namespace trct::form {

inline constexpr double kBeyondExactCents = 1e13;  // 10^15 cents

inline void RequireExactTotal(double total, int32_t empresa, int32_t contrato, const char* what) {
  if (std::fabs(total) < kBeyondExactCents) return;
  throw Exception("Empresa " + std::to_string(empresa) + ", contrato " + std::to_string(contrato) + ": " + what +
                  " passa de 9.999.999.999.999,99, o limite dos valores exatos ao centavo.");
}

}  // namespace trct::form
