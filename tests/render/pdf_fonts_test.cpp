// The embedded fonts of a document: glyph sets recorded by each drawing
// thread and merged give the document that one thread gives, holding every
// glyph drawn; the same glyphs give the same font bytes from one document
// to the next (the subset cache), and other glyphs other bytes.
#include "runtime/render/pdf_fonts.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/render/pdf_document.h"
#include "runtime/render/pdf_object_writer.h"
#include "runtime/render/pdf_renderer.h"
#include "tests/render/pdf_tools.h"
#include "tests/support/scratch_directory.h"

namespace trct {
namespace {

PlacedItem Text(const std::string& text, double y, bool bold) {
  PlacedItem item;
  item.kind = PlacedItem::Kind::Text;
  item.text = text;
  item.x = 20;
  item.y = y;
  item.w = 150;
  item.h = 6;
  item.fontSize = 10;
  item.bold = bold;
  return item;
}

// Pages each with letters of their own, in both weights, so that each
// drawing thread records glyphs that no other does.
std::vector<Page> Pages(const std::vector<std::string>& words) {
  std::vector<Page> pages;
  for (const std::string& word : words) {
    Page page;
    page.items.push_back(Text(word, 20, false));
    page.items.push_back(Text(word + " (negrito)", 30, true));
    pages.push_back(page);
  }
  return pages;
}

std::string Document(const std::vector<Page>& pages, int jobs) {
  PdfMemorySink sink;
  PdfDocument document(sink, PageDef{}, jobs);
  for (const Page& page : pages) document.AddPage(page);
  document.Finish();
  return sink.TakeBytes();
}

// The bytes of every embedded font program, in the document's order.
std::vector<std::string> FontPrograms(const std::string& pdf) {
  std::vector<std::string> programs;
  const std::regex file("/FontFile[23]? (\\d+) 0 R");
  for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), file); it != std::sregex_iterator(); ++it) {
    const std::string head = "\n" + (*it)[1].str() + " 0 obj\n";
    const std::size_t object = pdf.find(head);
    const std::size_t length = pdf.find("/Length ", object);
    const std::size_t data = pdf.find("stream\n", length) + 7;
    EXPECT_NE(object, std::string::npos) << head;
    programs.push_back(pdf.substr(data, std::stoul(pdf.substr(length + 8))));
  }
  return programs;
}

const std::vector<std::string> kWords = {
    "água", "Bênção", "cinquenta", "DÉCIMO",  "éxodo",  "Fábrica", "Gás", "hífen", "Índice", "júri", "Kwh", "lâmpada",
    "Mão",  "Nº 1",   "óculos",    "Pêssego", "quórum", "R$ 0,00", "São", "Túnel", "ÚNICO",  "vôo",  "Wx",  "yz"};

TEST(PdfFonts, TheThreadsGlyphSetsMergeIntoTheDocumentOfOneThread) {
  const std::vector<Page> pages = Pages(kWords);
  const std::string inline_ = Document(pages, 0);
  for (const int jobs : {1, 3, 8}) {
    EXPECT_TRUE(Document(pages, jobs) == inline_) << "--jobs " << jobs << " gives another document";
  }
  ScratchDirectory dir;
  WriteBytes(dir.File("words.pdf"), Document(pages, 8));
  const std::string text = render_test::RunTool("pdftotext", {dir.File("words.pdf"), "-"});
  for (const std::string& word : kWords) {
    EXPECT_NE(text.find(word + " (negrito)"), std::string::npos) << word << " in\n" << text;
    EXPECT_NE(text.find(word + "\n"), std::string::npos) << word << " in\n" << text;
  }
}

TEST(PdfFonts, TheSameGlyphsGiveTheSameFontBytesAndOthersOthers) {
  // The same words in another order and on other pages: the same glyphs.
  const std::vector<std::string> programs = FontPrograms(Document(Pages({"Tatuapé", "Mão"}), 0));
  ASSERT_EQ(programs.size(), 2u) << "bold and regular";
  EXPECT_EQ(FontPrograms(Document(Pages({"Mão", "Tatuapé", "Mão"}), 2)), programs);
  // A digit more in both weights, the first of its group.
  const std::vector<std::string> other = FontPrograms(Document(Pages({"Tatuapé", "Mão 1"}), 0));
  ASSERT_EQ(other.size(), 2u);
  EXPECT_NE(other[0], programs[0]);
  EXPECT_NE(other[1], programs[1]);
}

// The glyph ids a document's fonts list in their widths, font by font.
std::vector<std::vector<int>> FontGlyphs(const std::string& pdf) {
  std::vector<std::vector<int>> fonts;
  const std::regex widths("/W \\[((?: \\d+ \\[[ \\d]*\\])*) \\]");
  const std::regex run("(\\d+) \\[([ \\d]*)\\]");
  for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), widths); it != std::sregex_iterator(); ++it) {
    std::vector<int>& glyphs = fonts.emplace_back();
    const std::string list = (*it)[1].str();
    for (auto r = std::sregex_iterator(list.begin(), list.end(), run); r != std::sregex_iterator(); ++r) {
      std::istringstream advances((*r)[2].str());
      int glyph = std::stoi((*r)[1].str());
      for (std::string advance; advances >> advance;) glyphs.push_back(glyph++);
    }
  }
  return fonts;
}

// A font holds whole groups of letters: the files of contracts whose names
// differ by a letter share their fonts' subsets. A character outside the
// groups comes alone.
TEST(PdfFonts, AFontHoldsTheWholeGroupOfEachLetterItDraws) {
  const std::string tatuape = Document(Pages({"Tatuapé", "Mão"}), 0);
  EXPECT_EQ(FontPrograms(Document(Pages({"Tatuapé", "Mãos", "quilo", "XYZ"}), 0)), FontPrograms(tatuape))
      << "capitals and small letters, all of whose groups are held already";

  const std::vector<std::vector<int>> held = FontGlyphs(tatuape);
  ASSERT_EQ(held.size(), 2u);
  // .notdef, the capitals, the small letters and the small letters of
  // Portuguese; the bold font's "(negrito)" adds the punctuation and the
  // blank.
  EXPECT_EQ(held[0].size(), 1u + 26 + 26 + 13 + 9 + 1) << "bold, the document's first font";
  EXPECT_EQ(held[1].size(), 1u + 26 + 26 + 13) << "regular";

  const std::vector<std::vector<int>> withSign = FontGlyphs(Document(Pages({"Tatuapé", "Mão§"}), 0));
  ASSERT_EQ(withSign.size(), 2u);
  for (std::size_t font = 0; font < held.size(); ++font) {
    EXPECT_EQ(withSign[font].size(), held[font].size() + 1) << "font " << font << ": the sign alone";
  }
}

}  // namespace
}  // namespace trct
