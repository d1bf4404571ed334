// Line items: the words of the TRCT items.
//
// Two texts per entry. The description is chosen while an item's group is
// built: it is the name under which an event is stored, and since entries of
// equal description add up, it decides which events share a line (overtime
// by percentage, due vacation by acquisition period, the social-security and
// income-tax deductions by the salary or the 13th salary they fall on). The
// printed text is made when the item tables write an entry: the item number
// (with the line number when the item has several lines), then the item's
// wording with the entry's quantity (days of the salary balance, overtime
// hours, twelfths of the 13th salary) and its description.
//
// The twelfths of a due acquisition period follow the union's vacation rule
// and the contract type; their two small cursors are opened by the first
// period described in a run and queried again for every later one.
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "host/params.h"
#include "host/sysutils.h"
#include "host/velhrsfuncoes.h"
#include "host/velutil.h"
#include "host/velutildb.h"
#include "report/velhrORTermoRescisaoCtroTrabSimul.h"
#include "report/vocabulario.h"

namespace {

// Items whose zero entries still print their wording: the salary balance
// (its days and absences) and the fixed sub-lines of items 112 and 114.
const std::vector<int32_t> kItensComTextoSemValor = {trct::item::kSaldoSalario, trct::item::kPrevidenciaSocial,
                                                     trct::item::kIrrf};

// Structures of the social-security deductions on the 13th salary.
const std::vector<std::string> kEstruturasPrevidencia13 = {"98.02.04", "98.02.05", "98.02.06", "98.02.08"};
const char* const kEstruturaIrrf13 = "98.03.03";
const char* const kEstruturaIrrfParticipacao = "98.03.06";

const char* const kSobre13Salario = "S/13º Salário";
const char* const kSobreParticipacaoLucros = "S/Participação nos Lucros";

// EVENTOREFER: the kind of an event's quantity.
const char* const kReferenciaHoras = "1";
const char* const kReferenciaPercentual = "3";
const char* const kReferenciaDias = "4";

const char* const kPadraoHoras = "%h:%mm";
const char* const kPadraoHorasLongo = "%hhh:%mm";
const char* const kPadraoPercentual = "###,##0.00%";
const char* const kPadraoDias = "###,##0.00";

const char* const kParamHorasCentesimais = "pImprHoraCentes";
const char* const kParamReferencia95e115 = "pListarReferenciaEventos95And115";

const char* const kConsultaSindicato = "Sindicato02";
const char* const kConsultaTipoContrato = "TipoContrato03";

const char* const kSaldoSalarioEmBranco = "Saldo de ___/dias Salário (líquido de  ___/faltas acrescidas do DSR)";

std::string Numero(double valor) { return FloatToStrBr(valor); }

// Hours are printed in hundredths of an hour when the report asks for it.
bool HorasCentesimais(TvelpqPowerParam& params) {
  TvelpqParamItem* centesimais = params.ParamUnCheck(kParamHorasCentesimais);
  return centesimais != nullptr && centesimais->GetAsString() == "1";
}

// A quantity in minutes as an hours text: whole minutes, halves to the even
// neighbour.
std::string Horas(double minutos, const char* padrao, TvelpqPowerParam& params) {
  const double inteiros = std::nearbyint(minutos);
  if (!(inteiros >= std::numeric_limits<int32_t>::min() && inteiros <= std::numeric_limits<int32_t>::max())) {
    throw Exception("Quantidade de minutos " + FloatToStrBr(minutos) + " fora do intervalo das horas.");
  }
  return ConverteMinutoEmHoraStr(static_cast<int32_t>(inteiros), false, padrao, HorasCentesimais(params));
}

// The days of the salary balance; the days worked when they are not a number.
std::string DiasSaldoSalario(const TDataSet& contrato, int ixSaldo, int ixTrabalhados) {
  try {
    return Numero(contrato.Fields(ixSaldo).AsFloat());
  } catch (const Exception&) {
    return Numero(contrato.Fields(ixTrabalhados).AsFloat());
  }
}

TCursor ConsultarArmazenada(const char* consulta, const std::vector<Variant>& valores) {
  return ExecutarSQL(consulta, valores, true, false, -1, "", nullptr, true);
}

// The cursor of a stored query with these values: opened the first time,
// queried again afterwards.
void AbrirOuAtualizar(TCursor& cursor, const char* consulta, const std::vector<Variant>& valores) {
  if (cursor) {
    RefreshSQL(*cursor, valores, true);
  } else {
    cursor = ConsultarArmazenada(consulta, valores);
  }
}

}  // namespace

