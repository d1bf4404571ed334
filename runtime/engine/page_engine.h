// The banded page engine: prints sections one below the other on pages of
// the definition's size.
//
// Print a section with PrintSection: its objects are placed at the current
// position with the variables' current texts, and the position moves down by
// the section's height. A section that does not fit in the room left starts
// a new page first. Fits() tells whether sections of a total height still fit;
// EndPage() makes the next section start a new page (a page with nothing on
// it is never ended, so no empty page comes out).
//
// Pages open lazily: the first section printed after a page end (or at the
// start) opens the page it goes on, so ending a page twice, or before
// anything was printed, does nothing. A section taller than a whole page is
// placed at the top of a fresh page and clipped at the bottom margin; the
// page then counts as full.
//
// Keeping together: a section marked keep_with_next is held, its texts
// taken when it is printed, until the next section comes; the two (or a
// chain of such sections and the first unmarked one after them) go on the
// same page, so a heading never stands alone at the foot of a page. A page
// end, FlushPages and TakeModel place what is held where it stands.
//
// Continuation pages: a page opened because a section did not fit (not one
// opened after a page end) starts with the running head, when one is set
// (SetRunningHead): the section is placed at the top with its fields' texts
// of that moment, and the section that did not fit goes below it.
//
// What each object becomes, in absolute millimetres from the page's
// top-left corner (see PlacedItem):
// - label, field: a shaded Box first when `shade` is set, then the Text
//   (none when the text is empty), then an outline Box when `frame` is set;
//   in the text, every "{pagina}" (kPageNumberMark) becomes the number of
//   the page within its paper and every "{paginas}" (kPageCountMark) the
//   number of pages of the paper, so "Página {pagina} de {paginas}" prints
//   "Página 2 de 2" on the continuation page of a two-page form copy. A
//   paper is what EndPage starts (one copy of the form, one term, the
//   statement), with the pages that continue it: those opened because a
//   section did not fit and those after EndPageWithinPaper; it never spans
//   two documents;
// - box: a shaded Box when `shade` is set, then its outline Box;
// - line: a Line.
// An object whose `enabled` is false prints nothing. Boxes, lines, labels
// without page marks and the shades and outlines of labels and fields are
// marked fixed: they show the definition alone, whatever the data.
//
// Documents: a document namer, when set, names the document of each page as
// the page opens (the contract it is printed for); consecutive pages of one
// name are one document, and without a namer the whole print is one. A
// paper's page count is known only when it ends, when the next paper or
// document begins, or at FlushPages and TakeModel; until then Model() shows
// "{paginas}" unreplaced on its pages.
//
// With a text measurer, each text is fitted to its box as it is placed
// (see text_fit.h): the item carries the size and the line break the
// renderers draw. A figure that does not fit even at its box's minimum
// size raises Exception naming the box and the value, and nothing of the
// print is drawn from it. Without a measurer texts keep their font size
// and their one line.
//
// Pages can be handed on as they are finished instead of kept (a batch of
// thousands of forms would hold them all): with a page sink set, the pages
// of a document go to the sink when the document ends, so the model holds
// one document's pages at most (a few pages of one contract).
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/definition/report_definition.h"
#include "runtime/engine/fit_memory.h"
#include "runtime/engine/page_model.h"
#include "runtime/engine/text_fit.h"
#include "runtime/engine/text_measurer.h"

namespace trct {

// Stand for the page's number within its document, and for the number of
// pages of the document, in a label's or field's text.
inline constexpr std::string_view kPageNumberMark = "{pagina}";
inline constexpr std::string_view kPageCountMark = "{paginas}";

// Takes a finished page.
using PageSink = std::function<void(Page&& page)>;
// The document a page opened now belongs to.
using DocumentNamer = std::function<std::string()>;

// The current text of a report variable.
using VariableText = std::function<std::string(const std::string& name)>;
// The text a field object shows now: its variable's text, or its column's
// value on the dataset's current row, formatted as the field says.
using FieldText = std::function<std::string(const ObjectDef& field)>;

// What every continuation page starts with: a section, and the texts of its
// fields when the page opens.
struct RunningHead {
  SectionDef section;
  FieldText fieldText;
};

class PageEngine {
 public:
  // `measurer`, when given, must outlive the engine.
  explicit PageEngine(PageDef page, TextMeasurer* measurer = nullptr);

