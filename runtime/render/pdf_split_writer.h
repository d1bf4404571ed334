// A print split into one PDF file per document (per contract: see
// Page::document), written while the print runs.
//
// Pages of the same document arrive one after the other; when a page of
// another document comes, the finished document goes to one of `jobs`
// threads, which draws it (with a shaper the thread keeps from one file to
// the next) into memory; one of a few more threads then writes it as
// DIR/trct-<document>.pdf (pages without a document: DIR/trct.pdf), each
// file replaced only by a complete new one (see atomic_file.h), so that the
// drawing does not wait while a file is synced to the disk. A document that comes back after another gets a
// numbered name ("trct-1-1001-2.pdf"), so that nothing printed is lost.
// The folder is created when missing. A file that cannot be written raises
// Exception from the next AddPage or from Finish; files already written
// stay.
#pragma once

#include <memory>
#include <string>

#include "runtime/definition/report_definition.h"
#include "runtime/engine/page_model.h"

namespace trct {

class PdfSplitWriter {
 public:
  PdfSplitWriter(const std::string& directory, const PageDef& page, int jobs);
  ~PdfSplitWriter();
  PdfSplitWriter(const PdfSplitWriter&) = delete;
  PdfSplitWriter& operator=(const PdfSplitWriter&) = delete;

  void AddPage(Page page);
  // Writes the last document and waits for every file.
  void Finish();
  // Time spent drawing and writing the files, summed over the threads.
  double DrawingSeconds() const;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace trct
