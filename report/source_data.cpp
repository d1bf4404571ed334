// Source data of the run: the four queries opened once for every selected
// contract, the column positions read per row, and the per-contract header.
//
// The termination events, the due acquisition periods and the due-vacation
// events of all contracts come from one query each; every pass over a
// contract narrows them to that contract by a key range on their index
// order, so no query is repeated per contract except the small ones of the
// header (additional pay, judicial-pension movement).
#include <span>

#include "host/sysutils.h"
#include "host/velhrsfuncoes.h"
#include "host/velutilinclusao.h"
#include "report/consultas.h"
#include "report/form_template.h"
#include "report/velhrORTermoRescisaoCtroTrabSimul.h"
#include "report/vocabulario.h"

namespace {

// The union entity code field left empty, as the registry's mask stores it.
const char* const kCodigoEntidadeVazio = "   .   .     . ";
// Stands in, together with the name below, for a contract whose union code was left blank.
// DefinirEntidadeSindical writes both constants in the same branch, so a change to one has to keep
// matching the other.
const char* const kCodigoEntidadeMinisterio = "999.000.000.00000-3";
const char* const kNomeEntidadeMinisterio = "37.115.367/0035-00 - Ministério do Trabalho e Emprego - MTE";
// Text for the withdrawal-code field when the chosen source column is null; both branches of
// DefinirCodigoSaque use it.
const char* const kSemCodigoSaque = "NÃO";

// The typed null picks the ExecutarSQL overload that takes TParams. The remaining arguments must
// stay equal to those of the overload below, so that queries with and without bound values open
// under the same options.
TCursor Consultar(const std::string& sql) {
  return ExecutarSQL(sql, static_cast<const TParams*>(nullptr), true, false, -1, "", nullptr, true);
}

// The values are bound by position: their order in the vector has to follow the order of the
// parameters in the SQL text.
TCursor Consultar(const std::string& sql, const std::vector<Variant>& valores) {
  return ExecutarSQL(sql, valores, true, false, -1, "", nullptr, true);
}

// The pattern keeps at least one digit before the decimal separator and two after it, so a zero
// percentage prints as a zero amount and not as an empty text.
std::string Percentual(double valor) { return FormatFloat("###,##0.00%", valor); }

}  // namespace

// Runs after LerConfiguracoes, whose FEmBranco, FExibir and FGerarLog it uses, and before any
// contract is loaded: the per-contract methods depend on the cursors and column positions set
// here.
void TvelhrORTermoRescisaoCtroTrabSimul::PrepararConsultas() {
  ResolverPosicoesContrato();

  TvelpqPowerParam& params = FRep->GetParams();
  // Trimming makes a selection of nothing but spaces count as empty, and an empty selection adds
  // no condition below.
  std::string empresas = Trim(EmpresasGrupoCalculo(params.Param("pCodigoGrupoProc").GetAsInteger(),
                                                   params.Param("pCodigoEmpresa").GetAsString(), true));
  std::string contratos = Trim(params.Param("pCodigoFuncContr").GetAsString());

  // Has to come before the log is created and before the header is aligned. A blank form with
  // display mode 1 and logging on leaves here with mode 3 and logging off, so no log object is
  // made and the alignment at the end sees mode 3.
  AjustarFormularioEmBranco();
  if (FGerarLog) FArquivoLog = std::make_unique<TStrings>();

  if (!empresas.empty()) {
    empresas = FilterInterval({"R.CODIGOEMPRESA"}, empresas, {TvelpqTypeInclusionExV::Inteiro}, true, 0);
  }
  if (!contratos.empty()) {
    contratos = FilterInterval({"R.CodigoFuncContr"}, contratos, {TvelpqTypeInclusionExV::Inteiro}, true, 0);
  }
  // The two conditions are joined as they come, with nothing put between them. Both name the alias
  // R, so each query that receives this filter must give that alias to a table holding the company
  // and contract columns.
  const std::string filtro = empresas + contratos;

  // Takes no filter, unlike the three below: it is a table of official event codes looked up for
  // whatever contract is current.
  AbrirEventosHomolognet();
  AbrirRescisaoEventos(filtro);
  AbrirPeriodosAquisitivos(filtro);
  AbrirFeriasEventosVencidas(filtro);

  RepObjProperty(trct::form::kEtiquetaCabecalho, trct::form::kPropriedadeAlinhamento,
                 Variant(trct::exibir::AlinhaCabecalhoAEsquerda(FExibir) ? trct::form::kAlinhamentoEsquerda
                                                                         : trct::form::kAlinhamentoCentro));
}

