// One PDF file per document (see pdf_split_writer.h).
#include "runtime/render/pdf_split_writer.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "host/sysutils.h"
#include "runtime/render/font_check.h"
#include "runtime/render/ordered_work_queue.h"
#include "runtime/render/pdf_document.h"
#include "runtime/render/pdf_object_writer.h"
#include "runtime/render/pdf_renderer.h"
#include "runtime/render/text_shaper.h"
#include "runtime/rtl/atomic_file.h"
#include "runtime/rtl/file_publisher.h"

namespace trct {

namespace {

struct Document {
  std::string path;
  std::vector<Page> pages;
};

// A document drawn, on its way to its file.
struct DrawnFile {
  std::string path;
  std::string bytes;
  double seconds = 0;  // drawing
};

// The files drawn that may wait to be put in place while the disk syncs a
// batch (a few megabytes).
constexpr std::size_t kFilesWaiting = 128;

// The contracts that may wait to be drawn beyond those in flight (a few
// hundred kilobytes of pages). The run hands over a contract at a time, and
// the drawing of a file costs more now and then (a glyph set not met yet is
// subset; a batch of files waits for its sync): with room for only a few,
// the run and the drawing took turns waiting for each other, and on two
// cores a third of a core stood idle (10,000 contracts, --jobs 2: 3.9 s
// with room for 3, 3.4 s with 32).
constexpr std::size_t kBurstDocuments = 32;

// One thread writes, syncs and names the files of two drawing threads, up
// to four. More threads make smaller batches, and so more syncs, which
// costs where the cores are few (two cores, one drawing thread: 4.5 s and
// 0.5 s of system time with one, 4.8 s and 1.1 s with two); where they are
// many, the waits on the disk overlap, above all for the old files that new
// ones replace (fifteen cores, eight drawing threads, replacing 9,750
// files: 2.2 s with one, 1.9 s with two, 1.7 s with four; into a new
// folder 1.5 s with any).
int PublishingThreads(int drawingThreads) { return std::clamp((drawingThreads + 1) / 2, 1, 4); }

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
    // Each contract's file is drawn on one of the `jobs` threads, in memory;
    // the publisher writes, syncs and names the files in contract order, a
    // batch at a time. The drawing time is added up in contract order.
    const int threads = jobs < 1 ? 1 : jobs;
    publisher_ = std::make_unique<FilePublisher>(PublishingThreads(threads), kFilesWaiting, "trct-split-io");
    files_ = std::make_unique<FileQueue>(
        threads, static_cast<std::size_t>(2 * threads) + kBurstDocuments, "trct-split",
        [] { return std::make_unique<SplitThread>(); },
        [this](Document& document, SplitThread& thread) { return Draw(document, thread); },
        [this](DrawnFile& file) {
          drawing_ += file.seconds;
          publisher_->Submit(std::move(file.path), std::move(file.bytes));
        });
  }

  void AddPage(Page page) {
    if (!current_.pages.empty() && page.document != currentName_) Submit();
    if (current_.pages.empty()) Start(page.document);
    current_.pages.push_back(std::move(page));
  }

  // The files put in place are named durably once, at the end, whether the
  // print ends (Finish) or fails (the files of the contracts done stay).
  ~Impl() {
    if (synced_) return;
    files_.reset();
    publisher_.reset();
    SyncFolder(directory_.string());
  }

  void Finish() {
    if (!current_.pages.empty()) Submit();
    files_->Finish();
    publisher_->Finish();
    SyncFolder(directory_.string());
    synced_ = true;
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

  // A thread's shaper, kept from one file to the next: the texts every
  // contract repeats are shaped once per thread, not once per file; and the
  // size of its last file.
  struct SplitThread {
    TextShaper shaper{kPdfFontFamily};
    std::size_t lastFileBytes = 0;
  };

  // A contract's file, in memory. Room is made at once for a little more
  // than the thread's last file took: the files of a print are much alike.
  DrawnFile Draw(Document& document, SplitThread& thread) const {
    PdfMemorySink sink(thread.lastFileBytes + thread.lastFileBytes / 4);
    PdfDocument pdf(sink, page_, 0, &thread.shaper);
    for (Page& page : document.pages) pdf.AddPage(std::move(page));
    pdf.Finish();
    DrawnFile file{std::move(document.path), sink.TakeBytes(), pdf.DrawingSeconds()};
    thread.lastFileBytes = file.bytes.size();
    return file;
  }

  std::filesystem::path directory_;
  PageDef page_;
  Document current_;
  std::string currentName_;
  std::map<std::string, int> uses_;

  double drawing_ = 0;   // handed on under the queue's lock
  bool synced_ = false;  // Finish put every file in place and synced the folder

  using FileQueue = OrderedWorkQueue<Document, DrawnFile, SplitThread>;
  std::unique_ptr<FilePublisher> publisher_;  // after files_'s threads are gone: they hand files to it
  std::unique_ptr<FileQueue> files_;          // last: its threads use everything above
};

PdfSplitWriter::PdfSplitWriter(const std::string& directory, const PageDef& page, int jobs)
    : impl_(std::make_unique<Impl>(directory, page, jobs)) {}
PdfSplitWriter::~PdfSplitWriter() = default;
void PdfSplitWriter::AddPage(Page page) { impl_->AddPage(std::move(page)); }
void PdfSplitWriter::Finish() { impl_->Finish(); }
double PdfSplitWriter::DrawingSeconds() const { return impl_->DrawingSeconds(); }

}  // namespace trct
