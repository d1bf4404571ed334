// Source data of the run: the four queries opened once for every selected
// contract, the column positions read per row, and the per-contract header.
//
// The termination events, the due acquisition periods and the due-vacation
// events of all contracts come from one query each; every pass over a
// contract narrows them to that contract by a key range on their index
// order, so no query is repeated per contract except the small ones of the
// header (additional pay, judicial-pension movement).
#include "host/sysutils.h"
#include "host/velhrsfuncoes.h"
#include "host/velutilinclusao.h"
#include "report/form_template.h"
#include "report/velhrORTermoRescisaoCtroTrabSimul.h"

namespace {

const char* const kConsultaEventosHomolognet =
    "SELECT CODIGOEVENTOHOMOLOGNET , DESCREVENTOHOMOLOGNET FROM EVENTOHOMOLOGNET ORDER BY 1";

const char* const kConsultaRescisaoEventos =
    "select R.CODIGOEMPRESA , R.CodigoFuncContr , R.COMPLEMENTAR , R.CODIGOEVENTO , E.CODIGOEVENTOHOMOLOGNET , "
    "R.BASEEVENTO , R.REFEREVENTO , R.VALOREVENTO , E.VALORCALCULO , E.CODIGOESTRUT , E.DESCREVENTO , "
    "E.TIPOEVENTO , E.REFEREVENTO EventoRefer from RESCISAOEVENTO R JOIN EVENTO E on E.CODIGOEVENTO = "
    "R.CODIGOEVENTO WHERE not E.CODIGOEVENTOHOMOLOGNET is null %sORDER BY 1, 2, 3, 4";

const char* const kConsultaPeriodosAquisitivos =
    "SELECT R.CODIGOEMPRESA , R.CodigoFuncContr , P.DATAINICIAL , P.DATAFINAL , R.DATAINICIALFERIAS , "
    "R.DIASFERIAS , P.DIASFALTAS , P.DIASSERVMILIT FROM RECIBOFERIAS R JOIN PERIODOAQUIS P ON R.CODIGOEMPRESA = "
    "P.CODIGOEMPRESA AND R.CodigoFuncContr = P.CodigoFuncContr AND R.DATAINICIAL = P.DATAINICIAL WHERE "
    "R.TIPORECIBO = 3 AND P.DATAFINAL < R.DATAINICIALFERIAS  %s ORDER BY 1,2,3";

// The dates the query above compares, read for every period and vacation
// receipt of the selection: the database reads a date column as a date, so
// a value that is not one fails here naming its row, where the comparison
// in SQL would compare it as a text and drop the period (or keep it) without
// a word.
const char* const kConsultaDatasPeriodosAquisitivos =
    "SELECT R.CODIGOEMPRESA , R.CodigoFuncContr , R.DATAINICIAL , R.DATAFINAL FROM PERIODOAQUIS R WHERE "
    "R.CODIGOEMPRESA IS NOT NULL %s";
const char* const kConsultaDatasRecibosFerias =
    "SELECT R.CODIGOEMPRESA , R.CodigoFuncContr , R.DATAINICIAL , R.DATAINICIALFERIAS , R.SEQRECIBOFERIAS FROM "
    "RECIBOFERIAS R WHERE R.CODIGOEMPRESA IS NOT NULL %s";

const char* const kConsultaFeriasEventosVencidas =
    "SELECT R.CODIGOEMPRESA , R.CodigoFuncContr , RF.DATAINICIAL , R.CODIGOEVENTO , R.REFEREVENTO , "
    "R.VALOREVENTO , R.BASEEVENTO , E.DESCREVENTO , E.TIPOEVENTO , E.REFEREVENTO EventoRefer FROM FERIASEVENTO R "
    "JOIN RECIBOFERIAS RF ON RF.CODIGOEMPRESA = R.CODIGOEMPRESA AND RF.CodigoFuncContr = R.CodigoFuncContr AND "
    "RF.DATAINICIAL = R.DATAINICIAL AND RF.DATAINICIALFERIAS = R.DATAINICIALFERIAS AND RF.SEQRECIBOFERIAS = "
    "R.SEQRECIBOFERIAS JOIN EVENTO E on R.CODIGOEVENTO = E.CODIGOEVENTO WHERE E.CODIGOEVENTOHOMOLOGNET = 30066 "
    "AND RF.TIPORECIBO = 3  %s ORDER BY 1, 2, 3, 4";

const char* const kConsultaFuncAdicional =
    "Select FA.PERCINSALUB, FA.PERCPERICUL From FUNCADICIONAL FA Where FA.CodigoEmpresa = :pCodigoEmpresa And "
    "FA.CodigoFunccontr = :pCodigoFuncContr And FA.DataInicial = (Select Max(FAS.DataInicial) From FUNCADICIONAL "
    "FAS Where FAS.CodigoEmpresa = FA.CodigoEmpresa And FAS.CodigoFunccontr = FA.CodigoFunccontr)";

// The union entity code field left empty, as the registry's mask stores it.
const char* const kCodigoEntidadeVazio = "   .   .     . ";
const char* const kCodigoEntidadeMinisterio = "999.000.000.00000-3";
const char* const kNomeEntidadeMinisterio = "37.115.367/0035-00 - Ministério do Trabalho e Emprego - MTE";
const char* const kSemCodigoSaque = "NÃO";
constexpr int kCampo27CodigoSaque = 2;

// The template with its one "%s" replaced by the filter text, unchanged.
std::string AplicarFiltro(const char* modelo, const std::string& filtro) {
  std::string sql = modelo;
  sql.replace(sql.find("%s"), 2, filtro);
  return sql;
}

TCursor Consultar(const std::string& sql) {
  return ExecutarSQL(sql, static_cast<const TParams*>(nullptr), true, false, -1, "", nullptr, true);
}

TCursor Consultar(const std::string& sql, const std::vector<Variant>& valores) {
  return ExecutarSQL(sql, valores, true, false, -1, "", nullptr, true);
}

int Posicao(const TDataSet& dataset, const char* coluna) { return dataset.FieldByName(coluna).Index(); }

std::string Percentual(double valor) { return FormatFloat("###,##0.00%", valor); }

}  // namespace

