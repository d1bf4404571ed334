// The PDF renderer (see pdf_renderer.h).
#include "runtime/render/pdf_renderer.h"

#include <atomic>

#include "host/sysutils.h"
#include "runtime/render/font_check.h"
#include "runtime/render/pdf_object_writer.h"
#include "runtime/render/text_shaper.h"
#include "runtime/rtl/atomic_file.h"

namespace trct {

// The bytes of a document on their way to an atomic file.
class PdfFileWriter::Sink : public PdfSink {
 public:
  Sink(const std::string& path, AtomicFile::Publication publication) : file_(path, publication) {}
  void Write(std::string_view bytes) override { file_.Write(bytes); }
  void Commit() { file_.Commit(); }

 private:
  AtomicFile file_;
};

// A failed check is repeated on the next call, in case the font was
// installed meanwhile.
void RequirePdfFont() {
  static std::atomic<bool> found{false};
  if (found.load(std::memory_order_acquire)) return;
  RequireFontFamily(kPdfFontFamily, kPdfFontPackage);
  found.store(true, std::memory_order_release);
}

std::string RenderPdf(const PageModel& model) {
  RequirePdfFont();
  PdfMemorySink sink;
  PdfDocument document(sink, model.page, 0);
  for (const Page& page : model.pages) document.AddPage(page);
  document.Finish();
  return sink.TakeBytes();
}

PdfTextExtent MeasurePdfText(const std::string& text, double points, bool bold) {
  RequirePdfFont();
  TextShaper shaper(kPdfFontFamily);
  const ShapedText& shaped = shaper.Shape(text, points, bold, 1e6);
  return PdfTextExtent{shaped.width / kPointsPerMm, shaped.height / kPointsPerMm};
}

void WritePdfFile(const PageModel& model, const std::string& path) {
  PdfFileWriter writer(path, model.page, 0);
  for (const Page& page : model.pages) writer.AddPage(page);
  writer.Commit();
}

PdfFileWriter::PdfFileWriter(const std::string& path, const PageDef& page, int jobs,
                             AtomicFile::Publication publication) {
  RequirePdfFont();
  sink_ = std::make_unique<Sink>(path, publication);
  document_ = std::make_unique<PdfDocument>(*sink_, page, jobs);
}

// The document goes first: its threads may still write to the sink.
PdfFileWriter::~PdfFileWriter() { document_.reset(); }

void PdfFileWriter::AddPage(Page page) { document_->AddPage(std::move(page)); }

void PdfFileWriter::Commit() {
  document_->Finish();
  sink_->Commit();
}

}  // namespace trct