  // Room left on the current page, in millimetres, below the sections held
  // to be kept with the next (a full page when no page is open yet or the
  // last one was ended).
  double RoomLeft() const;
  bool Fits(double height) const { return height <= RoomLeft() + 1e-9; }
  // Places a section whose fields show report variables only (a field of a
  // column raises Exception); objects disabled in `enabled` (when given), or
  // by their own flag, print nothing.
  void PrintSection(const SectionDef& section, const VariableText& variables,
                    const std::function<bool(const ObjectDef&)>& enabled);
  // Places a section; each field shows what `fieldText` gives for it, and
  // objects whose own `enabled` flag is off print nothing.
  void PrintSection(const SectionDef& section, const FieldText& fieldText);
  void EndPage();
  // Ends the page within the paper being printed: the next page continues
  // it (a form whose table goes on overleaf), so it counts in the same
  // "Página {pagina} de {paginas}"; no running head is placed on it.
  void EndPageWithinPaper();

  // Hands every finished document's pages to `sink` from now on (nullptr:
  // keep them).
  void SetPageSink(PageSink sink) { sink_ = std::move(sink); }
  // Places the sections held, ends the page and the document (its page
  // count goes in) and hands its pages to the sink.
  void FlushPages();
  void SetDocumentNamer(DocumentNamer namer) { namer_ = std::move(namer); }
  // Sets the head of the continuation pages from now on (nullopt: none) and
  // returns the one set before, so that a module can put it back.
  std::optional<RunningHead> SetRunningHead(std::optional<RunningHead> head);

  const PageModel& Model() const { return model_; }
  PageModel TakeModel();
  // Pages opened so far, handed on or not, over all documents.
  int PageCount() const { return pagesOpened_; }
  // Time spent placing sections, and handing pages to the sink (which may
  // wait for a renderer), since MeasureTimes; 0 without it. The clock is
  // read twice a section, tens of times a contract, so only when asked.
  void MeasureTimes() { measuring_ = true; }
  double PlacingSeconds() const { return std::chrono::duration<double>(placing_).count(); }
  double HandingSeconds() const { return std::chrono::duration<double>(handing_).count(); }

 private:
  // A section's items with the texts of the moment it was printed, placed
  // relative to the section's top (x already from the page's left edge).
  struct Band {
    double height = 0;
    std::vector<PlacedItem> items;
  };
  void OpenPage(bool continuation);
  void EndPaper();
  void EndDocument();
  void PlaceSection(const SectionDef& section, const FieldText& fieldText,
                    const std::function<bool(const ObjectDef&)>& enabled);
  void Compose(const SectionDef& section, const FieldText& fieldText,
               const std::function<bool(const ObjectDef&)>& enabled, Band& band);
  void PlaceHeld();
  bool Overflows(double height) const;
  void PlaceInFlow(Band& band);
  void PlaceBand(Band& band);
  bool Add(PlacedItem&& item, double bottom);
  double HeldHeight() const;
  void Fit(const ObjectDef& object, PlacedItem& text);
  PageModel model_;
  TextMeasurer* measurer_;
  // The same text in the same box fits the same way. Most objects show
  // the text they showed last time (captions, a copy's values), which one
  // comparison finds; the memory finds the texts met before that.
  struct LastFit {
    std::string text;
    bool figureText = false;  // IsFigureText(text)
    TextBox box;
    FittedText fitted;
    bool fresh = false;  // `fitted` is the fit of `text` in `box`
  };
  std::unordered_map<const ObjectDef*, LastFit> lastFits_;
  FitMemory fits_;
  PageSink sink_;
  DocumentNamer namer_;
  std::optional<RunningHead> head_;
  std::vector<Band> held_;  // keep-with-next sections waiting for the next
  Band scratch_;            // the section being placed when nothing is held
  int pagesOpened_ = 0;
  std::size_t itemsReserved_ = 0;  // room a new page takes at once: the most items a page has had
  size_t documentStart_ = 0;       // index in model_.pages of the open document's first page
  size_t paperStart_ = 0;          // index in model_.pages of the open paper's first page
  bool paperGoesOn_ = false;       // the next page continues the open paper (EndPageWithinPaper)
  // Items, by page and item index in model_.pages, whose text holds
  // kPageCountMark, to be filled in when the paper ends.
  std::vector<std::pair<size_t, size_t>> pendingCounts_;
  std::chrono::steady_clock::time_point Now() const {
    return measuring_ ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
  }
  bool measuring_ = false;
  std::chrono::steady_clock::duration placing_{};
  std::chrono::steady_clock::duration handing_{};
  double y_ = 0;  // position below the top margin on the open page
  bool pageOpen_ = false;
  bool pageHasBody_ = false;  // something but the running head is on the open page
};

}  // namespace trct
