// Selection texts that are not the interval notation, each with its name
// and the text as the error message must quote it. Shared by the tests of
// the program and of what it sends to the database.
#pragma once

#include <string>
#include <vector>

namespace trct::testing {

struct HostileSelection {
  const char* name;
  std::string text;
  std::string quoted;  // as the message names it
  bool passesArgv;     // false: a NUL byte, which no command line can carry
};

inline const std::vector<HostileSelection>& HostileSelections() {
  static const std::vector<HostileSelection> cases = {
      {"second statement", "1;DROP TABLE EVENTO", "\"1;DROP TABLE EVENTO\"", true},
      {"quotes", "1' OR '1'='1", "\"1' OR '1'='1\"", true},
      {"closing parenthesis", "1-5) OR (1=1", "\"1-5) OR (1=1\"", true},
      {"line comment", "1--", "\"1--\"", true},
      {"block comment", "1/*", "\"1/*\"", true},
      {"NUL byte", std::string("5\0-7", 4), "\"5\\x00-7\"", false},
      {"Arabic-Indic digits", "\xD9\xA1\xD9\xA2\xD9\xA3", "\"\xD9\xA1\xD9\xA2\xD9\xA3\"", true},
      {"en dash",
       "1\xE2\x80\x93"
       "5",
       "\"1\xE2\x80\x93"
       "5\"",
       true},
      {"hexadecimal", "0x10", "\"0x10\"", true},
      {"plus sign", "+5", "\"+5\"", true},
      {"exponent", "1e3", "\"1e3\"", true},
      {"beyond 63 bits", "99999999999999999999", "\"99999999999999999999\"", true},
  };
  return cases;
}

// The two selection parameters of the TRCT report.
inline const std::vector<std::string>& SelectionParameters() {
  static const std::vector<std::string> names = {"pCodigoEmpresa", "pCodigoFuncContr"};
  return names;
}

}  // namespace trct::testing
