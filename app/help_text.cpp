/*
 * Lays out the Portuguese help from the CLI11 table, for the whole program or for one command.
 * Each line of a list is made by Row, which puts a name at the left and has Wrapped fold the
 * description into the right-hand column. OptionSynopsis and CommandUsage are also used by the man
 * page, so a change in their form shows there too.
 */
#include "app/help_text.h"

#include "app/command_line.h"

namespace trct {

namespace {

// Wraps `text` at `width` columns, each line after the first indented by
// `indent` spaces; counts UTF-8 characters, not bytes.
std::string Wrapped(const std::string& text, size_t indent, size_t width) {
  std::string out, word;
  size_t column = indent;
  const auto length = [](const std::string& s) {
    size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: "opção" is 7 bytes but
    // counts as 5 columns.
    for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return n;
  };
  const auto flush = [&] {
    // Returning on an empty word makes a run of spaces count as one and lets the last flush follow
    // a trailing space harmlessly.
    if (word.empty()) return;
    // A column beyond the indent means the line already has a word. The first word of a line is
    // thus placed without a test, and one longer than the width overflows instead of being split.
    if (column > indent && column + 1 + length(word) > width) {
      out += "\n" + std::string(indent, ' ');
      column = indent;
    } else if (column > indent) {
      out += ' ';
      ++column;
    }
    out += word;
    column += length(word);
    word.clear();
  };
  for (char c : text) {
    if (c == ' ')
      flush();
    else
      word += c;
  }
  flush();
  return out;
}

std::string Row(const std::string& left, const std::string& description) {
  constexpr size_t kColumn = 24, kWidth = 79;
  std::string row = "  " + left;
  const size_t used = row.size();
  // At least two spaces must separate the columns. "-h, --help" uses 12 columns with its indent
  // and is padded by 12 to reach 24; a name of more than 20 puts its description on the next line.
  if (used + 2 > kColumn)
    row += "\n" + std::string(kColumn, ' ');
  else
    row += std::string(kColumn - used, ' ');
  return row + Wrapped(description, kColumn, kWidth) + "\n";
}

bool IsHelpFlag(const CLI::Option* option) { return option->get_name() == "--help"; }

}  // namespace

std::string OptionSynopsis(const CLI::Option& option) {
  if (option.get_positional()) return option.get_name(true);
  std::string names;
  for (const auto& s : option.get_snames()) names += "-" + s + ", ";
  for (const auto& l : option.get_lnames()) names += "--" + l + ", ";
  // Drops the last ", ", so "-h, --help, " becomes "-h, --help". An option that is not positional
  // must therefore have at least one name.
  names.resize(names.size() - 2);
  if (option.get_type_size() == 0) return names;
  return names + " " + option.get_type_name();
}

// Arguments appear by name, in brackets when optional, and options only as a group: "uso: trct
// demo-db ARQUIVO [opções]". The help flag does not count, since every command has it and the
// group would always show.
std::string CommandUsage(const CLI::App& command) {
  std::string usage = std::string("uso: ") + kProgramName + " " + command.get_name();
  bool hasOptions = false;
  for (const CLI::Option* option : command.get_options()) {
    if (option->get_positional()) {
      const std::string name = option->get_name(true);
      usage += option->get_required() ? " " + name : " [" + name + "]";
    } else if (!IsHelpFlag(option)) {
      hasOptions = true;
    }
  }
  return usage + (hasOptions ? " [opções]" : "");
}

std::string ProgramHelp(const CLI::App& app) {
  std::string text = std::string("uso: ") + kProgramName + " COMANDO [opções]\n\n" +
                     Wrapped(app.get_description() + ".", 0, 79) + "\n\ncomandos:\n";
  for (const CLI::App* command : ListedCommands(app)) text += Row(command->get_name(), command->get_description());
  text += "\nopções:\n";
  // These two rows are written by hand, so a change to the program's own flags in BuildCommandLine
  // must be repeated here.
  text += Row("-h, --help", "mostra esta ajuda");
  text += Row("-V, --version", "mostra a versão");
  text += std::string("\n'") + kProgramName + " help COMANDO' mostra as opções de um comando; '" + kProgramName +
          " params' lista os parâmetros do relatório.\n";
  return text;
}

std::string CommandHelp(const CLI::App& command) {
  std::string text = CommandUsage(command) + "\n\n" + Wrapped(command.get_description() + ".", 0, 79) + "\n";
  // Collected apart so that the arguments come first whatever the order of declaration. Their
  // heading is left out when there are none, while the help flag always fills the options.
  std::string arguments, options;
  for (const CLI::Option* option : command.get_options()) {
    const std::string row = Row(OptionSynopsis(*option), option->get_description());
    (option->get_positional() ? arguments : options) += row;
  }
  if (!arguments.empty()) text += "\nargumentos:\n" + arguments;
  text += "\nopções:\n" + options;
  return text;
}

}  // namespace trct
