/*
 * Builds a bash script as one string from the CLI11 command table. The script looks for a command
 * word before the cursor and, without one, offers the command names. Otherwise it enters that
 * command's branch, where the preceding word is tried first, as it may be an option awaiting a
 * value, and only then are options or file names offered.
 */
#include "app/bash_completion.h"

#include "app/command_line.h"

namespace trct {

namespace {

std::string OptionWords(const CLI::App& command) {
  std::string words;
  for (const CLI::Option* option : command.get_options()) {
    if (option->get_positional()) continue;
    for (const auto& l : option->get_lnames()) words += (words.empty() ? "--" : " --") + l;
  }
  return words;
}

// Options whose value is a choice: their choices.
std::string ChoiceCases(const CLI::App& command) {
  std::string cases;
  for (const CLI::Option* option : command.get_options()) {
    if (option->get_positional() || option->get_lnames().empty()) continue;
    // This is the type name AddPrint gives --format; renamed there alone, the option would be
    // completed with file names here. The words 'pdf txt' likewise repeat its check.
    if (option->get_type_name() == "FORMATO") {
      cases +=
          "      --" + option->get_lnames().front() + ") COMPREPLY=($(compgen -W 'pdf txt' -- \"$cur\")); return ;;\n";
    } else if (option->get_type_size() != 0) {
      // A type size of 0 marks a flag, which takes no value and so gets no case: completion after
      // it goes on to the command's general words.
      cases += "      --" + option->get_lnames().front() + ") COMPREPLY=($(compgen -f -- \"$cur\")); return ;;\n";
    }
  }
  return cases;
}

}  // namespace

std::string BashCompletion(const CLI::App& app) {
  std::string commands;
  for (const CLI::App* command : ListedCommands(app)) commands += (commands.empty() ? "" : " ") + command->get_name();
  std::string script =
      "# bash completion of trct, written by `trct completion`.\n"
      "_trct() {\n"
      "  local cur prev command i\n"
      "  cur=\"${COMP_WORDS[COMP_CWORD]}\"\n"
      "  prev=\"${COMP_WORDS[COMP_CWORD-1]}\"\n"
      "  command=\n"
      "  for ((i = 1; i < COMP_CWORD; i++)); do\n"
      "    case \"${COMP_WORDS[i]}\" in -*) ;; *) command=\"${COMP_WORDS[i]}\"; break ;; esac\n"
      "  done\n"
      "  if [ -z \"$command\" ]; then\n"
      "    COMPREPLY=($(compgen -W '" +
      commands +
      " --help --version' -- \"$cur\"))\n"
      "    return\n"
      "  fi\n"
      "  case \"$command\" in\n";
  for (const CLI::App* command : ListedCommands(app)) {
    script += "    " + command->get_name() + ")\n      case \"$prev\" in\n" + ChoiceCases(*command) + "      esac\n";
    // The argument of help is itself a command name, so names are offered instead of files.
    if (command->get_name() == "help") {
      script += "      COMPREPLY=($(compgen -W '" + commands + "' -- \"$cur\"))\n";
    } else {
      script += "      if [[ \"$cur\" == -* ]]; then COMPREPLY=($(compgen -W '" + OptionWords(*command) +
                "' -- \"$cur\")); else COMPREPLY=($(compgen -f -- \"$cur\")); fi\n";
    }
    script += "      ;;\n";
  }
  script += "  esac\n}\ncomplete -o filenames -F _trct trct\n";
  return script;
}

}  // namespace trct
