// One PDF file per document (see pdf_split_writer.h).
#include "runtime/render/pdf_split_writer.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "host/sysutils.h"
#include "runtime/render/pdf_renderer.h"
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
    const int threads = jobs < 1 ? 1 : jobs;
    capacity_ = static_cast<std::size_t>(2 * threads);
    for (int i = 0; i < threads; ++i) workers_.emplace_back([this] { Work(); });
  }

  ~Impl() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    ready_.notify_all();
    for (std::thread& worker : workers_) worker.join();
  }

  void AddPage(Page page) {
    if (!current_.pages.empty() && page.document != currentName_) Submit();
    if (current_.pages.empty()) Start(page.document);
    current_.pages.push_back(std::move(page));
  }

  void Finish() {
    if (!current_.pages.empty()) Submit();
    {
      std::unique_lock<std::mutex> lock(mutex_);
      stopping_ = true;
      ready_.notify_all();
    }
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
    if (error_) std::rethrow_exception(error_);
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
    std::unique_lock<std::mutex> lock(mutex_);
    room_.wait(lock, [this] { return error_ || queue_.size() < capacity_; });
    if (error_) std::rethrow_exception(error_);
    queue_.push_back(std::move(current_));
    current_ = Document{};
    lock.unlock();
    ready_.notify_one();
  }

  void Work() {
    for (;;) {
      Document document;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        ready_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty() || error_) return;
        document = std::move(queue_.front());
        queue_.pop_front();
      }
      room_.notify_one();
      try {
        // Each file is put in place as soon as it is complete, unless the run was stopped.
        PdfFileWriter writer(document.path, page_, 0, AtomicFile::Publication::OnItsOwn);
        for (Page& page : document.pages) writer.AddPage(std::move(page));
        writer.Commit();
        const std::lock_guard<std::mutex> lock(mutex_);
        drawing_ += writer.DrawingSeconds();
      } catch (...) {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!error_) error_ = std::current_exception();
        room_.notify_all();
        return;
      }
    }
  }

  std::filesystem::path directory_;
  PageDef page_;
  Document current_;
  std::string currentName_;
  std::map<std::string, int> uses_;

  std::mutex mutex_;
  std::condition_variable ready_;
  std::condition_variable room_;
  std::deque<Document> queue_;
  std::size_t capacity_ = 2;
  bool stopping_ = false;
  std::exception_ptr error_;
  double drawing_ = 0;
  std::vector<std::thread> workers_;
};

PdfSplitWriter::PdfSplitWriter(const std::string& directory, const PageDef& page, int jobs)
    : impl_(std::make_unique<Impl>(directory, page, jobs)) {}
PdfSplitWriter::~PdfSplitWriter() = default;
void PdfSplitWriter::AddPage(Page page) { impl_->AddPage(std::move(page)); }
void PdfSplitWriter::Finish() { impl_->Finish(); }
double PdfSplitWriter::DrawingSeconds() const { return impl_->DrawingSeconds(); }

}  // namespace trct