void TvelhrORTermoRescisaoCtroTrabSimul::PrepararConsultas() {
  ResolverPosicoesContrato();

  TvelpqPowerParam& params = FRep->GetParams();
  std::string empresas = Trim(EmpresasGrupoCalculo(params.Param("pCodigoGrupoProc").GetAsInteger(),
                                                   params.Param("pCodigoEmpresa").GetAsString(), true));
  std::string contratos = Trim(params.Param("pCodigoFuncContr").GetAsString());

  if (FEmBranco) {
    if (FExibir < 3) FExibir = 3;
    FGerarLog = false;
  }
  if (FGerarLog) FArquivoLog = std::make_unique<TStrings>();

  if (!empresas.empty()) {
    empresas = FilterInterval({"R.CODIGOEMPRESA"}, empresas, {TvelpqTypeInclusionExV::Inteiro}, true, 0);
  }
  if (!contratos.empty()) {
    contratos = FilterInterval({"R.CodigoFuncContr"}, contratos, {TvelpqTypeInclusionExV::Inteiro}, true, 0);
  }
  const std::string filtro = empresas + contratos;

  AbrirEventosHomolognet();
  AbrirRescisaoEventos(filtro);
  AbrirPeriodosAquisitivos(filtro);
  AbrirFeriasEventosVencidas(filtro);

  RepObjProperty(trct::form::kEtiquetaCabecalho, trct::form::kPropriedadeAlinhamento,
                 Variant(FExibir == 3 || FExibir == 4 ? trct::form::kAlinhamentoEsquerda
                                                      : trct::form::kAlinhamentoCentro));
}

void TvelhrORTermoRescisaoCtroTrabSimul::ResolverPosicoesContrato() {
  const TDataSet& contrato = *FRepDataSet;
  ixCodigoEmpresa = Posicao(contrato, "CODIGOEMPRESA");
  ixCodigoFunc = Posicao(contrato, "CodigoFuncContr");
  ixComplementar = Posicao(contrato, "COMPLEMENTAR");
  ixNomeEstab = Posicao(contrato, "NOMEESTAB");
  ixNomeFunc = Posicao(contrato, "NOMEFUNC");
  ixFolhaHoraDia = Posicao(contrato, "FOLHAHORADIA");
  ixTipoSalario = Posicao(contrato, "TipoSalario");
  ixAvosFeriasProp = Posicao(contrato, "AVOSFERIASPROP");
  ixDataResc = Posicao(contrato, "DataResc");
  ixDiasSaldoSalario = Posicao(contrato, "Diassaldosalario");
  ixDiasTrab = Posicao(contrato, "DiasTrab");
  ixDiasAvInden = Posicao(contrato, "DiasAvInden");
  ixCodigoSind = Posicao(contrato, "CodigoSind");
  ixCodigoTipoContr = Posicao(contrato, "CodigoTipoContr");
  ixCodigoSaque = Posicao(contrato, "CodigoSaque");
  ixCausaafasthomolognet_Codigo = Posicao(contrato, "Causaafasthomolognet_Codigo");
}

