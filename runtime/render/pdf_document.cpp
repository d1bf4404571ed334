// The page-by-page PDF document (see pdf_document.h): pages drawn on the
// drawing threads of an ordered work queue and written in page order.
#include "runtime/render/pdf_document.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <string>
#include <vector>

#include "host/sysutils.h"
#include "runtime/render/font_check.h"
#include "runtime/render/ordered_work_queue.h"
#include "runtime/render/page_content.h"
#include "runtime/render/pdf_fonts.h"
#include "runtime/render/pdf_object_writer.h"
#include "runtime/render/text_shaper.h"
#include "runtime/rtl/utf8.h"

namespace trct {

namespace {

// The title as a PDF text string: UTF-16BE with its byte order mark, in
// hex, so that any character and no delimiter can break the dictionary.
std::string PdfTitle(const std::string& title) {
  if (title.empty()) return "(trct)";
  std::string hex = "<FEFF";
  const auto unit = [&hex](unsigned value) {
    static const char digits[] = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4) hex += digits[(value >> shift) & 0xF];
  };
  std::size_t pos = 0;
  while (pos < title.size()) {
    const char32_t c = NextUtf8(title, pos).value_or(U'\uFFFD');
    if (c < 0x10000) {
      unit(static_cast<unsigned>(c));
    } else {
      const auto v = static_cast<unsigned>(c - 0x10000);
      unit(0xD800 + (v >> 10));
      unit(0xDC00 + (v & 0x3FF));
    }
  }
  return hex + ">";
}

}  // namespace

class PdfDocument::Impl {
 public:
  ~Impl() {
    if (inlineShaper_ != nullptr) inlineShaper_->RecordGlyphsIn(nullptr);  // the set goes with the document
  }

  void SetTitle(const std::string& title) { title_ = title; }
  Impl(PdfSink& sink, const PageDef& page, int jobs, TextShaper* shaper)
      : page_(page), out_(sink, "1.6"), jobs_(jobs < 0 ? 0 : jobs) {
    catalog_ = out_.Reserve();
    pageTree_ = out_.Reserve();
    resources_ = out_.Reserve();
    info_ = out_.Reserve();
    mediaBox_ = "[ 0 0 " + PdfNumber(page.width * kPointsPerMm) + " " + PdfNumber(page.height * kPointsPerMm) + " ]";
    if (jobs_ == 0) {
      if (shaper == nullptr) {
        ownShaper_ = std::make_unique<TextShaper>(kPdfFontFamily);
        shaper = ownShaper_.get();
      }
      inlineShaper_ = shaper;
      inlineShaper_->RecordGlyphsIn(&fonts_.NewGlyphSet());
      return;
    }
    // A drawing thread shapes with its own shaper and composes each page in
    // a buffer of its own; the drawn pages are written in page order.
    drawingQueue_ = std::make_unique<DrawingQueue>(
        jobs_, static_cast<std::size_t>(2 * jobs_ + 2), "trct-pdf",
        [this] { return std::make_unique<DrawingThread>(fonts_); },
        [this](Page& drawn, DrawingThread& thread) {
          const auto start = std::chrono::steady_clock::now();
          std::string deflated = Draw(drawn, thread.shaper, thread.content);
          drawing_ += (std::chrono::steady_clock::now() - start).count();
          return deflated;
        },
        [this](std::string& deflated) { WritePage(deflated); });
  }

  void AddPage(Page page) {
    if (finished_) throw Exception("PDF: página depois do fim do documento.");
    if (jobs_ == 0) {
      if (error_) std::rethrow_exception(error_);
      const auto start = std::chrono::steady_clock::now();
      try {
        std::string content;
        WritePage(Draw(page, *inlineShaper_, content));
      } catch (...) {
        error_ = std::current_exception();
        throw;
      }
      drawing_ += (std::chrono::steady_clock::now() - start).count();
      return;
    }
    drawingQueue_->Submit(std::move(page));
  }

