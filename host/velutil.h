// General utilities of the payroll library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/api.h"

// The value rounded to a number of decimals, halves away from zero.
TRCT_HOST_API double RoundValor(double valor, int decimais);
// a + b, exact in cents when both are whole numbers of cents (so that sums
// of rounded amounts never drift: 0.10 + 0.20 is exactly 0.30); a plain sum
// otherwise.
TRCT_HOST_API double SomarValores(double a, double b);
// a / b; b must be greater than 0.
TRCT_HOST_API double Dividir(double a, double b);
// The text filled on the left with `preenchimento` up to `largura`
// characters; a longer text is returned as it is.
TRCT_HOST_API std::string PreencherEsquerda(const std::string& texto, int largura, const std::string& preenchimento);
// True when the text equals an element exactly.
TRCT_HOST_API bool InStrArray(const std::string& texto, const std::vector<std::string>& lista);
TRCT_HOST_API bool InIntArray(int32_t valor, const std::vector<int32_t>& lista);
// Minutes as an hours text by pattern ("%h:%mm", "%hhh:%mm": hours, at
// least as many digits as "h"s, then two-digit minutes); with `centesimal`
// the minutes are written as hundredths of an hour.
TRCT_HOST_API std::string ConverteMinutoEmHoraStr(int32_t minutos, bool comSinal, const std::string& padrao,
                                                  bool centesimal);
