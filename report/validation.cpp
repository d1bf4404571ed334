// Validation of a contract before its form is printed: the registry data the
// form needs, and due vacations that were never calculated. Problems become
// messages for the user and keep the contract off the print; they are never
// errors.
#include <array>

#include "report/velhrORTermoRescisaoCtroTrabSimul.h"

namespace {

struct CampoObrigatorio {
  const char* coluna;
  int cadastro;  // index into kTitulosCadastro
};

// The registry columns the form needs, in the order they are checked and
// reported, each with the registry that holds it.
constexpr std::array<CampoObrigatorio, 32> kCamposObrigatorios = {{
    {"TIPOAFASTSEFIP", 1},
    {"NOMEESTAB", 3},
    {"INSCRFEDERAL", 3},
    {"DESCRTIPOLOGRAD_1", 3},
    {"EnderEstab", 3},
    {"Numero", 3},
    {"Bairro", 3},
    {"SIGLAESTADO", 3},
    {"Cep", 3},
    {"CODIGOATIVFEDERAL", 3},
    {"TIPOINSCR", 3},
    {"CODIGOSIND", 2},
    {"CODIGOTIPOCONTR", 2},
    {"NOMEFUNC", 2},
    {"DATANASC", 2},
    {"PISFUNC", 2},
    {"DATAADM", 2},
    {"NUMEROCTPS", 2},
    {"SERIECTPS", 2},
    {"SIGLAESTADOCTPS", 2},
    {"CATEGORIA", 2},
    {"CPFFUNC", 2},
    {"Tipocontrhomolognet_Codigo", 2},
    {"TIPOCONTRHOMOLOGNET", 2},
    {"NOMEMUNIC", 4},
    {"PORTEEMP", 5},
    {"NomeMae", 6},
    {"Causaafasthomolognet_Codigo", 7},
    {"CAUSAAFASTHOMOLOGNET", 7},
    {"CODIGOENTID", 8},
    {"NOMESIND", 8},
    {"InscrfederalSindicato", 8},
}};

constexpr std::array<const char*, 9> kTitulosCadastro = {
    "",
    "Rescisão",
    "Contratos",
    "Filial",
    "Municípios",
    "Configuração Porte Empresa e Regime Apuração Super Simples",
    "Dependentes",
    "Causa de Demissão",
    "Sindicato",
};

const char* const kTituloCamposSemValor = "Outras Inconsistências";
const char* const kTituloFeriasPendentes =
    "Existem Férias Vencidas não calculadas. Para calcular acesse Funcionários/Férias/Recibo Rescisão.";
// The structure code prefix of the due-vacation termination events.
const char* const kEstruturaFeriasVencidas = "05.10";

std::string MensagemCampoSemValor(const std::string& rotulo, const char* cadastro) {
  return "Campo \"" + rotulo + "\" do Cadastro de " + cadastro + " sem valor.";
}

}  // namespace

bool TvelhrORTermoRescisaoCtroTrabSimul::ValidarContrato() {
  if (FEmBranco) return true;
  const bool semValor = CamposSemValor();
  const bool pendentes = FeriasVencidasPendentes();
  return !semValor && !pendentes;
}

bool TvelhrORTermoRescisaoCtroTrabSimul::CamposSemValor() {
  if (FEmBranco) return false;
  bool encontrou = false;
  for (const auto& campo : kCamposObrigatorios) {
    const TField& coluna = FRepDataSet->FieldByName(campo.coluna);
    if (!coluna.IsNull()) continue;
    FAvisos->AddTituloMensagem(kTituloCamposSemValor, TvelTipoMensagem::Inconsistencia);
    FAvisos->AddAviso(
        MensagemCampoSemValor(coluna.DisplayLabel(), kTitulosCadastro.at(static_cast<size_t>(campo.cadastro))),
        EmpresaAtual(), ContratoAtual());
    encontrou = true;
  }
  return encontrou;
}

bool TvelhrORTermoRescisaoCtroTrabSimul::FeriasVencidasPendentes() {
  TDataSet& eventos = *curRescisaoEvento;
  bool pendente = false;
  for (eventos.First(); !eventos.Eof(); eventos.Next()) {
    const std::string estrutura = eventos.Fields(ixRescisaoEventoCodigoEstrut).AsString();
    if (estrutura.size() >= 5 && estrutura.compare(0, 5, kEstruturaFeriasVencidas) == 0 &&
        curFeriasEventoVenc->IsEmpty()) {
      pendente = true;
      break;
    }
  }
  if (pendente) {
    FAvisos->AddTituloMensagem(kTituloFeriasPendentes, TvelTipoMensagem::Pendencia);
    FAvisos->AddInconsistencia("", EmpresaAtual(), ContratoAtual());
  }
  return pendente;
}
