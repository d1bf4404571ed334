// The page-by-page PDF document (see pdf_document.h): a queue of pages, the
// drawing threads, and the in-order writer of the drawn pages.
#include "runtime/render/pdf_document.h"

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/sysutils.h"
#include "runtime/render/font_check.h"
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
  void SetTitle(const std::string& title) { title_ = title; }
  Impl(PdfSink& sink, const PageDef& page, int jobs)
      : page_(page), out_(sink, "1.6"), jobs_(jobs < 0 ? 0 : jobs) {
    catalog_ = out_.Reserve();
    pageTree_ = out_.Reserve();
    resources_ = out_.Reserve();
    info_ = out_.Reserve();
    mediaBox_ = "[ 0 0 " + PdfNumber(page.width * kPointsPerMm) + " " + PdfNumber(page.height * kPointsPerMm) + " ]";
    if (jobs_ == 0) {
      inlineShaper_ = std::make_unique<TextShaper>(kPdfFontFamily, fonts_);
      return;
    }
    capacity_ = 2 * jobs_ + 2;
    for (int i = 0; i < jobs_; ++i) workers_.emplace_back([this] { Work(); });
  }

  ~Impl() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      abandoned_ = true;
    }
    workAvailable_.notify_all();
    for (std::thread& worker : workers_) worker.join();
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
    std::unique_lock<std::mutex> lock(mutex_);
    progress_.wait(lock, [this] { return error_ || submitted_ - written_ < capacity_; });
    if (error_) std::rethrow_exception(error_);
    queue_.emplace_back(submitted_++, std::move(page));
    lock.unlock();
    workAvailable_.notify_one();
  }

  void Finish() {
    if (finished_) return;
    finished_ = true;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      closing_ = true;
      workAvailable_.notify_all();
      progress_.wait(lock, [this] { return error_ || written_ == submitted_; });
    }
    workAvailable_.notify_all();
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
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

  // A drawing thread: takes the next page, draws and compresses it, and
  // writes every drawn page that is next in order.
  void Work() {
    pthread_setname_np(pthread_self(), "trct-pdf");  // tells the drawing threads apart in a profile
    try {
      TextShaper shaper(kPdfFontFamily, fonts_);
      std::string content;
      for (;;) {
        std::pair<long, Page> work;
        {
          std::unique_lock<std::mutex> lock(mutex_);
          workAvailable_.wait(lock, [this] { return abandoned_ || error_ || closing_ || !queue_.empty(); });
          if (abandoned_ || error_ || queue_.empty()) return;
          work = std::move(queue_.front());
          queue_.pop_front();
        }
        const auto start = std::chrono::steady_clock::now();
        std::string deflated = Draw(work.second, shaper, content);
        work.second = Page{};
        const std::lock_guard<std::mutex> lock(mutex_);
        if (error_) return;  // another thread failed: nothing more is written
        drawn_.emplace(work.first, std::move(deflated));
        WriteDrawnPagesInOrder();
        progress_.notify_all();
        drawing_ += (std::chrono::steady_clock::now() - start).count();
        if (error_) return;
      }
    } catch (...) {
      const std::lock_guard<std::mutex> lock(mutex_);
      if (!error_) error_ = std::current_exception();
      progress_.notify_all();
      workAvailable_.notify_all();
    }
  }

  // Writes every drawn page that is next in order, under the lock. A write
  // that fails is recorded before the lock is let go, so no other thread
  // writes after it (the failed page included).
  void WriteDrawnPagesInOrder() {
    try {
      for (auto next = drawn_.find(written_); next != drawn_.end(); next = drawn_.find(written_)) {
        WritePage(next->second);
        drawn_.erase(next);
        ++written_;
      }
    } catch (...) {
      error_ = std::current_exception();
      workAvailable_.notify_all();
    }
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
    const std::vector<int> fonts = fonts_.Write(out_);
    std::string resources = "<< /Font <<";
    for (std::size_t i = 0; i < fonts.size(); ++i) {
      resources += " /" + PdfFonts::ResourceName(static_cast<int>(i)) + " " + std::to_string(fonts[i]) + " 0 R";
    }
    out_.WriteObject(resources_, resources + " >> >>");
    std::string kids;
    kids.reserve(pageObjects_.size() * 10);
    for (const int page : pageObjects_) kids += " " + std::to_string(page) + " 0 R";
    out_.WriteObject(pageTree_, "<< /Type /Pages /Kids [" + kids + " ] /Count " +
                                    std::to_string(pageObjects_.size()) + " >>");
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
  std::unique_ptr<TextShaper> inlineShaper_;
  bool finished_ = false;

  std::mutex mutex_;
  std::condition_variable workAvailable_;
  std::condition_variable progress_;
  std::deque<std::pair<long, Page>> queue_;
  std::map<long, std::string> drawn_;
  long submitted_ = 0;
  long written_ = 0;
  long capacity_ = 0;
  bool closing_ = false;
  bool abandoned_ = false;
  std::exception_ptr error_;
  std::atomic<std::chrono::steady_clock::rep> drawing_{0};
  std::vector<std::thread> workers_;
};

PdfDocument::PdfDocument(PdfSink& sink, const PageDef& page, int jobs)
    : impl_(std::make_unique<Impl>(sink, page, jobs)) {}
void PdfDocument::SetTitle(const std::string& title) { impl_->SetTitle(title); }
PdfDocument::~PdfDocument() = default;
void PdfDocument::AddPage(Page page) { impl_->AddPage(std::move(page)); }
void PdfDocument::Finish() { impl_->Finish(); }
double PdfDocument::DrawingSeconds() const { return impl_->DrawingSeconds(); }

}  // namespace trct
