// A print split per document gives, for each document, the file that its
// pages give as a document of their own: the same bytes, whether one
// thread writes every file (its shaper and its cache kept from one file to
// the next, so a text shaped for an earlier file must still bring its
// glyphs into the later one, and so must a frame's) or several do, each
// file's fonts holding every glyph its pages draw; and a document that
// comes back after another gets a file of its own.
#include "runtime/render/pdf_split_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "runtime/render/pdf_renderer.h"
#include "tests/render/pdf_tools.h"
#include "tests/support/scratch_directory.h"

namespace trct {
namespace {

Page PageOf(const std::string& document, const std::vector<std::pair<std::string, bool>>& texts) {
  Page page;
  page.document = document;
  double y = 20;
  for (const auto& [text, bold] : texts) {
    PlacedItem item;
    item.kind = PlacedItem::Kind::Text;
    item.text = text;
    item.x = 20;
    item.y = y;
    item.w = 120;
    item.h = 6;
    item.fontSize = 9;
    item.bold = bold;
    item.fixed = bold;  // the caption is the form's: drawn in the frame
    page.items.push_back(item);
    y += 8;
  }
  PlacedItem box;
  box.kind = PlacedItem::Kind::Box;
  box.x = 15;
  box.y = 15;
  box.w = 130;
  box.h = y - 10;
  page.items.push_back(box);
  return page;
}

TEST(PdfSplitWriter, EachFileIsTheDocumentOfItsPagesAlone) {
  // The captions every document repeats, and the names only one has: the
  // second and third documents reuse texts the first had shaped.
  const std::vector<Page> pages = {
      PageOf("1-1001", {{"TERMO DE RESCISÃO", true}, {"Nome", false}, {"Conceição Araújo", false}}),
      PageOf("1-1001", {{"TERMO DE RESCISÃO", true}, {"Página 2 de 2", false}}),
      PageOf("1-1002", {{"TERMO DE RESCISÃO", true}, {"Nome", false}, {"Zuleica Ywata", false}}),
      PageOf("2-7", {{"Nome", false}}),
      PageOf("1-1001", {{"TERMO DE RESCISÃO", true}, {"Nome", false}, {"Conceição Araújo", false}}),
  };
  const std::map<std::string, std::vector<std::size_t>> files = {
      {"trct-1-1001.pdf", {0, 1}}, {"trct-1-1002.pdf", {2}}, {"trct-2-7.pdf", {3}}, {"trct-1-1001-2.pdf", {4}}};
  for (const int jobs : {1, 3}) {
    SCOPED_TRACE("jobs " + std::to_string(jobs));
    ScratchDirectory dir;
    PdfSplitWriter split(dir.Path().string(), PageDef{}, jobs);
    for (const Page& page : pages) split.AddPage(page);
    split.Finish();
    std::vector<std::string> names;
    for (const auto& [name, indices] : files) {
      names.push_back(name);
      PageModel alone;
      for (const std::size_t i : indices) alone.pages.push_back(pages[i]);
      EXPECT_TRUE(ReadBytes(dir.File(name)) == RenderPdf(alone)) << name << " is not the document of its pages";
      // Its fonts hold every glyph its pages draw, the frame's too.
      const std::string text = render_test::PdfLayoutText(dir.File(name));
      for (const std::size_t i : indices) {
        for (const PlacedItem& item : pages[i].items) {
          if (item.kind != PlacedItem::Kind::Text) continue;
          EXPECT_NE(text.find(item.text), std::string::npos) << name << ": " << item.text;
        }
      }
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(dir.Entries(), names);
  }
}

}  // namespace
}  // namespace trct
