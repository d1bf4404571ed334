// The parameter panel's rules. On every change of a parameter the report
// enables or disables the editors that depend on it and sets the values that
// follow from it, so that only combinations that make sense can be entered:
// zeros are omitted only from filled-in forms; the ratification and
// settlement terms are chosen only for the official form; an automatic
// choice fixes their copies; a batch print locks the selection parameters.
#include <array>

#include "host/sysutils.h"
#include "host/velutil.h"
#include "report/velhrORTermoRescisaoCtroTrabSimul.h"
#include "report/vocabulario.h"

namespace {

// The editors of the report-selection choice, open only for the official form.
constexpr std::array<const char*, 8> kSelecaoRelatorios = {
    "pRelatorios", "pCopiasHomologacao", "pCopiasQuitacao", "pListarLiquidoHomolog", "pListarLiquidoQuit", "pLocal",
    "pData",       "pInfoCaixa"};

// The parameters a batch print leaves as they are.
const std::vector<std::string> kExcluidosDoLote = {"pLote",
                                                   "pPreencherNomeFunc",
                                                   "pEmpresaAtiva",
                                                   "oStep_1",
                                                   "pOrgaoHomolog",
                                                   "pSepararEv64_66_67",
                                                   "pListarEmBranco",
                                                   "pExibir",
                                                   "pGerarLog",
                                                   "pCampo27",
                                                   "pRelatorios",
                                                   "pInfoCaixa",
                                                   "pData",
                                                   "pLocal",
                                                   "pCopias",
                                                   "pCopiasHomologacao",
                                                   "pListarLiquidoHomolog",
                                                   "pCopiasQuitacao",
                                                   "pListarLiquidoQuit"};

constexpr int kCopiasTermos = 4;
// Items of the report-selection check list: 0 automatic, 1 ratification, 2 settlement.
constexpr int kItemHomologacao = 1;
constexpr int kItemQuitacao = 2;

bool Contem(const std::string& texto, char c) { return texto.find(c) != std::string::npos; }

}  // namespace

void TvelhrORTermoRescisaoCtroTrabSimul::DoParamChange(TObject* /*Sender*/, TvelpqParamItem& _AParam) {
  TvelpqPowerParam& params = FRep->GetParams();
  const std::string nome = _AParam.Name();

  // 1. Zeros can be omitted only from a filled-in form.
  params.EdEnabledField("pListarZerados", !params.Param("pListarEmBranco").Controle().GetAsBoolean());

  // 2. The report selection belongs to the official form.
  if (SameText(nome, "pExibir")) {
    const bool oficial = Contem(_AParam.Controle().GetAsString(), '4');
    for (const char* editor : kSelecaoRelatorios) params.EdEnabledField(editor, oficial);
    TvelFraControle& relatorios = params.Param("pRelatorios").Controle();
    relatorios.SetAsString(oficial ? relatorios.GetAsString() : std::string());
  }

  // 3. The official form never shows the events of 64, 66 and 67 apart.
  const bool formularioOficial = params.Param("pExibir").Controle().GetAsInteger() == trct::exibir::kFormularioOficial;
  params.EdEnabledField("pSepararEv64_66_67", !formularioOficial);
  if (formularioOficial) params.Param("pSepararEv64_66_67").Controle().SetAsInteger(0);

  // 4. The choice of terms, on the official form.
  const bool escolhaTermos = SameText(nome, "pRelatorios") && formularioOficial;
  if (escolhaTermos) {
    TvelFraControle& editor = _AParam.Controle();
    FAutomatico = Contem(editor.GetAsString(), '1');
    TCheckListBox* lista = editor.CheckList();
    if (lista == nullptr) throw Exception("O parâmetro \"" + nome + "\" não tem lista de relatórios.");
    if (FAutomatico) {
      params.Param("pCopiasHomologacao").Controle().SetAsInteger(kCopiasTermos);
      params.Param("pCopiasQuitacao").Controle().SetAsInteger(kCopiasTermos);
      lista->SetChecked(kItemHomologacao, false);
      lista->SetChecked(kItemQuitacao, false);
    }
    lista->SetItemEnabled(kItemHomologacao, !FAutomatico);
    lista->SetItemEnabled(kItemQuitacao, !FAutomatico);
    params.EdEnabledField("pCopiasHomologacao", Contem(editor.GetAsString(), '2') || FAutomatico);
    params.EdEnabledField("pListarLiquidoHomolog", Contem(editor.GetAsString(), '2'));
    params.EdEnabledField("pCopiasQuitacao", Contem(editor.GetAsString(), '3') || FAutomatico);
    params.EdEnabledField("pListarLiquidoQuit", Contem(editor.GetAsString(), '3'));
    const bool algumTermo = !editor.GetAsString().empty();
    params.EdEnabledField("pLocal", algumTermo);
    params.EdEnabledField("pData", algumTermo);
    params.EdEnabledField("pInfoCaixa", algumTermo);
  }

  // 5. A batch print locks every parameter but the batch's own.
  if (!escolhaTermos && SameText(nome, "pLote")) {
    const bool comLote = !Trim(_AParam.Controle().GetAsString()).empty();
    for (int i = 0; i < params.GetCount(); ++i) {
      const std::string parametro = params.GetParams(i).Name();
      if (!InStrArray(parametro, kExcluidosDoLote)) params.EdEnabledField(parametro, !comLote);
    }
    if (params.ParamUnCheck("pComLote") != nullptr) params.SetValues("pComLote", comLote ? "1" : "0");
  }
}

void TvelhrORTermoRescisaoCtroTrabSimul::DoParamEnter(TObject* /*Sender*/, TvelpqParamItem& /*_AParam*/) {}

void TvelhrORTermoRescisaoCtroTrabSimul::DoParamExit(TObject* /*Sender*/, TvelpqParamItem& /*_AParam*/) {}

void TvelhrORTermoRescisaoCtroTrabSimul::DepoisConfigurar(TWinControl* _AParent) {
  TvelrwBaseDll::DepoisConfigurar(_AParent);
}