void TvelhrORTermoRescisaoCtroTrabSimul::AbrirEventosHomolognet() {
  // Ordered by its first column and given no index names, the cursor is
  // keyed on CODIGOEVENTOHOMOLOGNET.
  curEventoHomolog = Consultar(kConsultaEventosHomolognet);
  ixEventoHomologCODIGOEVENTOHOMOLOGNET = Posicao(*curEventoHomolog, "CODIGOEVENTOHOMOLOGNET");
  ixEventoHomologDESCREVENTOHOMOLOGNET = Posicao(*curEventoHomolog, "DESCREVENTOHOMOLOGNET");
}

void TvelhrORTermoRescisaoCtroTrabSimul::AbrirRescisaoEventos(const std::string& filtro) {
  curRescisaoEvento = Consultar(AplicarFiltro(kConsultaRescisaoEventos, filtro));
  // Within a contract and complement, the events in the order they are stored.
  CDS(*curRescisaoEvento).SetIndexFieldNames("CODIGOEMPRESA;CODIGOFUNCCONTR;COMPLEMENTAR;VALORCALCULO;CODIGOEVENTO");
  const TDataSet& eventos = *curRescisaoEvento;
  ixRescisaoEventoVALOREVENTO = Posicao(eventos, "VALOREVENTO");
  ixRescisaoEventoCodigoEvento = Posicao(eventos, "CodigoEvento");
  ixRescisaoEventoCodigoEventoHomolog = Posicao(eventos, "CodigoEventoHomologNet");
  ixRescisaoEventoVALORCALCULO = Posicao(eventos, "VALORCALCULO");
  ixRescisaoEventoCodigoEstrut = Posicao(eventos, "CODIGOESTRUT");
  ixRescisaoEventoDescrEvento = Posicao(eventos, "DESCREVENTO");
  ixRescisaoEventoReferEvento = Posicao(eventos, "REFEREVENTO");
  ixRescisaoEventoBaseEvento = Posicao(eventos, "BASEEVENTO");
  ixRescisaoEventoTipoEvento = Posicao(eventos, "TIPOEVENTO");
  ixRescisaoEventoEventorefer = Posicao(eventos, "EVENTOREFER");
}

void TvelhrORTermoRescisaoCtroTrabSimul::AbrirPeriodosAquisitivos(const std::string& filtro) {
  Consultar(AplicarFiltro(kConsultaDatasPeriodosAquisitivos, filtro));
  Consultar(AplicarFiltro(kConsultaDatasRecibosFerias, filtro));
  curPeriodoAquis = Consultar(AplicarFiltro(kConsultaPeriodosAquisitivos, filtro));
  CDS(*curPeriodoAquis).SetIndexFieldNames("CODIGOEMPRESA;CodigoFuncContr;DATAINICIAL");
  const TDataSet& periodos = *curPeriodoAquis;
  ixPeriodoAquisDataInicial = Posicao(periodos, "DataInicial");
  ixPeriodoAquisDataFinal = Posicao(periodos, "DataFinal");
  ixPeriodoAquisDiasFaltas = Posicao(periodos, "DiasFaltas");
  ixPeriodoAquisDiasServMilit = Posicao(periodos, "DiasServMilit");
}

void TvelhrORTermoRescisaoCtroTrabSimul::AbrirFeriasEventosVencidas(const std::string& filtro) {
  curFeriasEventoVenc = Consultar(AplicarFiltro(kConsultaFeriasEventosVencidas, filtro));
  CDS(*curFeriasEventoVenc).SetIndexFieldNames("CODIGOEMPRESA;CodigoFuncContr;DATAINICIAL;CODIGOEVENTO");
  const TDataSet& ferias = *curFeriasEventoVenc;
  ixFeriasEventoVencDATAINICIAL = Posicao(ferias, "DATAINICIAL");
  ixFeriasEventoVencREFEREVENTO = Posicao(ferias, "REFEREVENTO");
  ixFeriasEventoVencBASEEVENTO = Posicao(ferias, "BASEEVENTO");
  ixFeriasEventoVencCODIGOEVENTO = Posicao(ferias, "CODIGOEVENTO");
  ixFeriasEventoVencVALOREVENTO = Posicao(ferias, "VALOREVENTO");
  ixFeriasEventoVencDESCREVENTO = Posicao(ferias, "DESCREVENTO");
  ixFeriasEventoVencTIPOEVENTO = Posicao(ferias, "TIPOEVENTO");
  ixFeriasEventoVencEVENTOREFER = Posicao(ferias, "EVENTOREFER");
}

