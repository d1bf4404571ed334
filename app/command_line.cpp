/*
 * Declares the commands and options of trct as CLI11 subcommands, each option bound to a member of
 * CommandOptions that the parse fills in. BuildCommandLine sets the program's own flags, then adds
 * the commands one after another through AddCommand. Nothing here parses arguments or runs a
 * command: a caller parses `app`, then reads `options`, where a member whose option was not given
 * keeps its initial value. ListedCommands and CommandNames read the finished table back, with an
 * empty group as the mark of an unlisted command.
 */
#include "app/command_line.h"

namespace trct {

namespace {

constexpr const char* kDatabaseHelp =
    "banco de dados da folha: arquivo SQLite ou URI postgresql:// (padrão: o banco de demonstração)";
constexpr const char* kDefinitionHelp = "arquivo de definição do relatório (padrão: o TRCT embutido)";
constexpr const char* kPluginHelp = "biblioteca do plug-in (padrão: a que acompanha o trct)";
// Commands that write files for the package (the man page, the completion):
// in the table, so that they parse like the others, but not in the help.
constexpr const char* kBuildGroup = "";

// A check whose description stays out of the help: the option's own text
// says what it takes, in Portuguese.
CLI::Validator Unlabelled(CLI::Validator check) {
  // Blanks only the text CLI11 would show beside the option; the check still refuses bad values.
  // `check` is a copy, so the caller's validator is unchanged.
  check.description("");
  return check;
}

// The returned command belongs to `app`; callers only add to it.
CLI::App* AddCommand(CLI::App& app, const std::string& name, const std::string& description) {
  CLI::App* command = app.add_subcommand(name, description);
  // A subcommand starts with a copy of the program's help flag, text included; setting it again
  // gives it the wording for a command.
  command->set_help_flag("-h,--help", "mostra a ajuda do comando");
  return command;
}

void AddPrint(CLI::App& app, PrintOptions& print) {
  CLI::App* cmd = AddCommand(app, "print", "imprime os formulários TRCT das rescisões simuladas");
  cmd->add_option("--db", print.database, kDatabaseHelp)->type_name("BANCO");
  // Both bounds are accepted: from a millisecond to a day (86400 s). Zero and negative values fail
  // the parse, so zero cannot be used to mean "no limit".
  cmd->add_option("--db-timeout", print.dbTimeoutSeconds,
                  "segundos que um servidor PostgreSQL tem para conectar e para responder a cada consulta, que uma "
                  "consulta SQLite tem para rodar, ou que uma consulta espera por outro processo que grava um arquivo "
                  "SQLite (padrão: 60)")
      ->type_name("SEGUNDOS")
      ->check(Unlabelled(CLI::Range(0.001, 86400.0)));
  cmd->add_option("--definition", print.definition, kDefinitionHelp)->type_name("ARQUIVO");
  // take_all keeps the value of each repetition, in order. Without allow_extra_args(false) a
  // vector option would also swallow the words after its value: in `--param A=1 B=2`, only `A=1`
  // is taken.
  cmd->add_option("--param", print.params,
                  "dá um valor a um parâmetro do relatório (veja trct params); pode ser repetida")
      ->type_name("NOME=VALOR")
      ->take_all()
      ->allow_extra_args(false);
  cmd->add_option("--out", print.out,
                  "arquivo de saída: .pdf para um PDF, .txt para texto; - escreve na saída padrão (que não pode "
                  "ser um terminal)")
      ->type_name("ARQUIVO");
  cmd->add_option("--format", print.format, "formato da saída padrão com --out -: pdf (padrão) ou txt")
      ->type_name("FORMATO")
      ->check(Unlabelled(CLI::IsMember({"pdf", "txt"})));
  cmd->add_option("--trace", print.trace, "arquivo de rastreamento; - para a saída padrão")->type_name("ARQUIVO");
  cmd->add_option("--plugin", print.plugin, kPluginHelp)->type_name("ARQUIVO");
  cmd->add_option("--split", print.split, "pasta para um PDF por contrato, em vez de --out")->type_name("PASTA");
  // SplitJobs halves this number: 15 gives (15 + 1) / 2 = 8 workers and 8 drawing threads, while 2
  // gives one of each, which PrintInWorkers leaves to a single process. So 3 is the smallest value
  // that starts workers.
  cmd->add_option(
         "--jobs", print.jobs,
         "núcleos que a impressão ocupa: metade (arredondada para cima) em processos que executam o relatório, cada "
         "um sobre uma parte da lista de contratos, e outra metade em linhas de execução que desenham as páginas "
         "(padrão: 1; até 2, com --trace ou num SQLite em modo WAL, um só processo)")
      ->type_name("N")
      ->check(Unlabelled(CLI::Range(1, 256)));
  cmd->add_flag("--timings", print.timings,
                "mostra na saída de erros o tempo da lista de contratos, da execução do plug-in e da saída");
}

void AddServe(CLI::App& app, ServeOptions& serve) {
  CLI::App* cmd = AddCommand(app, "serve", "o painel de parâmetros no navegador, em 127.0.0.1");
  cmd->add_option("--db", serve.database, kDatabaseHelp)->type_name("BANCO");
  cmd->add_option("--port", serve.port, "porta em 127.0.0.1 (padrão: 8765; 0: qualquer porta livre)")
      ->type_name("PORTA")
      ->check(Unlabelled(CLI::Range(0, 65535)));
  cmd->add_option("--listen", serve.listen,
                  "ENDEREÇO:PORTA em que escutar em vez de 127.0.0.1 (atrás de um proxy TLS; o segredo continua "
                  "exigido)")
      ->type_name("ENDEREÇO:PORTA");
  cmd->add_option("--public-host", serve.publicHost,
                  "NOME[:PORTA] pelo qual os navegadores chegam ao servidor através de um proxy (o seu Host e Origin)")
      ->type_name("NOME");
  cmd->add_option("--definition", serve.definition, kDefinitionHelp)->type_name("ARQUIVO");
  cmd->add_option("--plugin", serve.plugin, kPluginHelp)->type_name("ARQUIVO");
}

void AddParams(CLI::App& app, ParamsOptions& params) {
  CLI::App* cmd =
      AddCommand(app, "params", "lista os parâmetros do relatório: tipo, valor inicial, escolhas e descrição");
  cmd->add_option("--definition", params.definition, kDefinitionHelp)->type_name("ARQUIVO");
}

void AddCheckDb(CLI::App& app, CheckDbOptions& check) {
  CLI::App* cmd = AddCommand(app, "check-db",
                             "confere se o banco de dados tem cada tabela e coluna que a impressão lê, com o tipo "
                             "certo, e mostra todas as que faltam");
  cmd->add_option("--db", check.database, kDatabaseHelp)->type_name("BANCO");
  // The 60 in the text is typed by hand, while the value in force is kDefaultDbTimeoutSeconds from
  // CheckDbOptions; a new default means changing the text too.
  cmd->add_option("--db-timeout", check.dbTimeoutSeconds, "segundos para conectar e para cada consulta (padrão: 60)")
      ->type_name("SEGUNDOS")
      ->check(Unlabelled(CLI::Range(0.001, 86400.0)));
}

void AddHelp(CLI::App& app, std::string& topic) {
  CLI::App* cmd = AddCommand(app, "help", "mostra a ajuda geral, ou a de um comando");
  // Having no dashes, the name makes this a positional argument. It is optional: a plain `trct
  // help` leaves `topic` empty.
  cmd->add_option("COMANDO", topic, "o comando cuja ajuda mostrar");
}

}  // namespace

const char* ProgramVersion() { return TRCT_VERSION; }

// The options hold references into `line->options`, so the CommandLine must stay alive and at one
// address through the parse; on the heap, handing over the pointer does not move it.
std::unique_ptr<CommandLine> BuildCommandLine() {
  auto line = std::make_unique<CommandLine>(
      "imprime o TRCT (termo de rescisão do contrato de trabalho) das rescisões simuladas de um banco de dados "
      "da folha de pagamento");
  CLI::App& app = line->app;
  CommandOptions& o = line->options;
  app.set_help_flag("-h,--help", "mostra esta ajuda");
  app.set_version_flag("-V,--version", std::string(kProgramName) + " " + ProgramVersion(), "mostra a versão");
  // Zero lets a bare `trct` parse. The maximum of one also makes `trct help print` work: once
  // `help` is taken, `print` no longer matches as a command and reaches help's positional
  // argument.
  app.require_subcommand(0, 1);
  AddPrint(app, o.print);
  AddServe(app, o.serve);
  AddParams(app, o.params);
  AddCheckDb(app, o.checkDb);
  AddCommand(app, "definition", "mostra a definição do relatório embutida (JSON)");
  trct::AddDemoDbOptions(*AddCommand(app, "demo-db", "(re)cria o banco de dados de demonstração"), o.demo);
  AddHelp(app, o.helpTopic);
  AddCommand(app, "version", "mostra a versão");
  // The empty group hides the command from CLI11's help and from ListedCommands, yet it parses
  // like the others.
  AddCommand(app, "man", "escreve a página de manual (man 1 trct)")->group(kBuildGroup);
  AddCommand(app, "completion", "escreve o completamento do bash")->group(kBuildGroup);
  return line;
}

// A command given no group has CLI11's default one, which is not empty, so it is listed.
std::vector<const CLI::App*> ListedCommands(const CLI::App& app) {
  return app.get_subcommands([](const CLI::App* command) { return !command->get_group().empty(); });
}

std::vector<std::string> CommandNames(const CLI::App& app) {
  std::vector<std::string> names;
  // The filter that accepts everything matters: get_subcommands() without one returns just the
  // commands found by the parse, none before it.
  for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; })) {
    names.push_back(command->get_name());
  }
  return names;
}

}  // namespace trct
