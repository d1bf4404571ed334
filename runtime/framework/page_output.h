// Where a print's pages go while the run prints them: one PDF, one PDF per
// contract in a folder, a text file, or nowhere (a print for its trace, log
// or messages only keeps no pages). An output that cannot be created fails
// in the constructor, before the print runs; nothing is put in place before
// Finish, which only a run that ended normally calls, and an output dropped
// without it leaves no file.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "runtime/definition/report_definition.h"
#include "runtime/engine/page_model.h"

namespace trct {

class PdfFileWriter;
class PdfSplitWriter;
class TextFileWriter;

struct PageOutputOptions {
  std::string pdf;    // a PDF file; empty: none
  std::string text;   // a text file; empty: none
  std::string split;  // a folder for one PDF per contract; empty: none
  int jobs = 1;       // threads that draw the PDF pages beside the run
};

class PageOutput {
 public:
  PageOutput(const PageOutputOptions& options, const PageDef& page);
  ~PageOutput();
  PageOutput(const PageOutput&) = delete;
  PageOutput& operator=(const PageOutput&) = delete;

  void AddPage(Page&& page);
  // The single PDF's document title (see PdfDocument); before Finish.
  void SetTitle(const std::string& title);
  void Finish();
  double DrawingSeconds() const;

  // Pages received, and the documents ("<company>-<contract>") they named.
  int Pages() const { return pages_; }
  const std::set<std::string>& Documents() const { return documents_; }

 private:
  std::unique_ptr<PdfSplitWriter> split_;
  std::unique_ptr<PdfFileWriter> pdf_;
  std::unique_ptr<TextFileWriter> text_;
  int pages_ = 0;
  std::set<std::string> documents_;
};

}  // namespace trct