  void Finish() {
    if (finished_) return;
    finished_ = true;
    if (drawingQueue_) drawingQueue_->Finish();
    if (error_) std::rethrow_exception(error_);
    if (pageObjects_.empty()) WritePage(Deflate(""));
    WriteTrailerObjects();
  }

  double DrawingSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::duration(drawing_.load())).count();
  }

 private:
  // The page's content stream, compressed; `content` is room to reuse.
  std::string Draw(const Page& page, TextShaper& shaper, std::string& content) {
    content.clear();
    EncodePageContent(page, page_.width, page_.height, shaper, content);
    return Deflate(content);
  }

  void WritePage(const std::string& deflated) {
    const int content = out_.Reserve();
    const int page = out_.Reserve();
    out_.WriteDeflatedStream(content, "", deflated);
    out_.WriteObject(page, "<< /Type /Page /Parent " + std::to_string(pageTree_) + " 0 R /MediaBox " + mediaBox_ +
                               " /Resources " + std::to_string(resources_) + " 0 R /Contents " +
                               std::to_string(content) + " 0 R >>");
    pageObjects_.push_back(page);
  }

  void WriteTrailerObjects() {
    std::string resources = "<< /Font <<";
    for (const auto& [name, object] : fonts_.Write(out_))
      resources += " /" + name + " " + std::to_string(object) + " 0 R";
    out_.WriteObject(resources_, resources + " >> >>");
    std::string kids;
    kids.reserve(pageObjects_.size() * 10);
    for (const int page : pageObjects_) kids += " " + std::to_string(page) + " 0 R";
    out_.WriteObject(pageTree_,
                     "<< /Type /Pages /Kids [" + kids + " ] /Count " + std::to_string(pageObjects_.size()) + " >>");
    out_.WriteObject(catalog_, "<< /Type /Catalog /Pages " + std::to_string(pageTree_) + " 0 R >>");
    out_.WriteObject(info_, "<< /Title " + PdfTitle(title_) + " /Creator (trct) /Producer (trct) /CreationDate (" +
                                kPdfFixedDate + ") /ModDate (" + kPdfFixedDate + ") >>");
    out_.Finish(catalog_, info_);
  }

  PageDef page_;
  PdfObjectWriter out_;
  PdfFonts fonts_;
  int jobs_;
  std::string title_;
  int catalog_ = 0, pageTree_ = 0, resources_ = 0, info_ = 0;
  std::string mediaBox_;
  std::vector<int> pageObjects_;
  std::unique_ptr<TextShaper> ownShaper_;
  TextShaper* inlineShaper_ = nullptr;
  bool finished_ = false;
  std::exception_ptr error_;  // the inline path's first error, final
  std::atomic<std::chrono::steady_clock::rep> drawing_{0};

  struct DrawingThread {
    explicit DrawingThread(PdfFonts& fonts) : shaper(kPdfFontFamily) { shaper.RecordGlyphsIn(&fonts.NewGlyphSet()); }
    TextShaper shaper;
    std::string content;  // the page's content stream, room reused from page to page
  };
  using DrawingQueue = OrderedWorkQueue<Page, std::string, DrawingThread>;
  std::unique_ptr<DrawingQueue> drawingQueue_;  // last: its threads use everything above
};

PdfDocument::PdfDocument(PdfSink& sink, const PageDef& page, int jobs, TextShaper* shaper)
    : impl_(std::make_unique<Impl>(sink, page, jobs, shaper)) {}
void PdfDocument::SetTitle(const std::string& title) { impl_->SetTitle(title); }
PdfDocument::~PdfDocument() = default;
void PdfDocument::AddPage(Page page) { impl_->AddPage(std::move(page)); }
void PdfDocument::Finish() { impl_->Finish(); }
double PdfDocument::DrawingSeconds() const { return impl_->DrawingSeconds(); }

}  // namespace trct
