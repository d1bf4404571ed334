#include "tests/support/report_fixture.h"

#include <unistd.h>

#include <random>

#include "runtime/modules/module_registry.h"
#include "runtime/modules/statement_module.h"
#include "runtime/trace/trace.h"

namespace trct::testing {

TempDir::TempDir() {
  std::random_device rd;
  path_ =
      std::filesystem::temp_directory_path() / ("trct-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
  std::filesystem::create_directories(path_);
  previous_ = std::filesystem::current_path();
  std::filesystem::current_path(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::current_path(previous_, ec);
  std::filesystem::remove_all(path_, ec);
}

ReportFixture::ReportFixture(const std::string& setupSql, const std::string& definitionJson) {
  const std::string file = (dir_.path() / "payroll.sqlite").string();
  {
    auto writable = OpenDatabase(file, true);
    writable->Execute(setupSql);
  }
  database_ = OpenDatabase(file);
  recorder_ = std::make_unique<RecordingDatabase>(*database_);
  SetDefaultDatabase(recorder_.get());
  report_ = std::make_unique<ReportObject>(LoadDefinition(definitionJson, "test.json"));
  savedShell_ = Shell();
  Shell().showMessage = [this](const std::string& text) { shownMessages.push_back(text); };
  Shell().openFile = [this](const std::string& path) { openedFiles.push_back(path); };
  Shell().progress = [this](int, int) { return stopAt_ > 0 && ++progressCalls_ >= stopAt_; };
  RegisterHostModules();
  SetTraceSink(&trace_);
}

ReportFixture::~ReportFixture() {
  SetTraceSink(nullptr);
  DestroyAllModules();
  Shell() = savedShell_;
  report_.reset();
  SetDefaultDatabase(nullptr);
}

std::vector<nlohmann::ordered_json> ReportFixture::Trace() const {
  std::vector<nlohmann::ordered_json> records;
  std::istringstream lines(trace_.str());
  for (std::string line; std::getline(lines, line);) records.push_back(nlohmann::ordered_json::parse(line));
  return records;
}

std::vector<std::string> ReportFixture::Ops() const {
  std::vector<std::string> ops;
  for (const auto& record : Trace()) ops.push_back(record.at("op").get<std::string>());
  return ops;
}

std::string MinimalTrctDefinition(const std::string& datasetSql, double sectionHeight, double pageHeight) {
  nlohmann::ordered_json def;
  def["name"] = "teste";
  def["title"] = "Teste";
  def["page"] = {{"width_mm", 210},
                 {"height_mm", pageHeight},
                 {"margins_mm", {{"top", 0}, {"bottom", 0}, {"left", 0}, {"right", 0}}}};
  struct P {
    const char* name;
    const char* type;
    const char* value;
  };
  const P params[] = {{"pEmpresaAtiva", "text", "1"},
                      {"pCodigoGrupoProc", "integer", "0"},
                      {"pCodigoEmpresa", "text", ""},
                      {"pCodigoFuncContr", "text", ""},
                      {"pListarEmBranco", "boolean", "0"},
                      {"pListarZerados", "boolean", "0"},
                      {"pGerarLog", "boolean", "0"},
                      {"pExibir", "integer", "4"},
                      {"pCopias", "integer", "1"},
                      {"pSepararEvHorasExtras", "integer", "0"},
                      {"pSepararEv64_66_67", "boolean", "0"},
                      {"pCampo27", "integer", "2"},
                      {"pImpRazaoSocial", "integer", "0"},
                      {"pImprHoraCentes", "boolean", "0"},
                      {"pListarReferenciaEventos95And115", "integer", "0"},
                      {"pPreencherNomeFunc", "boolean", "1"},
                      {"pComLote", "boolean", "0"},
                      {"pLote", "text", ""}};
  def["parameters"] = nlohmann::ordered_json::array();
  for (const auto& p : params) {
    def["parameters"].push_back({{"name", p.name}, {"type", p.type}, {"default", p.value}});
  }
  def["variables"] = nlohmann::ordered_json::array();
  for (const char* v : {"R0", "R1", "RCodigoEntid", "RNomeEntid", "RCodigoSaque", "RPensaoJudicial",
                        "RPensaoJudicialFGTS", "CAB1", "CAB2", "CAB3", "C1", "C2", "C3", "C4", "C5", "C6"}) {
    def["variables"].push_back({{"name", v}, {"initial", ""}});
  }
  def["dataset"] = {{"sql", datasetSql},
                    {"filters",
                     {{{"kind", "companies"},
                       {"column", "T.CODIGOEMPRESA"},
                       {"parameter", "pCodigoEmpresa"},
                       {"group_parameter", "pCodigoGrupoProc"}},
                      {{"kind", "interval"}, {"column", "T.CodigoFuncContr"}, {"parameter", "pCodigoFuncContr"}}}}};
  def["sections"] = nlohmann::ordered_json::array();
  for (int n = 8; n <= 13; ++n) {
    nlohmann::ordered_json section = {{"number", n}, {"height_mm", sectionHeight}};
    section["objects"] = nlohmann::ordered_json::array();
    if (n == 8) {
      section["objects"].push_back(
          {{"kind", "label"}, {"name", "EtiCabecalho"}, {"text", "TRCT"}, {"x", 0}, {"y", 0}, {"w", 100}, {"h", 5}});
    }
    if (n == 12) {
      section["objects"].push_back({{"kind", "label"},
                                    {"name", "EtqAssinaturaFunc"},
                                    {"text", "Assinatura"},
                                    {"x", 0},
                                    {"y", 0},
                                    {"w", 100},
                                    {"h", 5}});
    }
    def["sections"].push_back(section);
  }
  return def.dump(2);
}

}  // namespace trct::testing
