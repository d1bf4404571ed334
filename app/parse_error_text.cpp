/*
 * Rewrites the command-line parser's English messages in Portuguese by trying a table of patterns
 * in order; a message that fits none is returned unchanged.
 */
#include "app/parse_error_text.h"

#include <regex>

namespace trct {

namespace {

struct Translation {
  const char* english;  // a regular expression over CLI11's message
  const char* portuguese;
};

// CLI11's messages, as its Error.hpp and Validators.hpp word them.
const Translation kTranslations[] = {
    {R"(The following arguments? (?:was|were) not expected: (.*))", "argumento não esperado: $1"},
    {R"(Could not convert: (\S+) = (.*))", "$1: valor inválido \"$2\""},
    {R"((\S+): Value (\S+) not in range (\S+) to (\S+))", "$1: o valor $2 fica fora de $3 a $4"},
    {R"((\S+): (\S+) not in \{(.*)\})", "$1: \"$2\" não é uma das escolhas ($3)"},
    {R"(Expected exactly \d+ arguments? to (\S+), got 0)", "$1 pede um valor"},
    {R"((\S+): \d+ required (\S+) missing)", "$1 pede um valor"},
    {R"((\S+) is required)", "falta $1"},
    {R"((\S+) requires (\S+))", "$1 só vale com $2"},
    {R"((\S+) excludes (\S+))", "$1 não vale com $2"},
    {R"((\S+): too many inputs for a flag)", "$1 não leva valor"},
};

}  // namespace

std::string ParseErrorText(const CLI::ParseError& error) {
  const std::string message = error.what();
  for (const auto& t : kTranslations) {
    const std::regex pattern(t.english);
    // The pattern must cover the whole message, and the first that does wins. "--jobs: Value 0 not
    // in range 1 to 8" fills $1 to $4 and becomes "--jobs: o valor 0 fica fora de 1 a 8".
    if (std::regex_match(message, pattern)) return std::regex_replace(message, pattern, t.portuguese);
  }
  return message;
}

}  // namespace trct