std::string TvelhrORTermoRescisaoCtroTrabSimul::DescricaoRubrica(int item) {
  if (FEmBranco) return "";
  const TDataSet& evento = *curRescisaoEvento;
  switch (item) {
    case trct::item::kHorasExtras:
      return evento.Fields(ixRescisaoEventoVALORCALCULO).AsString() + "%";
    case trct::item::k13SalarioExercicio:
    case trct::item::k67:
      return FSepararEv64_66_67 ? FldDescrEvento->AsString() : "";
    case trct::item::kFeriasProporcionais:
      return FRepDataSet->Fields(ixAvosFeriasProp).AsString() + "/12 avos";
    case trct::item::kFeriasVencidas: {
      // One line per acquisition period of the vacation receipt the cursor
      // stands on (and per kind of event, when they are shown separately).
      std::string texto = FSepararEv64_66_67 ? FldDescrEvento->AsString() + " " : "";
      const std::vector<Variant> periodo = {
          Variant(EmpresaAtual()), Variant(ContratoAtual()),
          Variant(curFeriasEventoVenc->Fields(ixFeriasEventoVencDATAINICIAL).AsDateTime())};
      if (!CDS(*curPeriodoAquis).FindKey(periodo)) return texto;
      const TDataSet& aquisitivo = *curPeriodoAquis;
      texto += "Per. Aquis. " + aquisitivo.Fields(ixPeriodoAquisDataInicial).AsString() + " à " +
               aquisitivo.Fields(ixPeriodoAquisDataFinal).AsString() + " " + Numero(AvosFeriasPeriodo()) + "/12";
      return texto;
    }
    case trct::item::kAvisoPrevioIndenizado:
      return Numero(FRepDataSet->Fields(ixDiasAvInden).AsFloat()) + " dias";
    case trct::item::kOutrasVerbas:
    case trct::item::kOutrasDeducoes: {
      const std::string descricao = FldDescrEvento->AsString();
      const std::string listar = FRep->GetParams().Param(kParamReferencia95e115).GetAsString();
      if (StrToIntDef(listar, 0) != 1) return descricao;
      const std::string tipo = evento.Fields(ixRescisaoEventoEventorefer).AsString();
      const double quantidade = evento.Fields(ixRescisaoEventoReferEvento).AsFloat();
      if (tipo == kReferenciaHoras)
        return Horas(quantidade, kPadraoHorasLongo, FRep->GetParams()) + " Hs - " + descricao;
      if (tipo == kReferenciaPercentual) return FormatFloat(kPadraoPercentual, quantidade) + " - " + descricao;
      if (tipo == kReferenciaDias) return FormatFloat(kPadraoDias, quantidade) + " Dias - " + descricao;
      return descricao;
    }
    case trct::item::kPrevidenciaSocial: {
      const std::string estrutura = evento.Fields(ixRescisaoEventoCodigoEstrut).AsString();
      return InStrArray(estrutura, kEstruturasPrevidencia13) ? kSobre13Salario : "";
    }
    case trct::item::kIrrf: {
      const std::string estrutura = evento.Fields(ixRescisaoEventoCodigoEstrut).AsString();
      if (estrutura == kEstruturaIrrf13) return kSobre13Salario;
      if (estrutura == kEstruturaIrrfParticipacao) return kSobreParticipacaoLucros;
      return "";
    }
    default:
      return "";
  }
}

