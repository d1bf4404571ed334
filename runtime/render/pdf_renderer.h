// The PDF renderer: the page model drawn as a PDF, one PDF page per model
// page, of the definition's page size, its texts laid out with pango in
// DejaVu Sans and written by the document writer of this folder (see
// pdf_document.h for the file, page_content.h for what each placed item
// becomes).
//
// Before drawing, fontconfig is asked whether DejaVu Sans is really
// installed (see font_check.h); a missing font, a failed drawing or a failed
// write raises Exception saying what went wrong.
#pragma once

#include <memory>
#include <string>

#include "runtime/engine/page_model.h"
#include "runtime/render/page_content.h"
#include "runtime/render/pdf_document.h"
#include "runtime/rtl/atomic_file.h"

namespace trct {

// Raises Exception when the renderer's font is not installed (see
// font_check.h); asks fontconfig once per process. The renderers check
// first too; a program can call this before a long print to fail early.
void RequirePdfFont();

// The document's bytes.
std::string RenderPdf(const PageModel& model);

// The room a text takes when the renderer draws it on one line, uncut: its
// logical width and height in millimetres. For checking that a layout's
// texts fit their boxes.
struct PdfTextExtent {
  double width = 0;
  double height = 0;
};
PdfTextExtent MeasurePdfText(const std::string& text, double points, bool bold);

// Writes the document to a file, replacing it whole: the file is written
// only once the document is complete, and a failed write leaves any
// previous file as it was and raises Exception naming the file.
void WritePdfFile(const PageModel& model, const std::string& path);

// A PDF file written page by page while a print runs (see pdf_document.h
// for `jobs`): the pages go to a temporary file beside the target, which
// Commit puts in place once the document is complete. A writer destroyed
// without Commit (the print failed) removes the temporary file and leaves
// any previous file as it was. `publication` says how a stop request bears
// on the commit (see atomic_file.h).
class PdfFileWriter {
 public:
  PdfFileWriter(const std::string& path, const PageDef& page, int jobs,
                AtomicFile::Publication publication = AtomicFile::Publication::WithTheRun);
  ~PdfFileWriter();
  PdfFileWriter(const PdfFileWriter&) = delete;
  PdfFileWriter& operator=(const PdfFileWriter&) = delete;

  void AddPage(Page page);
  void SetTitle(const std::string& title) { document_->SetTitle(title); }  // see PdfDocument
  void Commit();
  double DrawingSeconds() const { return document_->DrawingSeconds(); }

 private:
  class Sink;
  std::unique_ptr<Sink> sink_;
  std::unique_ptr<PdfDocument> document_;
};

}  // namespace trct
