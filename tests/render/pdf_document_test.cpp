// The PDF document's first error is final: a sink that fails on one write
// gets no write after it, on the inline path and on the drawing threads, and
// every later AddPage and Finish raises that first error, not another.
#include "runtime/render/pdf_document.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>

#include "host/sysutils.h"
#include "runtime/render/pdf_object_writer.h"

namespace trct {
namespace {

// Fails on its `failAt`-th write (1-based) and counts the writes after it.
class FailingSink : public PdfSink {
 public:
  explicit FailingSink(int failAt) : failAt_(failAt) {}
  void Write(std::string_view) override {
    const std::lock_guard<std::mutex> lock(mutex_);
    ++writes_;
    if (writes_ == failAt_) throw Exception("gravação " + std::to_string(writes_) + " falhou");
    if (writes_ > failAt_) ++afterFailure_;
  }
  int AfterFailure() const { return afterFailure_; }

 private:
  std::mutex mutex_;
  int failAt_;
  int writes_ = 0;
  int afterFailure_ = 0;
};

Page TextPage(int number) {
  Page page;
  PlacedItem item;
  item.kind = PlacedItem::Kind::Text;
  item.text = "Página " + std::to_string(number);
  item.x = 20;
  item.y = 20;
  item.w = 100;
  item.h = 5;
  item.fontSize = 10;
  page.items.push_back(item);
  return page;
}

TEST(PdfDocument, TheFirstErrorIsFinalOnEveryPath) {
  for (const int jobs : {0, 1, 4}) {
    SCOPED_TRACE("jobs " + std::to_string(jobs));
    FailingSink sink(5);  // the header, then the objects of the first pages
    std::string first;
    int raised = 0;
    {
      PdfDocument document(sink, PageDef{}, jobs);
      const auto expectFirstError = [&](const auto& call) {
        try {
          call();
        } catch (const Exception& e) {
          if (first.empty()) first = e.what();
          EXPECT_EQ(std::string(e.what()), first);
          ++raised;
        }
      };
      for (int i = 1; i <= 40; ++i) expectFirstError([&] { document.AddPage(TextPage(i)); });
      expectFirstError([&] { document.Finish(); });
    }
    EXPECT_EQ(first, "gravação 5 falhou");
    EXPECT_GE(raised, 2) << "the error was not raised again";
    EXPECT_EQ(sink.AfterFailure(), 0) << "bytes were written after the failed write";
  }
}

}  // namespace
}  // namespace trct
