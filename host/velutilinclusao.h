// The inclusion filter: SQL conditions from the interval texts that users
// type in the parameter panel.
//
// Interval notation: items separated by ";" (or ","), each a whole number
// "8" or a closed range "1-5" of non-negative decimal integers; blanks
// around items and around "-" are allowed. Example: "1-5;8;10-12". Any
// other text is rejected with an Exception that names it.
//
// The condition is built only from the validated integers, the given column
// and fixed keywords, and brings its own leading connective:
//   " AND (R.X BETWEEN 1 AND 5 OR R.X = 8) "
#pragma once

#include <string>
#include <vector>

#include "host/api.h"

enum class TvelpqTypeInclusionExV : int {
  Texto = 0,    // values compared as texts
  Inteiro = 1,  // values compared as whole numbers
};

TRCT_HOST_API std::string FilterInterval(const std::vector<std::string>& colunas, const std::string& intervalo,
                                         const std::vector<TvelpqTypeInclusionExV>& tipos, bool comConectivo,
                                         int reservado);
