/*
 * Writes the manual page as roff text, with one subsection per listed command. Usage lines and
 * option names come from help_text.cpp, so they match the help, and pass through Roff before being
 * placed among the macros.
 */
#include "app/man_page.h"

#include "app/command_line.h"
#include "app/help_text.h"

namespace trct {

namespace {

// Text escaped for roff: backslashes doubled, dashes as \-, and a line that
// would start with a control character guarded.
std::string Roff(const std::string& text) {
  std::string out;
  for (char c : text) {
    // A backslash becomes \e, which roff prints as a backslash, and "--db" becomes "\-\-db",
    // printed with real minus signs.
    if (c == '\\')
      out += "\\e";
    else if (c == '-')
      out += "\\-";
    else
      out += c;
  }
  // The guard \& prints nothing. Only the start of the text is looked at, so a text holding line
  // breaks would need it after each of them.
  if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
  return out;
}

std::string CommandSection(const CLI::App& command) {
  // Cuts the 5 bytes of "uso: " that CommandUsage puts in front, leaving "trct print [opções]";
  // the two must change together.
  std::string text = ".SS " + Roff(CommandUsage(command).substr(5)) + "\n" + Roff(command.get_description()) + ".\n";
  for (const CLI::Option* option : command.get_options()) {
    text += ".TP\n.B " + Roff(OptionSynopsis(*option)) + "\n" + Roff(option->get_description()) + "\n";
  }
  return text;
}

}  // namespace

std::string ManPage(const CLI::App& app) {
  // The coding line lets man (preconv) read the Portuguese text as UTF-8.
  std::string page = ".\\\" -*- coding: UTF-8 -*-\n.TH TRCT 1 \"\" \"trct " + std::string(ProgramVersion()) +
                     "\" \"Comandos do usuário\"\n";
  page += ".SH NOME\ntrct \\- " + Roff(app.get_description()) + "\n";
  page += ".SH SINOPSE\n.B trct\n.I COMANDO\n[opções]\n.br\n.B trct \\-\\-version\n";
  page += ".SH COMANDOS\n";
  for (const CLI::App* command : ListedCommands(app)) page += CommandSection(*command);
  page +=
      ".SH PARÂMETROS\nOs parâmetros do relatório, com tipo, valor inicial e escolhas, são listados por\n"
      ".BR \"trct params\" .\nUma seleção (empresas, contratos) é uma lista de códigos e intervalos separados por\n"
      ".B ;\nou\n.BR , :\n.BR \"1\\-5;8\" .\n";
  // Fixed text: the statuses are not taken from main.cpp and have to be kept in step with it by
  // hand.
  page +=
      ".SH SAÍDA\n0: a impressão terminou (com ou sem mensagens); 1: a impressão falhou; 2: erro de uso "
      "(opção, parâmetro ou arquivo inválido).\n";
  return page;
}

}  // namespace trct
