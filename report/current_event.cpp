// The current event: the seven fields through which the line-item rules
// read the event being stored, bound either to the termination events or
// to the due-vacation receipt events. The binding stays until the next one.
#include "report/velhrORTermoRescisaoCtroTrabSimul.h"

void TvelhrORTermoRescisaoCtroTrabSimul::VincularEventoAtual(TDataSet& fonte, bool recibosFerias) {
  if (recibosFerias) {
    FldValorEvento = &fonte.Fields(ixFeriasEventoVencVALOREVENTO);
    FldCodigoEvento = &fonte.Fields(ixFeriasEventoVencCODIGOEVENTO);
    FldDescrEvento = &fonte.Fields(ixFeriasEventoVencDESCREVENTO);
    FldReferEvento = &fonte.Fields(ixFeriasEventoVencREFEREVENTO);
    FldBaseEvento = &fonte.Fields(ixFeriasEventoVencBASEEVENTO);
    FldTipoEvento = &fonte.Fields(ixFeriasEventoVencTIPOEVENTO);
    FldEventoRefer = &fonte.Fields(ixFeriasEventoVencEVENTOREFER);
    return;
  }
  FldValorEvento = &fonte.Fields(ixRescisaoEventoVALOREVENTO);
  FldCodigoEvento = &fonte.Fields(ixRescisaoEventoCodigoEvento);
  FldDescrEvento = &fonte.Fields(ixRescisaoEventoDescrEvento);
  FldReferEvento = &fonte.Fields(ixRescisaoEventoReferEvento);
  FldBaseEvento = &fonte.Fields(ixRescisaoEventoBaseEvento);
  FldTipoEvento = &fonte.Fields(ixRescisaoEventoTipoEvento);
  FldEventoRefer = &fonte.Fields(ixRescisaoEventoEventorefer);
}
