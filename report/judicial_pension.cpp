// The judicial pension (child support) of the form: fields 28 (on the
// termination) and 29 (on the FGTS withdrawal).
//
// The form shows the payroll library's percentage for the contract; when
// there is none, or when the termination movement itself deducts a judicial
// pension, it shows the amount of the contract's judicial-pension events
// instead.
#include <cmath>

#include "host/sysutils.h"
#include "host/velhrsfuncoes.h"
#include "host/velutil.h"
#include "report/form_template.h"
#include "report/velhrORTermoRescisaoCtroTrabSimul.h"

namespace {

// Structure codes of the judicial-pension events.
const std::vector<std::string> kEstruturasPensao = {"97.02.01", "97.02.03", "97.02.05", "97.02.06"};

const char* const kConsultaPensaoMovimento =
    "Select 1 from rescisaomovim RM Join Evento E on Rm.CodigoEvento = E.CodigoEvento where RM.codigoempresa = "
    ":pCodigoEmpresa and RM.CodigoFuncContr = :pCodigoFuncContr and RM.Complementar = :pComplementar and "
    "E.CodigoEstrut in ('97.02.01', '97.02.03', '97.02.05','97.02.06')";

int64_t Centavos(double valor) { return std::llround(valor * 100.0); }

}  // namespace

bool TvelhrORTermoRescisaoCtroTrabSimul::TemPensaoJudicialMovimento() {
  TCursor movimento = ExecutarSQL(kConsultaPensaoMovimento,
                                  {Variant(EmpresaAtual()), Variant(ContratoAtual()), Variant(ComplementarAtual())},
                                  true, false, -1, "", nullptr, true);
  const bool tem = !movimento->IsEmpty();
  DestruirSQL(movimento);
  return tem;
}

void TvelhrORTermoRescisaoCtroTrabSimul::CalcularPensaoJudicial() {
  const TDateTime dataRescisao = FRepDataSet->Fields(ixDataResc).AsDateTime();
  double percentual = 0;
  if (!TemPensaoJudicialMovimento()) {
    percentual = PegarPensaoJudicialPercentual(EmpresaAtual(), ContratoAtual(), dataRescisao, false);
  }
  if (percentual != 0) {
    RepParam(trct::form::kPensaoJudicial, FormatFloat("#0.00", percentual) + "%");
  } else {
    RepParam(trct::form::kPensaoJudicial, FormatFloat("#,##0.00", TotalEventosPensao()));
  }
  RepParam(trct::form::kPensaoJudicialFgts,
           FormatFloat("#0.00", PegarPensaoJudicialPercentual(EmpresaAtual(), ContratoAtual(), dataRescisao, true)));
}

// The sum of the contract's judicial-pension termination events, in whole
// cents; an event without a value counts as zero. On a blank form the event
// cursor is not narrowed to the contract, so the sum narrows it for itself
// and leaves it whole again.
double TvelhrORTermoRescisaoCtroTrabSimul::TotalEventosPensao() {
  TvelClientDataSet& eventos = CDS(*curRescisaoEvento);
  if (FEmBranco) {
    const std::vector<Variant> chave = {Variant(EmpresaAtual()), Variant(ContratoAtual()),
                                        Variant(ComplementarAtual())};
    eventos.SetRange(chave, chave);
    FCodigosEventosLidos = false;
  }
  int64_t total = 0;
  for (eventos.First(); !eventos.Eof(); eventos.Next()) {
    if (InStrArray(eventos.Fields(ixRescisaoEventoCodigoEstrut).AsString(), kEstruturasPensao)) {
      const TField& valor = eventos.Fields(ixRescisaoEventoVALOREVENTO);
      if (!valor.IsNull()) total += Centavos(valor.AsFloat());
    }
  }
  if (FEmBranco) {
    eventos.CancelRange();
    FCodigosEventosLidos = false;
  }
  return static_cast<double>(total) / 100.0;
}
