// The page-by-page PDF document (see pdf_document.h): pages drawn on the
// drawing threads of an ordered work queue and written in page order.
//
// What repeats is drawn and written once. A page's frame (see page_frame.h)
// is a form object that the page draws first, as "/Fm Do", and its other
// items follow in its content stream; the frames and the content streams
// are drawn through memos shared by the drawing threads (see
// stream_memo.h), both known by their items, so a copy drawn lately is
// neither encoded nor compressed again. The writer, in page order, keeps the
// objects of the last few frames and content streams it wrote, and a page
// whose frame or content has the items of one of them refers to that
// object instead of writing another: the copies of a form share one content
// stream, the pages of one layout one frame. Its decisions depend only on
// the pages, so the bytes are the same for any number of jobs.
#include "runtime/render/pdf_document.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/sysutils.h"
#include "runtime/render/font_check.h"
#include "runtime/render/ordered_work_queue.h"
#include "runtime/render/page_content.h"
#include "runtime/render/page_frame.h"
#include "runtime/render/pdf_fonts.h"
#include "runtime/render/pdf_object_writer.h"
#include "runtime/render/stream_memo.h"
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

// What a page's content stream draws: the frame's form object or not, then
// the items that are not in the frame.
struct ContentItems {
  bool framed = false;
  std::vector<PlacedItem> rest;
  bool operator==(const ContentItems&) const = default;
};

// The items as the drawing thread has them, pointing into the page.
struct ContentProbe {
  bool framed;
  const std::vector<const PlacedItem*>& rest;
};

using FrameStream = MemoStream<std::vector<PlacedItem>>;  // a frame, known by its items
using ContentStream = MemoStream<ContentItems>;           // a page's content stream, known by what it draws

std::vector<PlacedItem> Kept(const std::vector<const PlacedItem*>& part) {
  std::vector<PlacedItem> items;
  items.reserve(part.size());
  for (const PlacedItem* item : part) items.push_back(*item);
  return items;
}

// A page drawn: its frame (none when it has no fixed item to draw first) and
// its content stream.
struct DrawnPage {
  std::shared_ptr<const FrameStream> frame;
  std::shared_ptr<const ContentStream> content;
};

// The objects of the last few streams written, to refer to again.
template <typename Stream>
class WrittenStreams {
 public:
  // The object of a stream equal to `stream`, or 0.
  int Find(const Stream& stream) const {
    for (const auto& [kept, object] : kept_) {
      if (kept.get() == &stream || (kept->hash == stream.hash && kept->key == stream.key)) return object;
    }
    return 0;
  }
  void Add(std::shared_ptr<const Stream> stream, int object) {
    kept_.emplace_back(std::move(stream), object);
    if (kept_.size() > kRecent) kept_.pop_front();
  }

 private:
  // Copies follow one another, and the layouts of a print are few.
  static constexpr std::size_t kRecent = 8;
  std::deque<std::pair<std::shared_ptr<const Stream>, int>> kept_;
};

constexpr int kBurstPages = 16;  // pages queued for drawing beyond those in flight

}  // namespace

class PdfDocument::Impl {
 public:
  void SetTitle(const std::string& title) { title_ = title; }
  Impl(PdfSink& sink, const PageDef& page, int jobs, TextShaper* shaper)
      : page_(page),
        out_(sink, "1.6"),
        jobs_(jobs < 0 ? 0 : jobs),
        frames_(kRecentFrames),
        contents_(static_cast<std::size_t>(2 * jobs_ + 8)) {  // the pages in flight, and a few before them
    catalog_ = out_.Reserve();
    pageTree_ = out_.Reserve();
    resources_ = out_.Reserve();
    fontDictionary_ = out_.Reserve();
    info_ = out_.Reserve();
    mediaBox_ = "[ 0 0 " + PdfNumber(page.width * kPointsPerMm) + " " + PdfNumber(page.height * kPointsPerMm) + " ]";
    if (jobs_ == 0) {
      inline_ = std::make_unique<DrawingThread>(fonts_, shaper);
      return;
    }
    // A drawing thread shapes with its own shaper and composes each page in
    // a buffer of its own; the drawn pages are written in page order. The
    // drawing comes in bursts (a page with a frame not met lately costs a few
    // times another), so the queue has room for a burst's pages beside the
    // pages in flight: the run seldom waits for it (one drawing thread on two
    // cores: 0.21 s of waiting became 0.06 s, and the print 4.0 s 3.7 s).
    drawingQueue_ = std::make_unique<DrawingQueue>(
        jobs_, static_cast<std::size_t>(2 * jobs_ + kBurstPages), "trct-pdf",
        [this] { return std::make_unique<DrawingThread>(fonts_, nullptr); },
        [this](Page& next, DrawingThread& thread) {
          const auto start = std::chrono::steady_clock::now();
          DrawnPage drawn = Draw(next, thread);
          drawing_ += (std::chrono::steady_clock::now() - start).count();
          return drawn;
        },
        [this](DrawnPage& drawn) { WritePage(drawn); });
  }