double TvelhrORTermoRescisaoCtroTrabSimul::AvosFeriasPeriodo() {
  const TDataSet& contrato = *FRepDataSet;
  AbrirOuAtualizar(curSindicato, kConsultaSindicato,
                   {Variant::FromDateTime(contrato.Fields(ixDataResc).AsDateTime()),
                    Variant(contrato.Fields(ixCodigoSind).AsInteger())});
  AbrirOuAtualizar(curTipoContrato, kConsultaTipoContrato, {Variant(contrato.Fields(ixCodigoTipoContr).AsInteger())});
  // Without the union's vacation rule or the contract type the period earns
  // no twelfths.
  if (curSindicato->IsEmpty() || curTipoContrato->IsEmpty()) return 0;

  const TDataSet& periodo = *curPeriodoAquis;
  const int32_t avos = CalcularAvosFerias(
      periodo.Fields(ixPeriodoAquisDataInicial).AsDateTime(), periodo.Fields(ixPeriodoAquisDataFinal).AsDateTime(),
      curSindicato->FieldByName("ContrPerAquis").AsInteger(), curSindicato->FieldByName("DiasAvoFerias").AsInteger(),
      EmpresaAtual(), ContratoAtual(), curTipoContrato->FieldByName("ProporcCalculoFeriasDia").AsString() == "1",
      periodo.Fields(ixPeriodoAquisDiasFaltas).AsInteger(), periodo.Fields(ixPeriodoAquisDiasServMilit).AsInteger(),
      true, 0);
  return static_cast<double>(avos);
}

std::string TvelhrORTermoRescisaoCtroTrabSimul::TextoLinhaRubrica(const TRubricaItem& rubrica, int posicao) {
  const int item = rubrica.Codigo;
  const TRubricaLinha& linha = rubrica.Itens.at(static_cast<std::size_t>(posicao));
  std::string prefixo = std::to_string(item);
  if (rubrica.Count() > 1) prefixo += "." + std::to_string(posicao + 1);
  prefixo += " ";

  if (linha.Valor == 0 && !InIntArray(item, kItensComTextoSemValor)) return prefixo + rubrica.Descricao;

  switch (item) {
    case trct::item::kSaldoSalario:
      if (FEmBranco) return prefixo + kSaldoSalarioEmBranco;
      return prefixo + "Saldo de " + DiasSaldoSalario(*FRepDataSet, ixDiasSaldoSalario, ixDiasTrab) +
             "/dias Salário (líquido de " + Numero(FFaltas) + "/faltas acrescidas do DSR)";
    case trct::item::kInsalubridade:
      return prefixo + "Adic. de Insalubridade " + FPercentualIsalubridade;
    case trct::item::kPericulosidade:
      return prefixo + "Adic. de Periculosidade " + FPercentualPericulosidade;
    case trct::item::kAdicionalNoturno:
      if (rubrica.TipoReferencia == trct::evento::kReferenciaPercentual) {
        return prefixo + "Adicional Noturno " + Numero(linha.Referencia) + "% " + linha.Descricao;
      }
      return prefixo + "Adicional Noturno " + Horas(linha.Referencia, kPadraoHoras, FRep->GetParams()) + " horas " +
             linha.Descricao;
    case trct::item::kHorasExtras:
      return prefixo + "Horas-Extras " + Horas(linha.Referencia, kPadraoHoras, FRep->GetParams()) + " horas " +
             linha.Descricao;
    case trct::item::k13SalarioProporcional: {
      const TDataSet& contrato = *FRepDataSet;
      const int32_t licenca =
          AvosLicMatDedGPS(EmpresaAtual(), ContratoAtual(), contrato.Fields(ixDataResc).AsDateTime());
      return prefixo + "13º Salário Proporcional " + Numero(linha.Referencia + licenca) + "/12 avos " + linha.Descricao;
    }
    default:
      return prefixo + rubrica.Descricao + (linha.Descricao.empty() ? "" : " - " + linha.Descricao);
  }
}