// Must run before anything reads the main dataset by position. The position fields start at 0, so
// one left out of this table would silently read the dataset's first column.
void TvelhrORTermoRescisaoCtroTrabSimul::ResolverPosicoesContrato() {
  static constexpr PosicaoColuna kPosicoesContrato[] = {
      {&TvelhrORTermoRescisaoCtroTrabSimul::ixCodigoEmpresa, "CODIGOEMPRESA"},
      {&TvelhrORTermoRescisaoCtroTrabSimul::ixCodigoFunc, "CodigoFuncContr"},
      {&TvelhrORTermoRescisaoCtroTrabSimul::ixComplementar, "COMPLEMENTAR"},
      {&TvelhrORTermoRescisaoCtroTrabSimul::ixNomeEstab, "NOMEESTAB"},
      {&TvelhrORTermoRescisaoCtroTrabSimul::ixNomeFunc, "NOMEFUNC"},
      {&TvelhrORTermoRescisaoCtroTrabSimul::ixFolhaHoraDia, "FOLHAHORADIA"},
      {&TvelhrORTermoRescisaoCtroTrabSimul::ixTipoSalario, "TipoSalario"},
      {&TvelhrORTermoRescisaoCtroTrabSimul::ixAvosFeriasProp, "AVOSFERIASPROP"},
      {&TvelhrORTermoRescisaoCtroTrabSimul::ixDataResc, "DataResc"},
      {&TvelhrORTermoRescisaoCtroTrabSimul::ixDiasSaldoSalario, "Diassaldosalario"},
      {&TvelhrORTermoRescisaoCtroTrabSimul::ixDiasTrab, "DiasTrab"},
      {&TvelhrORTermoRescisaoCtroTrabSimul::ixDiasAvInden, "DiasAvInden"},
      {&TvelhrORTermoRescisaoCtroTrabSimul::ixCodigoSind, "CodigoSind"},
      {&TvelhrORTermoRescisaoCtroTrabSimul::ixCodigoTipoContr, "CodigoTipoContr"},
      {&TvelhrORTermoRescisaoCtroTrabSimul::ixCodigoSaque, "CodigoSaque"},
      {&TvelhrORTermoRescisaoCtroTrabSimul::ixCausaafasthomolognet_Codigo, "Causaafasthomolognet_Codigo"},
  };
  ResolverPosicoes(*FRepDataSet, kPosicoesContrato);
}

void TvelhrORTermoRescisaoCtroTrabSimul::ResolverPosicoes(const TDataSet& dataset,
                                                          std::span<const PosicaoColuna> posicoes) {
  // Writes through a pointer to member, so one loop serves every cursor's table. Adding a column
  // takes a field in the class and a row in the table, with no change here.
  for (const PosicaoColuna& posicao : posicoes) this->*posicao.campo = dataset.FieldByName(posicao.coluna).Index();
}

void TvelhrORTermoRescisaoCtroTrabSimul::AbrirEventosHomolognet() {
  // Ordered by its first column and given no index names, the cursor is
  // keyed on CODIGOEVENTOHOMOLOGNET.
  curEventoHomolog = Consultar(trct::consulta::kEventosHomolognet);
  static constexpr PosicaoColuna kPosicoesEventosHomolognet[] = {
      {&TvelhrORTermoRescisaoCtroTrabSimul::ixEventoHomologCODIGOEVENTOHOMOLOGNET, "CODIGOEVENTOHOMOLOGNET"},
      {&TvelhrORTermoRescisaoCtroTrabSimul::ixEventoHomologDESCREVENTOHOMOLOGNET, "DESCREVENTOHOMOLOGNET"},
  };
  ResolverPosicoes(*curEventoHomolog, kPosicoesEventosHomolognet);
}

// The first three index fields must stay company, contract and complement, in that order, because
// RestringirAoContrato passes its key values in the same order. The range for company 1, contract
// 20, complement 0 then holds that termination's events, whatever their calculation value and
// code.
void TvelhrORTermoRescisaoCtroTrabSimul::AbrirRescisaoEventos(const std::string& filtro) {
  curRescisaoEvento = Consultar(trct::consulta::ComFiltro(trct::consulta::kRescisaoEventos, filtro));
  // Within a contract and complement, the events in the order they are stored.
  CDS(*curRescisaoEvento).SetIndexFieldNames("CODIGOEMPRESA;CODIGOFUNCCONTR;COMPLEMENTAR;VALORCALCULO;CODIGOEVENTO");
  static constexpr PosicaoColuna kPosicoesRescisaoEventos[] = {
      {&TvelhrORTermoRescisaoCtroTrabSimul::ixRescisaoEventoVALOREVENTO, "VALOREVENTO"},
      {&TvelhrORTermoRescisaoCtroTrabSimul::ixRescisaoEventoCodigoEvento, "CodigoEvento"},
      {&TvelhrORTermoRescisaoCtroTrabSimul::ixRescisaoEventoCodigoEventoHomolog, "CodigoEventoHomologNet"},
      {&TvelhrORTermoRescisaoCtroTrabSimul::ixRescisaoEventoVALORCALCULO, "VALORCALCULO"},
      {&TvelhrORTermoRescisaoCtroTrabSimul::ixRescisaoEventoCodigoEstrut, "CODIGOESTRUT"},
      {&TvelhrORTermoRescisaoCtroTrabSimul::ixRescisaoEventoDescrEvento, "DESCREVENTO"},
      {&TvelhrORTermoRescisaoCtroTrabSimul::ixRescisaoEventoReferEvento, "REFEREVENTO"},
      {&TvelhrORTermoRescisaoCtroTrabSimul::ixRescisaoEventoBaseEvento, "BASEEVENTO"},
      {&TvelhrORTermoRescisaoCtroTrabSimul::ixRescisaoEventoTipoEvento, "TIPOEVENTO"},
      {&TvelhrORTermoRescisaoCtroTrabSimul::ixRescisaoEventoEventorefer, "EVENTOREFER"},
  };
  ResolverPosicoes(*curRescisaoEvento, kPosicoesRescisaoEventos);
}

