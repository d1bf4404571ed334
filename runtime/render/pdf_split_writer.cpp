// One PDF file per document (see pdf_split_writer.h).
#include "runtime/render/pdf_split_writer.h"

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "host/sysutils.h"
#include "runtime/render/font_check.h"
#include "runtime/render/ordered_work_queue.h"
#include "runtime/render/pdf_renderer.h"
#include "runtime/render/text_shaper.h"
#include "runtime/rtl/atomic_file.h"

namespace trct {

namespace {

struct Document {
  std::string path;
  std::vector<Page> pages;
};

// A document name as a file name: letters, digits and '-' only.
std::string FileStem(const std::string& document) {
  std::string stem = "trct";
  if (document.empty()) return stem;
  stem += '-';
  for (const char c : document) {
    const bool plain = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-';
    stem += plain ? c : '_';
  }
  return stem;
}

}  // namespace

class PdfSplitWriter::Impl {
 public:
  Impl(const std::string& directory, const PageDef& page, int jobs) : directory_(directory), page_(page) {
    RequirePdfFont();
    std::error_code error;
    std::filesystem::create_directories(directory_, error);
    if (error || !std::filesystem::is_directory(directory_)) {
      throw Exception("Não foi possível criar a pasta \"" + directory + "\": " + error.message() + ".");
    }
    RequireNewFilesIn(directory);  // a folder that cannot be written fails now, not after the run
    // Each contract's file is drawn and written on one of the threads; the
    // drawing time is added up in contract order.
    const int threads = jobs < 1 ? 1 : jobs;
    files_ = std::make_unique<FileQueue>(
        threads, static_cast<std::size_t>(3 * threads), "trct-split", [] { return std::make_unique<SplitThread>(); },
        [this](Document& document, SplitThread& thread) { return Write(document, thread.shaper); },
        [this](double& seconds) { drawing_ += seconds; });
  }

  void AddPage(Page page) {
    if (!current_.pages.empty() && page.document != currentName_) Submit();
    if (current_.pages.empty()) Start(page.document);
    current_.pages.push_back(std::move(page));
  }

  void Finish() {
    if (!current_.pages.empty()) Submit();
    files_->Finish();
  }

  double DrawingSeconds() const { return drawing_; }

 private:
  void Start(const std::string& document) {
    currentName_ = document;
    const std::string stem = FileStem(document);
    const int seen = ++uses_[stem];
    const std::string name = seen == 1 ? stem : stem + "-" + std::to_string(seen);
    current_.path = (directory_ / (name + ".pdf")).string();
  }

  void Submit() {
    files_->Submit(std::move(current_));
    current_ = Document{};
  }

  // Each file is put in place as soon as it is complete, unless the run was
  // stopped. The seconds its pages took to draw.
  double Write(Document& document, TextShaper& shaper) const {
    PdfFileWriter writer(document.path, page_, 0, AtomicFile::Publication::OnItsOwn, &shaper);
    for (Page& page : document.pages) writer.AddPage(std::move(page));
    writer.Commit();
    return writer.DrawingSeconds();
  }

  std::filesystem::path directory_;
  PageDef page_;
  Document current_;
  std::string currentName_;
  std::map<std::string, int> uses_;

  double drawing_ = 0;  // handed on under the queue's lock

  // A thread's shaper, kept from one file to the next: the texts every
  // contract repeats are shaped once per thread, not once per file.
  struct SplitThread {
    TextShaper shaper{kPdfFontFamily};
  };
  using FileQueue = OrderedWorkQueue<Document, double, SplitThread>;
  std::unique_ptr<FileQueue> files_;  // last: its threads use everything above
};

PdfSplitWriter::PdfSplitWriter(const std::string& directory, const PageDef& page, int jobs)
    : impl_(std::make_unique<Impl>(directory, page, jobs)) {}
PdfSplitWriter::~PdfSplitWriter() = default;
void PdfSplitWriter::AddPage(Page page) { impl_->AddPage(std::move(page)); }
void PdfSplitWriter::Finish() { impl_->Finish(); }
double PdfSplitWriter::DrawingSeconds() const { return impl_->DrawingSeconds(); }

}  // namespace trct