  void AddPage(Page page) {
    if (finished_) throw Exception("PDF: página depois do fim do documento.");
    if (jobs_ == 0) {
      if (error_) std::rethrow_exception(error_);
      const auto start = std::chrono::steady_clock::now();
      try {
        WritePage(Draw(page, *inline_));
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
    if (drawingQueue_) drawingQueue_->Finish();            // its threads end, and their glyphs reach their sets
    if (inline_) inline_->shaper.RecordGlyphsIn(nullptr);  // the inline shaper's glyphs reach its set
    if (error_) std::rethrow_exception(error_);
    if (pageObjects_.empty()) {
      auto blank = std::make_shared<ContentStream>();
      blank->deflated = Deflate("");  // a content stream that draws nothing
      WritePage(DrawnPage{nullptr, std::move(blank)});
    }
    WriteTrailerObjects();
  }

  double DrawingSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::duration(drawing_.load())).count();
  }

 private:
  // A thread's shaper records the glyphs it draws in a set of the
  // document's own; `callerShaper` (a split print's, kept from file to
  // file) is lent for the document's length, otherwise the thread has one.
  struct DrawingThread {
    DrawingThread(PdfFonts& fonts, TextShaper* callerShaper)
        : own(callerShaper == nullptr ? std::make_unique<TextShaper>(kPdfFontFamily) : nullptr),
          shaper(callerShaper == nullptr ? *own : *callerShaper) {
      shaper.RecordGlyphsIn(&fonts.NewGlyphSet());
    }
    ~DrawingThread() { shaper.RecordGlyphsIn(nullptr); }  // its glyphs reach the set, which goes with the document
    DrawingThread(const DrawingThread&) = delete;
    DrawingThread& operator=(const DrawingThread&) = delete;
    std::unique_ptr<TextShaper> own;
    TextShaper& shaper;
    std::string content;  // the stream being drawn, room reused from page to page
    FrameSplit split;
    // The last page the thread drew, and what it drew: a form's second copy
    // follows its first, and is known without splitting it into its frame
    // and the rest and looking both up.
    Page lastPage;
    DrawnPage lastDrawn;
  };

  // A page drawn again as its thread drew it last, or drawn anew; the page
  // is kept for the next (see DrawingThread::lastPage).
  DrawnPage Draw(Page& page, DrawingThread& thread) {
    if (!thread.lastDrawn.content || !SamePage(page, thread.lastPage)) {
      thread.lastDrawn = DrawAnew(page, thread);
    }
    thread.lastPage = std::move(page);
    return thread.lastDrawn;
  }

  // Equal items, compared from the last: a page's variable texts come after
  // its fixed ones, so pages that differ are told apart at once.
  static bool SamePage(const Page& page, const Page& last) {
    return page.items.size() == last.items.size() &&
           std::equal(page.items.rbegin(), page.items.rend(), last.items.rbegin());
  }

