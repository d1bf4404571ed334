// The report object of the command-line host: one report definition being
// printed. It owns the parameters (user parameters and report variables),
// the main dataset (one row per selected contract), the page engine that
// fills the page model, and the frame that receives the run's messages.
//
// Use: construct it from a definition, set parameters, OpenDataSet(), hand
// Handle() to the plug-in's Imprimir; afterwards take the pages and the
// messages. The object registers itself as a live report for its lifetime.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "host/report.h"
#include "host/velutildb.h"
#include "runtime/data/row_slice_database.h"
#include "runtime/definition/report_definition.h"
#include "runtime/engine/page_engine.h"
#include "runtime/framework/message_list_frame.h"
#include "runtime/modules/term_contract.h"
#include "runtime/params/param_collection.h"
#include "runtime/render/pdf_text_measurer.h"

namespace trct {

class ReportObject final : public TvelrwReport, public TermContract {
 public:
  explicit ReportObject(ReportDefinition definition);
  ~ReportObject() override;

  int32_t Handle() const { return handle_; }
  const ReportDefinition& Definition() const { return definition_; }
  ParamCollection& Params() { return *params_; }
  const MessageListFrame& Messages() const { return frame_; }
  const PageEngine& Engine() const { return engine_; }
  PageEngine& Engine() { return engine_; }
  PageModel TakePages() { return engine_.TakeModel(); }
  // Hands each document's pages to `sink` as the document is finished
  // instead of keeping them (see PageEngine); FinishPages hands on the last
  // ones after the run. Each page names its document, streamed or not:
  // "<company>-<contract>" of the dataset's row when the page opened, so
  // that a contract's forms and the modules printed for it (its statement)
  // are one document, numbered "Página N de M" on their own. The
  // definition's running head, if any, heads its continuation pages.
  void StreamPages(PageSink sink);
  void FinishPages() { engine_.FlushPages(); }

  // Runs the definition's main query with the selection of the current
  // parameters (the filters of the definition, built by the inclusion
  // filter) and checks that every column the sections show is there.
  // With a slice, the dataset holds only those rows of the list, in its
  // order (one process's part of a print shared among processes).
  void OpenDataSet(std::optional<RowSlice> slice = std::nullopt);

  TvelpqPowerParam& GetParams() override { return *params_; }
  TvelClientDataSet& DataSet() override;
  TvelFraListaMensagem& FraListaMensagem() override { return frame_; }
  void MsgConfigurar(const std::vector<std::string>& titulos) override;
  void SetCSLIsPageEnd(bool value) override;
  bool CanPrintSection(const std::vector<int>& secoes) override;
  void PrintSection(int numero) override;
  void EndOfPage() override;
  void ObjProperty(const std::string& objeto, const std::string& propriedade, const Variant& valor) override;
  bool ShowProgress(int posicao, int total) override;
  // The statement module of a contract comes after the terms its TRCT is
  // signed with (see PrintTerminationTerms).
  void PrintModule(TvelDMReport& modulo) override;

  // The contract the dataset is on, as the terms read it.
  std::string VariableText(const std::string& name) const override;
  std::string ColumnText(const std::string& column, const std::string& format) const override;
  std::optional<TDateTime> ColumnDate(const std::string& column) const override;
  std::optional<int64_t> ColumnInteger(const std::string& column) const override;

 private:
  const SectionDef& Section(int numero) const;
  ObjectDef& Object(const std::string& nome);
  std::string SelectionFilter();
  std::string ObjectText(const ObjectDef& object) const;
  std::string CurrentDocument() const;
  const TField* CurrentField(const std::string& column) const;
  void CheckShownColumns() const;
  void TraceSection(int numero) const;

  ReportDefinition definition_;  // a copy: printable-object properties change it
  std::unique_ptr<ParamCollection> params_;
  std::unique_ptr<RowSliceDatabase> slicing_;  // what a sliced dataset reads through
  TCursor dataset_;
  // Texts are fitted with the PDF's metrics whatever the output, so that
  // the text output shows what the PDF shows.
  PdfTextMeasurer measurer_;
  PageEngine engine_;
  MessageListFrame frame_;
  int32_t handle_ = 0;
};

}  // namespace trct
