// The PDF document's first error is final: a sink that fails on one write
// gets no write after it, on the inline path and on the drawing threads, and
// every later AddPage and Finish raises that first error, not another.
// What repeats is written once: the copies of a page share one content
// stream, the pages of one layout one frame, the same bytes for any number
// of drawing threads.
#include "runtime/render/pdf_document.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "host/sysutils.h"
#include "runtime/render/pdf_object_writer.h"
#include "runtime/render/pdf_renderer.h"
#include "tests/render/pdf_structure.h"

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

using render_test::PdfPage;
using render_test::PdfStructure;
using render_test::ReadPdfStructure;

// A form of one layout: its fixed box and label at `layout` millimetres
// down, and the contract's name, which changes from contract to contract.
Page FormPage(int layout, const std::string& contract) {
  Page page;
  PlacedItem box;
  box.kind = PlacedItem::Kind::Box;
  box.x = 10;
  box.y = 10 + layout;
  box.w = 120;
  box.h = 12;
  box.fixed = true;
  PlacedItem label;
  label.kind = PlacedItem::Kind::Text;
  label.text = "Nome do empregado";
  label.x = 11;
  label.y = 10.5 + layout;
  label.w = 118;
  label.h = 3;
  label.fontSize = 6;
  label.fixed = true;
  PlacedItem name = label;
  name.text = contract;
  name.y = 15 + layout;
  name.h = 5;
  name.fontSize = 9;
  name.fixed = false;
  page.items = {box, label, name};
  return page;
}

PdfStructure Written(const std::vector<Page>& pages, int jobs, std::string* bytes = nullptr) {
  RequirePdfFont();
  PdfMemorySink sink;
  PdfDocument document(sink, PageDef{}, jobs);
  for (const Page& page : pages) document.AddPage(page);
  document.Finish();
  std::string written = sink.TakeBytes();
  PdfStructure pdf = ReadPdfStructure(written);
  if (bytes != nullptr) *bytes = std::move(written);
  return pdf;
}

TEST(PdfDocument, CopiesShareAContentStreamAndALayoutItsFrame) {
  // Two copies of one contract, one of another in the same layout, the
  // first again, a page of another layout, a page without fixed items.
  Page plain;
  plain.items = {FormPage(0, "").items[2]};
  plain.items[0].text = "Demonstrativo";
  const std::vector<Page> pages = {FormPage(0, "Ana Souza"), FormPage(0, "Ana Souza"),   FormPage(0, "Bruno Lima"),
                                   FormPage(0, "Ana Souza"), FormPage(40, "Bruno Lima"), plain};
  for (const int jobs : {0, 1, 4}) {
    SCOPED_TRACE("jobs " + std::to_string(jobs));
    const PdfStructure pdf = Written(pages, jobs);
    ASSERT_EQ(pdf.pages.size(), pages.size());
    const auto& p = pdf.pages;
    EXPECT_EQ(p[1].content, p[0].content) << "the second copy shares the first one's stream";
    EXPECT_EQ(p[3].content, p[0].content) << "and so does a copy a few pages later";
    EXPECT_NE(p[2].content, p[0].content) << "another contract has its own";
    EXPECT_NE(p[4].content, p[2].content) << "in another layout too";
    for (const std::size_t i : {1u, 2u, 3u}) EXPECT_EQ(p[i].frame, p[0].frame) << "page " << i + 1;
    EXPECT_NE(p[0].frame, 0);
    EXPECT_NE(p[4].frame, 0);
    EXPECT_NE(p[4].frame, p[0].frame) << "another layout has its own frame";
    EXPECT_EQ(p[5].frame, 0) << "a page without fixed items draws no frame";
    EXPECT_EQ(pdf.formObjects, 2);
    const std::set<int> streams = {p[0].content, p[2].content, p[4].content, p[5].content};
    EXPECT_EQ(streams.size(), 4u);
  }
}

// Many contracts of a few layouts, their copies side by side, drawn on
// threads that find each other's streams in the memos while they are still
// being drawn: the same bytes as drawn on the caller's thread.
TEST(PdfDocument, SharingGivesTheSameBytesForAnyNumberOfJobs) {
  std::vector<Page> pages;
  for (int contract = 0; contract < 40; ++contract) {
    for (int copy = 0; copy < 3; ++copy)
      pages.push_back(FormPage(contract % 3 * 20, "Contrato " + std::to_string(contract)));
  }
  std::string inlineBytes;
  const PdfStructure pdf = Written(pages, 0, &inlineBytes);
  std::set<int> contents, frames;
  for (const PdfPage& page : pdf.pages) {
    contents.insert(page.content);
    frames.insert(page.frame);
  }
  EXPECT_EQ(contents.size(), 40u) << "one content stream per contract";
  EXPECT_EQ(frames.size(), 3u) << "one frame per layout";
  for (const int jobs : {1, 3, 8}) {
    std::string threaded;
    Written(pages, jobs, &threaded);
    EXPECT_TRUE(threaded == inlineBytes) << "jobs " << jobs;
  }
}

}  // namespace
}  // namespace trct
