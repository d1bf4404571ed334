// The report object: a report definition being printed, with its
// parameters, its main dataset (one row per selected contract), its page
// engine and its message-list frame.
//
// Sections are printed by number with the current values of the report
// variables. A caller that wants to keep a group of sections together asks
// CanPrintSection first and, when it answers false, ends the page itself.
#pragma once

#include <string>
#include <vector>

#include "host/api.h"
#include "host/dataset.h"
#include "host/messages.h"
#include "host/modules.h"
#include "host/params.h"
#include "host/variant.h"

class TRCT_HOST_API TvelrwReport : public TvelpqPowerQuery {
 public:
  ~TvelrwReport() override;

  // The report's main dataset, open and standing on its first row.
  virtual TvelClientDataSet& DataSet() = 0;
  virtual TvelFraListaMensagem& FraListaMensagem() = 0;

  // Prepares the report's message list with its column titles.
  virtual void MsgConfigurar(const std::vector<std::string>& titulos) = 0;
  // Marks the end of a page after a pass: the next section starts a new page.
  virtual void SetCSLIsPageEnd(bool value) = 0;
  // True when the listed sections, given as pairs (section number, 1), still
  // fit on the current page together.
  virtual bool CanPrintSection(const std::vector<int>& secoes) = 0;

  // The operations behind the plug-in base class's Rep... calls.
  virtual void PrintSection(int numero) = 0;
  virtual void EndOfPage() = 0;
  virtual void ObjProperty(const std::string& objeto, const std::string& propriedade, const Variant& valor) = 0;
  // Shows progress; true when the user asked the run to stop.
  virtual bool ShowProgress(int posicao, int total) = 0;
  // Prints a module's own report into this report's output.
  virtual void PrintModule(TvelDMReport& modulo) = 0;
};