void TvelhrORTermoRescisaoCtroTrabSimul::AbrirPeriodosAquisitivos(const std::string& filtro) {
  // Every period's and receipt's dates read as dates first (see consultas.h).
  Consultar(trct::consulta::ComFiltro(trct::consulta::kDatasPeriodosAquisitivos, filtro));
  // Neither date query's cursor is kept. Both run on the same filter as the period query and ahead
  // of it.
  Consultar(trct::consulta::ComFiltro(trct::consulta::kDatasRecibosFerias, filtro));
  curPeriodoAquis = Consultar(trct::consulta::ComFiltro(trct::consulta::kPeriodosAquisitivos, filtro));
  // Company and contract lead because they form the range key; the start date then puts a
  // contract's periods in order from oldest to latest.
  CDS(*curPeriodoAquis).SetIndexFieldNames("CODIGOEMPRESA;CodigoFuncContr;DATAINICIAL");
  static constexpr PosicaoColuna kPosicoesPeriodosAquisitivos[] = {
      {&TvelhrORTermoRescisaoCtroTrabSimul::ixPeriodoAquisDataInicial, "DataInicial"},
      {&TvelhrORTermoRescisaoCtroTrabSimul::ixPeriodoAquisDataFinal, "DataFinal"},
      {&TvelhrORTermoRescisaoCtroTrabSimul::ixPeriodoAquisDiasFaltas, "DiasFaltas"},
      {&TvelhrORTermoRescisaoCtroTrabSimul::ixPeriodoAquisDiasServMilit, "DiasServMilit"},
  };
  ResolverPosicoes(*curPeriodoAquis, kPosicoesPeriodosAquisitivos);
}

void TvelhrORTermoRescisaoCtroTrabSimul::AbrirFeriasEventosVencidas(const std::string& filtro) {
  curFeriasEventoVenc = Consultar(trct::consulta::ComFiltro(trct::consulta::kFeriasEventosVencidas, filtro));
  // The start date comes before the event code so that a contract's last row belongs to its latest
  // period. DividirFeriasVencidas relies on this: 100.00 split over three equal receipts gives
  // 33.33 each, and the 0.01 left over is described for that last row.
  CDS(*curFeriasEventoVenc).SetIndexFieldNames("CODIGOEMPRESA;CodigoFuncContr;DATAINICIAL;CODIGOEVENTO");
  static constexpr PosicaoColuna kPosicoesFeriasEventosVencidas[] = {
      {&TvelhrORTermoRescisaoCtroTrabSimul::ixFeriasEventoVencDATAINICIAL, "DATAINICIAL"},
      {&TvelhrORTermoRescisaoCtroTrabSimul::ixFeriasEventoVencREFEREVENTO, "REFEREVENTO"},
      {&TvelhrORTermoRescisaoCtroTrabSimul::ixFeriasEventoVencBASEEVENTO, "BASEEVENTO"},
      {&TvelhrORTermoRescisaoCtroTrabSimul::ixFeriasEventoVencCODIGOEVENTO, "CODIGOEVENTO"},
      {&TvelhrORTermoRescisaoCtroTrabSimul::ixFeriasEventoVencVALOREVENTO, "VALOREVENTO"},
      {&TvelhrORTermoRescisaoCtroTrabSimul::ixFeriasEventoVencDESCREVENTO, "DESCREVENTO"},
      {&TvelhrORTermoRescisaoCtroTrabSimul::ixFeriasEventoVencTIPOEVENTO, "TIPOEVENTO"},
      {&TvelhrORTermoRescisaoCtroTrabSimul::ixFeriasEventoVencEVENTOREFER, "EVENTOREFER"},
  };
  ResolverPosicoes(*curFeriasEventoVenc, kPosicoesFeriasEventosVencidas);
}

