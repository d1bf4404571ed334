// The banded page engine on a tiny page (50 mm high, 40 mm usable), so that
// two or three sections already fill it: placement within the margins,
// sections that spill to a new page, page ends that never leave an empty
// page, a section taller than the page, what each object becomes, the page
// number and count put in per document for "{pagina}" and "{paginas}",
// sections kept with the next, and the running head of continuation pages.
#include <gtest/gtest.h>

#include <cctype>

#include "host/sysutils.h"
#include "runtime/engine/page_engine.h"

namespace trct {
namespace {

PageDef TinyPage() {
  PageDef page;
  page.width = 100;
  page.height = 50;
  page.marginTop = 4;
  page.marginBottom = 6;
  page.marginLeft = 3;
  page.marginRight = 5;
  return page;  // usable: 92 x 40 mm
}

ObjectDef Label(std::string text, double x, double y, double w = 20, double h = 4) {
  ObjectDef object;
  object.kind = ObjectDef::Kind::Label;
  object.text = std::move(text);
  object.x = x;
  object.y = y;
  object.w = w;
  object.h = h;
  return object;
}

ObjectDef Field(std::string variable, double x, double y) {
  ObjectDef object = Label("", x, y);
  object.kind = ObjectDef::Kind::Field;
  object.variable = std::move(variable);
  return object;
}

SectionDef Section(int number, double height, std::vector<ObjectDef> objects) {
  SectionDef section;
  section.number = number;
  section.height = height;
  section.objects = std::move(objects);
  return section;
}

// The text each field shows is its variable's name in lower case.
std::string FieldValue(const ObjectDef& field) {
  std::string text = field.variable;
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

class PageEngineTest : public testing::Test {
 protected:
  void Print(const SectionDef& section) { engine.PrintSection(section, FieldText(FieldValue)); }
  const std::vector<PlacedItem>& Items(size_t page) const { return engine.Model().pages.at(page).items; }

  PageEngine engine{TinyPage()};
  SectionDef band15 = Section(1, 15, {Label("quinze", 2, 1)});
  SectionDef band30 = Section(2, 30, {Label("trinta", 0, 0)});
  SectionDef band10 = Section(3, 10, {Label("dez", 0, 0)});
};

TEST_F(PageEngineTest, PlacesSectionsTopToBottomWithinTheMargins) {
  Print(band15);
  Print(band15);
  ASSERT_EQ(engine.PageCount(), 1);
  ASSERT_EQ(Items(0).size(), 2u);
  EXPECT_DOUBLE_EQ(Items(0)[0].x, 3 + 2);
  EXPECT_DOUBLE_EQ(Items(0)[0].y, 4 + 1);
  EXPECT_DOUBLE_EQ(Items(0)[1].y, 4 + 15 + 1);
  EXPECT_EQ(Items(0)[1].text, "quinze");
  EXPECT_DOUBLE_EQ(engine.RoomLeft(), 10);
}

TEST_F(PageEngineTest, ASectionThatFitsExactlyStaysOnThePage) {
  Print(band30);
  EXPECT_TRUE(engine.Fits(10));
  EXPECT_FALSE(engine.Fits(10.5));
  Print(band10);
  EXPECT_EQ(engine.PageCount(), 1);
  EXPECT_DOUBLE_EQ(engine.RoomLeft(), 0);
}

TEST_F(PageEngineTest, ASectionThatDoesNotFitStartsANewPage) {
  Print(band15);
  Print(band30);
  ASSERT_EQ(engine.PageCount(), 2);
  ASSERT_EQ(Items(1).size(), 1u);
  EXPECT_EQ(Items(1)[0].text, "trinta");
  EXPECT_DOUBLE_EQ(Items(1)[0].y, 4) << "at the top margin of the new page";
  EXPECT_DOUBLE_EQ(engine.RoomLeft(), 10);
}

TEST_F(PageEngineTest, EndPageNeverMakesAnEmptyPage) {
  engine.EndPage();
  EXPECT_EQ(engine.PageCount(), 0) << "ending before anything was printed does nothing";
  EXPECT_DOUBLE_EQ(engine.RoomLeft(), 40);
  Print(band10);
  engine.EndPage();
  engine.EndPage();
  EXPECT_DOUBLE_EQ(engine.RoomLeft(), 40) << "the next section starts a new page";
  Print(band10);
  engine.EndPage();
  ASSERT_EQ(engine.PageCount(), 2);
  EXPECT_DOUBLE_EQ(Items(1)[0].y, 4);
}

TEST_F(PageEngineTest, ASectionTallerThanThePageIsClippedOnAFreshPage) {
  ObjectDef box;
  box.kind = ObjectDef::Kind::Box;
  box.y = 30;
  box.w = 10;
  box.h = 20;  // crosses the bottom margin at 40 mm
  ObjectDef slanted;
  slanted.kind = ObjectDef::Kind::Line;
  slanted.y = 20;
  slanted.w = 40;
  slanted.h = 40;  // leaves the page halfway
  const SectionDef tall = Section(4, 60, {Label("topo", 0, 0), box, slanted, Label("abaixo", 0, 45)});
  Print(band10);
  Print(tall);
  Print(tall);
  Print(band10);
  ASSERT_EQ(engine.PageCount(), 4) << "each tall section on its own page, and the next one after it";
  const auto& clipped = Items(1);
  ASSERT_EQ(clipped.size(), 3u) << "the label below the bottom margin is dropped";
  EXPECT_EQ(clipped[0].text, "topo");
  EXPECT_EQ(clipped[1].kind, PlacedItem::Kind::Box);
  EXPECT_DOUBLE_EQ(clipped[1].h, 10);
  EXPECT_EQ(clipped[2].kind, PlacedItem::Kind::Line);
  EXPECT_DOUBLE_EQ(clipped[2].h, 20);
  EXPECT_DOUBLE_EQ(clipped[2].w, 20);
  EXPECT_EQ(Items(3)[0].text, "dez");
}

TEST_F(PageEngineTest, ObjectsBecomeTextsBoxesAndLines) {
  ObjectDef framed = Field("NOME", 1, 1);
  framed.frame = true;
  framed.shade = true;
  framed.bold = true;
  framed.fontSize = 9;
  framed.align = Align::Right;
  ObjectDef box;
  box.kind = ObjectDef::Kind::Box;
  box.w = 5;
  box.h = 5;
  ObjectDef line;
  line.kind = ObjectDef::Kind::Line;
  line.x = 1;
  line.y = 9;
  line.w = 30;
  Print(Section(5, 10, {framed, box, line}));
  const auto& items = Items(0);
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[0].kind, PlacedItem::Kind::Box) << "the shade is drawn before the text";
  EXPECT_TRUE(items[0].shade);
  EXPECT_EQ(items[1].kind, PlacedItem::Kind::Text);
  EXPECT_EQ(items[1].text, "nome");
  EXPECT_TRUE(items[1].bold);
  EXPECT_DOUBLE_EQ(items[1].fontSize, 9);
  EXPECT_EQ(items[1].align, Align::Right);
  EXPECT_EQ(items[2].kind, PlacedItem::Kind::Box) << "the frame is an outline after the text";
  EXPECT_FALSE(items[2].shade);
  EXPECT_DOUBLE_EQ(items[2].w, 20);
  EXPECT_EQ(items[3].kind, PlacedItem::Kind::Box);
  EXPECT_FALSE(items[3].shade);
  EXPECT_EQ(items[4].kind, PlacedItem::Kind::Line);
  EXPECT_DOUBLE_EQ(items[4].x, 4);
  EXPECT_DOUBLE_EQ(items[4].y, 13);
  EXPECT_DOUBLE_EQ(items[4].w, 30);
}

// Only what the definition alone decides is fixed: a field's text, and a
// label's page number, change from page to page; their shades and outlines
// do not.
TEST_F(PageEngineTest, ItemsThatShowOnlyTheDefinitionAreFixed) {
  ObjectDef field = Field("NOME", 1, 1);
  field.shade = true;
  field.frame = true;
  ObjectDef label = Label("Empregador", 1, 5);
  label.frame = true;
  ObjectDef box;
  box.kind = ObjectDef::Kind::Box;
  box.shade = true;
  ObjectDef line;
  line.kind = ObjectDef::Kind::Line;
  Print(Section(5, 10, {field, label, Label("Página {pagina} de {paginas}", 1, 9), box, line}));
  struct Expected {
    PlacedItem::Kind kind;
    std::string text;
    bool fixed;
  };
  const std::vector<Expected> expected = {
      {PlacedItem::Kind::Box, "", true},  // the field's shade
      {PlacedItem::Kind::Text, "nome", false},
      {PlacedItem::Kind::Box, "", true},  // the field's outline
      {PlacedItem::Kind::Text, "Empregador", true},
      {PlacedItem::Kind::Box, "", true},  // the label's outline
      {PlacedItem::Kind::Text, "Página 1 de 1", false},
      {PlacedItem::Kind::Box, "", true},  // the box's shade
      {PlacedItem::Kind::Box, "", true},  // and its outline
      {PlacedItem::Kind::Line, "", true},
  };
  engine.FlushPages();
  const auto& items = Items(0);
  ASSERT_EQ(items.size(), expected.size());
  for (size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE("item " + std::to_string(i));
    EXPECT_EQ(items[i].kind, expected[i].kind);
    EXPECT_EQ(items[i].text, expected[i].text);
    EXPECT_EQ(items[i].fixed, expected[i].fixed);
  }
}

TEST_F(PageEngineTest, AnEmptyTextLeavesItsFrameButNoText) {
  ObjectDef framed = Label("", 0, 0);
  framed.frame = true;
  Print(Section(6, 5, {framed, Field("", 0, 0)}));
  ASSERT_EQ(Items(0).size(), 1u);
  EXPECT_EQ(Items(0)[0].kind, PlacedItem::Kind::Box);
}

TEST_F(PageEngineTest, DisabledObjectsPrintNothing) {
  ObjectDef off = Label("desligado", 0, 0);
  off.enabled = false;
  off.frame = true;
  const SectionDef section = Section(7, 5, {off, Field("LIGADO", 0, 0), Field("VETADO", 0, 0)});
  Print(section);
  ASSERT_EQ(Items(0).size(), 2u) << "the object disabled by its own flag prints nothing, not even its frame";
  EXPECT_EQ(Items(0)[0].text, "ligado");
  EXPECT_EQ(Items(0)[1].text, "vetado");

  PageEngine withPredicate(TinyPage());
  withPredicate.PrintSection(
      section, [](const std::string& name) { return name; },
      [](const ObjectDef& object) { return object.variable != "VETADO"; });
  ASSERT_EQ(withPredicate.Model().pages.at(0).items.size(), 1u);
  EXPECT_EQ(withPredicate.Model().pages[0].items[0].text, "LIGADO");
}

TEST_F(PageEngineTest, VariableOnlyPrintingRefusesAColumnField) {
  ObjectDef column = Label("", 0, 0);
  column.kind = ObjectDef::Kind::Field;
  column.column = "NOMEFUNC";
  EXPECT_THROW(engine.PrintSection(
                   Section(8, 5, {column}), [](const std::string&) { return std::string("x"); },
                   [](const ObjectDef&) { return true; }),
               Exception);
}

TEST_F(PageEngineTest, PaginaInALabelOrFieldBecomesThePageNumber) {
  // The field shows its variable's name in lower case: "{pagina}" as well.
  ObjectDef field = Field("{PAGINA}", 40, 0);
  const SectionDef heading =
      Section(4, 25, {Label("Página {pagina} de {pagina}", 0, 0, 40), field, Label("{Pagina} fica", 0, 5, 40)});
  Print(heading);
  Print(heading);  // does not fit below the first: page 2
  Print(heading);  // page 3
  ASSERT_EQ(engine.PageCount(), 3);
  for (size_t page = 0; page < 3; ++page) {
    const std::string number = std::to_string(page + 1);
    ASSERT_EQ(Items(page).size(), 3u);
    EXPECT_EQ(Items(page)[0].text, "Página " + number + " de " + number);
    EXPECT_EQ(Items(page)[1].text, number);
    EXPECT_EQ(Items(page)[2].text, "{Pagina} fica") << "the mark is written in lower case only";
  }
}

TEST_F(PageEngineTest, TakeModelHandsOverThePagesAndStartsAfresh) {
  Print(band30);
  Print(band30);
  const PageModel taken = engine.TakeModel();
  EXPECT_EQ(taken.pages.size(), 2u);
  EXPECT_DOUBLE_EQ(taken.page.height, 50);
  EXPECT_EQ(engine.PageCount(), 0);
  EXPECT_DOUBLE_EQ(engine.RoomLeft(), 40);
  Print(band10);
  EXPECT_EQ(engine.PageCount(), 1);
}

// Page texts of everything handed to a sink, page by page.
std::vector<std::string> FirstTexts(const std::vector<Page>& pages) {
  std::vector<std::string> texts;
  for (const Page& page : pages) texts.push_back(page.items.empty() ? std::string() : page.items[0].text);
  return texts;
}

TEST_F(PageEngineTest, ASinkTakesEachDocumentsPagesWhenTheDocumentEnds) {
  std::vector<Page> handed;
  int document = 0;
  engine.SetPageSink([&handed](Page&& page) { handed.push_back(std::move(page)); });
  engine.SetDocumentNamer([&document] { return "contrato " + std::to_string(document); });
  const SectionDef numbered = Section(4, 30, {Label("Página {pagina} de {paginas}", 0, 0, 40)});
  Print(numbered);
  Print(numbered);  // page 2 of the same document: nothing handed yet
  EXPECT_TRUE(handed.empty()) << "the page count is not known before the document ends";
  EXPECT_EQ(engine.Model().pages.size(), 2u) << "the document's pages are held";
  document = 1;
  engine.EndPage();
  Print(numbered);  // the next contract's first page ends the first document
  Print(band10);    // still on it
  ASSERT_EQ(handed.size(), 2u);
  EXPECT_EQ(engine.Model().pages.size(), 1u) << "only the open document is kept";
  engine.FlushPages();
  ASSERT_EQ(handed.size(), 3u);
  EXPECT_TRUE(engine.Model().pages.empty());
  EXPECT_EQ(engine.PageCount(), 3) << "pages opened over all documents";
  EXPECT_EQ(FirstTexts(handed), (std::vector<std::string>{"Página 1 de 2", "Página 2 de 2", "Página 1 de 1"}))
      << "numbered within each document";
  EXPECT_EQ(handed[0].document, "contrato 0");
  EXPECT_EQ(handed[1].document, "contrato 0");
  EXPECT_EQ(handed[2].document, "contrato 1") << "named when the page opened";
  EXPECT_EQ(handed[2].items.size(), 2u);
  engine.FlushPages();
  EXPECT_EQ(handed.size(), 3u) << "nothing is handed twice";
}

// A page end starts a new paper (a form copy, a term, the statement), so
// numbering starts again; a page that continues the paper, because a
// section did not fit or the report ended the page within the paper, counts
// in it.
TEST_F(PageEngineTest, EachPaperIsNumberedOnItsOwn) {
  const SectionDef numbered = Section(4, 30, {Label("{pagina} de {paginas}", 0, 0, 40)});
  Print(numbered);
  engine.EndPageWithinPaper();
  Print(numbered);  // the same paper goes on
  engine.EndPage();
  Print(numbered);  // a new paper
  Print(numbered);  // does not fit: still that paper
  engine.EndPage();
  engine.EndPageWithinPaper();  // no page open: nothing to go on with
  Print(numbered);
  const PageModel model = engine.TakeModel();
  std::vector<std::string> texts;
  for (const Page& page : model.pages) texts.push_back(page.items.at(0).text);
  EXPECT_EQ(texts, (std::vector<std::string>{"1 de 2", "2 de 2", "1 de 2", "2 de 2", "1 de 1"}));
}

// Without a sink the model keeps every document; each page count goes in
// when its document ends, and without a namer the print is one document.
TEST_F(PageEngineTest, PageCountsGoInWhenEachDocumentEnds) {
  const SectionDef numbered = Section(4, 30, {Label("{pagina}/{paginas}", 0, 0, 40), Field("{PAGINAS}", 40, 0)});
  struct Case {
    const char* what;
    std::vector<std::string> documents;  // the document of each page printed
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {"no namer: one document", {}, {"1/3", "2/3", "3/3"}},
      {"two documents", {"1-101", "1-101", "2-207"}, {"1/2", "2/2", "1/1"}},
      {"a document that comes back counts anew", {"1-101", "2-207", "1-101"}, {"1/1", "1/1", "1/1"}},
  };
  for (const Case& c : cases) {
    PageEngine pages(TinyPage());
    size_t page = 0;
    if (!c.documents.empty()) pages.SetDocumentNamer([&] { return c.documents.at(page); });
    for (page = 0; page < 3; ++page) pages.PrintSection(numbered, FieldText(FieldValue));
    const PageModel model = pages.TakeModel();
    ASSERT_EQ(model.pages.size(), 3u) << c.what;
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(model.pages[i].items.at(0).text, c.texts[i]) << c.what << ", page " << i + 1;
      EXPECT_EQ(model.pages[i].items.at(1).text, c.texts[i].substr(c.texts[i].find('/') + 1))
          << c.what << ": a field's text takes the count as well";
    }
  }
}

class KeepWithNextTest : public PageEngineTest {
 protected:
  KeepWithNextTest() {
    heading.keepWithNext = true;
    captions.keepWithNext = true;
  }
  SectionDef heading = Section(5, 7, {Label("DESCONTOS", 0, 2)});
  SectionDef captions = Section(2, 6, {Label("Código", 0, 1)});
  SectionDef row = Section(3, 5, {Field("LINHA", 0, 0)});
};

// The heading and the captions, 13 mm, fit below 25 mm; with the first
// row (18 mm) they do not: the three move to the next page together.
TEST_F(KeepWithNextTest, AHeadingMovesToTheNextPageWithItsFirstRow) {
  Print(band15);
  Print(band10);
  Print(heading);
  Print(captions);
  EXPECT_EQ(engine.PageCount(), 1) << "held, not yet placed";
  EXPECT_DOUBLE_EQ(engine.RoomLeft(), 2) << "the room left counts what is held";
  Print(row);
  ASSERT_EQ(engine.PageCount(), 2);
  ASSERT_EQ(Items(0).size(), 2u) << "nothing of the heading is left at the foot";
  ASSERT_EQ(Items(1).size(), 3u);
  EXPECT_EQ(Items(1)[0].text, "DESCONTOS");
  EXPECT_DOUBLE_EQ(Items(1)[0].y, 4 + 2);
  EXPECT_EQ(Items(1)[1].text, "Código");
  EXPECT_DOUBLE_EQ(Items(1)[1].y, 4 + 7 + 1);
  EXPECT_EQ(Items(1)[2].text, "linha");
  EXPECT_DOUBLE_EQ(Items(1)[2].y, 4 + 13);
  EXPECT_DOUBLE_EQ(engine.RoomLeft(), 40 - 18);
}

TEST_F(KeepWithNextTest, AHeadingThatFitsWithItsFirstRowStays) {
  Print(band15);
  Print(heading);
  Print(captions);
  Print(row);
  ASSERT_EQ(engine.PageCount(), 1);
  ASSERT_EQ(Items(0).size(), 4u);
  EXPECT_DOUBLE_EQ(Items(0)[3].y, 4 + 15 + 13);
}

// The texts are those of the moment the heading was printed, and a page end
// or the end of the print places what is held where it stands.
TEST_F(KeepWithNextTest, HeldSectionsKeepTheirTextsAndAreNeverLost) {
  std::string group = "PROVENTOS";
  const auto text = [&group](const ObjectDef&) { return group; };
  SectionDef groupHeading = Section(5, 7, {Field("GRUPO", 0, 0)});
  groupHeading.keepWithNext = true;
  engine.PrintSection(groupHeading, text);
  group = "DESCONTOS";
  engine.EndPage();
  engine.PrintSection(groupHeading, text);
  const PageModel model = engine.TakeModel();
  ASSERT_EQ(model.pages.size(), 2u);
  ASSERT_EQ(model.pages[0].items.size(), 1u);
  EXPECT_EQ(model.pages[0].items[0].text, "PROVENTOS");
  ASSERT_EQ(model.pages[1].items.size(), 1u);
  EXPECT_EQ(model.pages[1].items[0].text, "DESCONTOS");
}

// A chain taller than a page starts a fresh page and then breaks where it
// must, with no empty page on the way.
TEST_F(KeepWithNextTest, AChainTallerThanAPageBreaksWithinItself) {
  SectionDef tall = band30;
  tall.keepWithNext = true;
  Print(band10);
  Print(tall);
  Print(band15);
  ASSERT_EQ(engine.PageCount(), 3);
  EXPECT_EQ(Items(0)[0].text, "dez");
  EXPECT_EQ(Items(1)[0].text, "trinta");
  EXPECT_EQ(Items(2)[0].text, "quinze");
}

class RunningHeadTest : public PageEngineTest {
 protected:
  RunningHeadTest() {
    engine.SetRunningHead(
        RunningHead{Section(9, 8, {Label("(continuação) {pagina} de {paginas}", 0, 0, 40), Field("NOME", 40, 0)}),
                    [this](const ObjectDef&) { return worker; }});
  }
  std::string worker = "Ana";
};

TEST_F(RunningHeadTest, HeadsContinuationPagesOnly) {
  Print(band30);
  Print(band15);  // does not fit: a continuation page
  worker = "Bruno";
  engine.EndPage();
  Print(band30);  // a page begun after a page end has no head
  const PageModel model = engine.TakeModel();
  ASSERT_EQ(model.pages.size(), 3u);
  ASSERT_EQ(model.pages[0].items.size(), 1u);
  ASSERT_EQ(model.pages[1].items.size(), 3u);
  EXPECT_EQ(model.pages[1].items[0].text, "(continuação) 2 de 2") << "the page end starts the next paper";
  EXPECT_DOUBLE_EQ(model.pages[1].items[0].y, 4);
  EXPECT_EQ(model.pages[1].items[1].text, "Ana") << "the head's texts of the moment the page opened";
  EXPECT_EQ(model.pages[1].items[2].text, "quinze");
  EXPECT_DOUBLE_EQ(model.pages[1].items[2].y, 4 + 8 + 1) << "below the head";
  ASSERT_EQ(model.pages[2].items.size(), 1u);
  EXPECT_EQ(model.pages[2].items[0].text, "trinta");
}

// A section that does not fit even below the head alone is placed there and
// cut, rather than opening one head-only page after another.
TEST_F(RunningHeadTest, ASectionTallerThanTheRoomBelowTheHeadIsCutBelowIt) {
  const SectionDef tall = Section(4, 36, {Label("alto", 0, 0), Label("fundo", 0, 34)});
  Print(band10);
  Print(tall);  // fits on no page below the head: page 2, cut
  Print(band10);
  ASSERT_EQ(engine.PageCount(), 3);
  ASSERT_EQ(Items(1).size(), 3u) << "the head and the top of the section";
  EXPECT_EQ(Items(1)[2].text, "alto");
  EXPECT_EQ(Items(2)[2].text, "dez");
}

TEST_F(RunningHeadTest, SettingAHeadGivesBackTheOneBefore) {
  std::optional<RunningHead> previous = engine.SetRunningHead(std::nullopt);
  ASSERT_TRUE(previous.has_value());
  EXPECT_EQ(previous->section.number, 9);
  Print(band30);
  Print(band15);
  ASSERT_EQ(engine.PageCount(), 2);
  ASSERT_EQ(Items(1).size(), 1u) << "no head once it is taken off";
  EXPECT_FALSE(engine.SetRunningHead(std::move(previous)).has_value());
  Print(band30);
  ASSERT_EQ(engine.PageCount(), 3);
  EXPECT_EQ(Items(2).size(), 3u) << "and it is back";
}

}  // namespace
}  // namespace trct