int32_t TvelhrORTermoRescisaoCtroTrabSimul::EmpresaAtual() const {
  return FRepDataSet->Fields(ixCodigoEmpresa).AsInteger();
}

int32_t TvelhrORTermoRescisaoCtroTrabSimul::ContratoAtual() const {
  return FRepDataSet->Fields(ixCodigoFunc).AsInteger();
}

int32_t TvelhrORTermoRescisaoCtroTrabSimul::ComplementarAtual() const {
  return FRepDataSet->Fields(ixComplementar).AsInteger();
}

void TvelhrORTermoRescisaoCtroTrabSimul::CarregarContrato() {
  CarregarPercentuaisAdicionais();
  if (FEmBranco) {
    FFaltas = 0;
  } else {
    RestringirAoContrato();
    CalcularFaltas();
  }
  DefinirEntidadeSindical();
  DefinirCodigoSaque();
  CalcularPensaoJudicial();
}

void TvelhrORTermoRescisaoCtroTrabSimul::CarregarPercentuaisAdicionais() {
  TCursor adicional = Consultar(kConsultaFuncAdicional, {Variant(EmpresaAtual()), Variant(ContratoAtual())});
  FPercentualIsalubridade = Percentual(adicional->FieldByName("PERCINSALUB").AsFloat());
  FPercentualPericulosidade = Percentual(adicional->FieldByName("PERCPERICUL").AsFloat());
  DestruirSQL(adicional);
}

void TvelhrORTermoRescisaoCtroTrabSimul::RestringirAoContrato() {
  const std::vector<Variant> evento = {Variant(EmpresaAtual()), Variant(ContratoAtual()),
                                       Variant(ComplementarAtual())};
  const std::vector<Variant> contrato = {Variant(EmpresaAtual()), Variant(ContratoAtual())};
  CDS(*curRescisaoEvento).SetRange(evento, evento);
  FCodigosEventosLidos = false;
  CDS(*curPeriodoAquis).SetRange(contrato, contrato);
  CDS(*curFeriasEventoVenc).SetRange(contrato, contrato);
}

void TvelhrORTermoRescisaoCtroTrabSimul::CalcularFaltas() {
  const int32_t folha = PegarFolhaHoraDia(FRepDataSet->Fields(ixFolhaHoraDia).AsInteger(),
                                          FRepDataSet->Fields(ixTipoSalario).AsInteger());
  const int32_t carga =
      PegarCargaHoraDiaria(EmpresaAtual(), ContratoAtual(), FRepDataSet->Fields(ixDataResc).AsDateTime());
  FFaltas = PegarDiasFaltas(*curRescisaoEvento, folha, carga);
}

void TvelhrORTermoRescisaoCtroTrabSimul::DefinirEntidadeSindical() {
  const std::string codigo = FRepDataSet->FieldByName("CodigoEntid").AsString();
  if (codigo == kCodigoEntidadeVazio) {
    RepParam(trct::form::kCodigoEntidade, kCodigoEntidadeMinisterio);
    RepParam(trct::form::kNomeEntidade, kNomeEntidadeMinisterio);
    return;
  }
  RepParam(trct::form::kCodigoEntidade, codigo);
  RepParam(trct::form::kNomeEntidade, FRepDataSet->FieldByName("InscrFederalSindicato").AsString() + " - " +
                                          FRepDataSet->FieldByName("NomeSind").AsString());
}

void TvelhrORTermoRescisaoCtroTrabSimul::DefinirCodigoSaque() {
  if (FCampo27Origem == kCampo27CodigoSaque) {
    const TField& saque = FRepDataSet->Fields(ixCodigoSaque);
    RepParam(trct::form::kCodigoSaque, saque.IsNull() ? kSemCodigoSaque : FormatFloat("00", saque.AsFloat()));
    return;
  }
  const TField& causa = FRepDataSet->Fields(ixCausaafasthomolognet_Codigo);
  RepParam(trct::form::kCodigoSaque, causa.IsNull() ? std::string(kSemCodigoSaque) : causa.AsString());
}
