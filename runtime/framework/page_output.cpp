/*
 * Passes the pages of a print to at most one writer, chosen at construction, and counts them
 * whether or not there is one.
 */
#include "runtime/framework/page_output.h"

#include "runtime/render/pdf_renderer.h"
#include "runtime/render/pdf_split_writer.h"
#include "runtime/render/text_renderer.h"

namespace trct {

PageOutput::PageOutput(const PageOutputOptions& options, const PageDef& page) {
  // When several outputs are set, the folder wins over the single PDF and the PDF over the text
  // file.
  if (!options.split.empty())
    split_ = std::make_unique<PdfSplitWriter>(options.split, page, options.jobs);
  else if (!options.pdf.empty())
    pdf_ = std::make_unique<PdfFileWriter>(options.pdf, page, options.jobs);
  else if (!options.text.empty())
    text_ = std::make_unique<TextFileWriter>(options.text, page);
}

PageOutput::~PageOutput() = default;

void PageOutput::AddPage(Page&& page) {
  ++pages_;
  // Has to be read before the page is moved into a writer below.
  if (!page.document.empty()) documents_.insert(page.document);
  if (split_)
    split_->AddPage(std::move(page));
  else if (pdf_)
    pdf_->AddPage(std::move(page));
  else if (text_)
    text_->AddPage(page);
}

void PageOutput::SetTitle(const std::string& title) {
  // The title has no effect on split PDFs or on a text file.
  if (pdf_) pdf_->SetTitle(title);
}

void PageOutput::Finish() {
  if (split_) split_->Finish();
  if (pdf_) pdf_->Commit();
  if (text_) text_->Commit();
}

double PageOutput::DrawingSeconds() const {
  if (split_) return split_->DrawingSeconds();
  return pdf_ ? pdf_->DrawingSeconds() : 0;
}

}  // namespace trct