// This and the two methods below read the row the main dataset stands on, so their results change
// as the walk moves. They need the positions from ResolverPosicoesContrato.
int32_t TvelhrORTermoRescisaoCtroTrabSimul::EmpresaAtual() const {
  return FRepDataSet->Fields(ixCodigoEmpresa).AsInteger();
}

int32_t TvelhrORTermoRescisaoCtroTrabSimul::ContratoAtual() const {
  return FRepDataSet->Fields(ixCodigoFunc).AsInteger();
}

int32_t TvelhrORTermoRescisaoCtroTrabSimul::ComplementarAtual() const {
  return FRepDataSet->Fields(ixComplementar).AsInteger();
}

// Call it again whenever the main dataset moves to another contract. A blank form skips the
// narrowing and the absence count, leaving the cursors' ranges as they were, but still gets its
// percentages, union, withdrawal code and pension.
void TvelhrORTermoRescisaoCtroTrabSimul::CarregarContrato() {
  CarregarPercentuaisAdicionais();
  if (FEmBranco) {
    FFaltas = 0;
  } else {
    // Narrowing comes first because the absence count is taken from the termination-event cursor,
    // which otherwise still covers other contracts.
    RestringirAoContrato();
    CalcularFaltas();
  }
  DefinirEntidadeSindical();
  DefinirCodigoSaque();
  CalcularPensaoJudicial();
}

void TvelhrORTermoRescisaoCtroTrabSimul::CarregarPercentuaisAdicionais() {
  TCursor adicional = Consultar(trct::consulta::kFuncAdicional, {Variant(EmpresaAtual()), Variant(ContratoAtual())});
  FPercentualIsalubridade = Percentual(adicional->FieldByName("PERCINSALUB").AsFloat());
  FPercentualPericulosidade = Percentual(adicional->FieldByName("PERCPERICUL").AsFloat());
  // The cursor can go now: both percentages were already formatted into strings the object owns.
  DestruirSQL(adicional);
}

// Each range uses the same key as start and end, which keeps exact matches only. Events are also
// keyed by complement; periods and vacation receipts are not, so a contract's complements share
// them.
void TvelhrORTermoRescisaoCtroTrabSimul::RestringirAoContrato() {
  const std::vector<Variant> evento = {Variant(EmpresaAtual()), Variant(ContratoAtual()), Variant(ComplementarAtual())};
  const std::vector<Variant> contrato = {Variant(EmpresaAtual()), Variant(ContratoAtual())};
  CDS(*curRescisaoEvento).SetRange(evento, evento);
  // The cached codes follow the event cursor row by row. Kept across a new range, they would
  // classify this contract's events by the codes of the previous one.
  FCodigosEventosLidos = false;
  CDS(*curPeriodoAquis).SetRange(contrato, contrato);
  CDS(*curFeriasEventoVenc).SetRange(contrato, contrato);
}

// Needs the event range already set on the current contract. The daily workload is requested for
// the termination date, not for the day of printing.
void TvelhrORTermoRescisaoCtroTrabSimul::CalcularFaltas() {
  const int32_t folha = PegarFolhaHoraDia(FRepDataSet->Fields(ixFolhaHoraDia).AsInteger(),
                                          FRepDataSet->Fields(ixTipoSalario).AsInteger());
  const int32_t carga =
      PegarCargaHoraDiaria(EmpresaAtual(), ContratoAtual(), FRepDataSet->Fields(ixDataResc).AsDateTime());
  FFaltas = PegarDiasFaltas(*curRescisaoEvento, folha, carga);
}

void TvelhrORTermoRescisaoCtroTrabSimul::DefinirEntidadeSindical() {
  const std::string codigo = FRepDataSet->FieldByName("CodigoEntid").AsString();
  // The comparison is exact, spaces included, so the constant has to change along with the
  // registry's mask.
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
  // Codes from this source are padded to two digits: 1 prints as 01 and 23 stays 23. Any other
  // setting of FCampo27Origem, including a number that matches no known source, falls through to
  // the dismissal cause, printed as stored without padding.
  if (FCampo27Origem == trct::campo27::kCodigoSaque) {
    const TField& saque = FRepDataSet->Fields(ixCodigoSaque);
    RepParam(trct::form::kCodigoSaque, saque.IsNull() ? kSemCodigoSaque : FormatFloat("00", saque.AsFloat()));
    return;
  }
  const TField& causa = FRepDataSet->Fields(ixCausaafasthomolognet_Codigo);
  RepParam(trct::form::kCodigoSaque, causa.IsNull() ? std::string(kSemCodigoSaque) : causa.AsString());
}
