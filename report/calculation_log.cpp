// The calculation log: the two line writers the line-item builder and the
// item tables call.
//
// While a group is built, every event stored in it is logged with its own
// value and the sign it has for the item; the item's heading comes before
// its first logged event (the builder sets FUltimaRubrica to 0 when it
// starts a group). While the tables print, every entry written to the form
// gets a total line with the entry's number, so the events added into one
// printed line and that line's total carry the same number. Events and
// amounts of 0 leave no trace; without the log nothing is written.
#include "report/log_format.h"
#include "report/velhrORTermoRescisaoCtroTrabSimul.h"

void TvelhrORTermoRescisaoCtroTrabSimul::GravarLogEvento(int item, int indice, int sinal) {
  if (!FGerarLog) return;
  const double valor = FldValorEvento->AsFloat();
  if (valor == 0) return;
  if (FUltimaRubrica <= 0) {
    FArquivoLog->Add("");
    FArquivoLog->Add(
        trct::registro::LinhaCampo(item, curEventoHomolog->Fields(ixEventoHomologDESCREVENTOHOMOLOGNET).AsString()));
    FUltimaRubrica = item;
  }
  FArquivoLog->Add(
      trct::registro::LinhaEvento(indice + 1, FldCodigoEvento->AsInteger(), FldDescrEvento->AsString(), valor * sinal));
}

void TvelhrORTermoRescisaoCtroTrabSimul::GravarLogTotal(int numero, double valor) {
  if (!FGerarLog || valor == 0) return;
  FArquivoLog->Add(trct::registro::LinhaTotal(numero, valor));
}