  // The page's frame, then its content stream: the frame's "Do" and the rest
  // of its items; each from the memo when a page drawn lately had the same.
  DrawnPage DrawAnew(const Page& page, DrawingThread& thread) {
    SplitFrame(page, page_.width, thread.split);
    std::string& content = thread.content;
    DrawnPage drawn;
    if (!thread.split.frame.empty()) {
      const auto draw = [this, &thread, &content](const std::vector<PlacedItem>& items) {
        content.clear();
        for (const PlacedItem& item : items) EncodeItem(item, page_.width, thread.shaper, content);
        return Deflate(content);
      };
      drawn.frame = frames_.Get(thread.split.frame, ItemsHash(thread.split.frame), SameItems, Kept, draw);
    }
    const ContentProbe probe{drawn.frame != nullptr, thread.split.rest};
    const auto same = [](const ContentItems& kept, const ContentProbe& drawing) {
      return kept.framed == drawing.framed && SameItems(kept.rest, drawing.rest);
    };
    const auto keep = [](const ContentProbe& drawing) { return ContentItems{drawing.framed, Kept(drawing.rest)}; };
    const auto draw = [this, &thread, &content](const ContentItems& items) {
      content.clear();
      EncodePageStart(page_.height, content);
      if (items.framed) content += "/Fm Do\n";
      for (const PlacedItem& item : items.rest) EncodeItem(item, page_.width, thread.shaper, content);
      return Deflate(content);
    };
    drawn.content = contents_.Get(probe, ItemsHash(probe.rest) ^ probe.framed, same, keep, draw);
    return drawn;
  }

  // The page, its frame and its content, each unless written lately.
  void WritePage(const DrawnPage& drawn) {
    std::string resources = std::to_string(resources_) + " 0 R";
    if (drawn.frame) {
      int frame = frameObjects_.Find(*drawn.frame);
      if (frame == 0) {
        frame = out_.Reserve();
        out_.WriteDeflatedStream(
            frame,
            "/Type /XObject /Subtype /Form /BBox " + mediaBox_ + " /Resources " + std::to_string(resources_) + " 0 R",
            drawn.frame->deflated);
        frameObjects_.Add(drawn.frame, frame);
      }
      resources = "<< /Font " + std::to_string(fontDictionary_) + " 0 R /XObject << /Fm " + std::to_string(frame) +
                  " 0 R >> >>";
    }
    int content = contentObjects_.Find(*drawn.content);
    if (content == 0) {
      content = out_.Reserve();
      out_.WriteDeflatedStream(content, "", drawn.content->deflated);
      contentObjects_.Add(drawn.content, content);
    }
    const int page = out_.Reserve();
    out_.WriteObject(page, "<< /Type /Page /Parent " + std::to_string(pageTree_) + " 0 R /MediaBox " + mediaBox_ +
                               " /Resources " + resources + " /Contents " + std::to_string(content) + " 0 R >>");
    pageObjects_.push_back(page);
  }

  // The page tree's one /Kids array, a reference at a time (a long print
  // has hundreds of thousands of pages; the sink gathers small writes).
  template <typename Put>
  void WritePageTree(const Put& put) {
    put("<< /Type /Pages /Kids [");
    std::string reference;
    for (const int page : pageObjects_) {
      reference = " ";
      AppendPdfInteger(reference, page);
      reference += " 0 R";
      put(reference);
    }
    put(" ] /Count " + std::to_string(pageObjects_.size()) + " >>");
  }

  void WriteTrailerObjects() {
    std::string dictionary = "<<";
    for (const auto& [name, object] : fonts_.Write(out_))
      dictionary += " /" + name + " " + std::to_string(object) + " 0 R";
    out_.WriteObject(fontDictionary_, dictionary + " >>");
    out_.WriteObject(resources_, "<< /Font " + std::to_string(fontDictionary_) + " 0 R >>");
    out_.WriteObjectInPieces(pageTree_, [this](const auto& put) { WritePageTree(put); });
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
  int catalog_ = 0, pageTree_ = 0, info_ = 0;
  int resources_ = 0;       // the fonts, for the pages without a frame and for the frames
  int fontDictionary_ = 0;  // the fonts by resource name, for the pages with a frame
  std::string mediaBox_;
  std::vector<int> pageObjects_;
  static constexpr std::size_t kRecentFrames = 8;  // the layouts of a print are few
  StreamMemo<std::vector<PlacedItem>> frames_;
  StreamMemo<ContentItems> contents_;
  WrittenStreams<FrameStream> frameObjects_;
  WrittenStreams<ContentStream> contentObjects_;
  std::unique_ptr<DrawingThread> inline_;
  bool finished_ = false;
  std::exception_ptr error_;  // the inline path's first error, final
  std::atomic<std::chrono::steady_clock::rep> drawing_{0};

  using DrawingQueue = OrderedWorkQueue<Page, DrawnPage, DrawingThread>;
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
