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
// What each object becomes, in absolute millimetres from the page's
// top-left corner (see PlacedItem):
// - label, field: a shaded Box first when `shade` is set, then the Text
//   (none when the text is empty), then an outline Box when `frame` is set;
//   in the text, every "{pagina}" (kPageNumberMark) becomes the number of
//   the page it is placed on, counted from 1 over all the pages of the
//   model, so a heading "Página {pagina}" prints "Página 2" on the second;
// - box: a shaded Box when `shade` is set, then its outline Box;
// - line: a Line.
// An object whose `enabled` is false prints nothing.
//
// With a text measurer, each text is fitted to its box as it is placed
// (see text_fit.h): the item carries the size and the line break the
// renderers draw. A figure that does not fit even at its box's minimum
// size raises Exception naming the box and the value, and nothing of the
// print is drawn from it. Without a measurer texts keep their font size
// and their one line.
//
// Pages can be handed on as they are finished instead of kept (a batch of
// thousands of forms would hold them all): with a page sink set, a page
// goes to the sink when the next page opens or when FlushPages is called
// at the end of the print, and the model keeps only the page still open.
// Page numbers count every page of the print either way. A document namer,
// when set, names the document of each page as the page opens.
#pragma once

#include <chrono>
#include <functional>
#include <unordered_map>
#include <string>
#include <string_view>

#include "runtime/definition/report_definition.h"
#include "runtime/engine/page_model.h"
#include "runtime/engine/text_fit.h"
#include "runtime/engine/text_measurer.h"

namespace trct {

// Stands for the page number in a label's or field's text.
inline constexpr std::string_view kPageNumberMark = "{pagina}";

// Takes a finished page.
using PageSink = std::function<void(Page&& page)>;
// The document a page opened now belongs to.
using DocumentNamer = std::function<std::string()>;

// The current text of a report variable.
using VariableText = std::function<std::string(const std::string& name)>;
// The text a field object shows now: its variable's text, or its column's
// value on the dataset's current row, formatted as the field says.
using FieldText = std::function<std::string(const ObjectDef& field)>;

class PageEngine {
 public:
  // `measurer`, when given, must outlive the engine.
  explicit PageEngine(PageDef page, TextMeasurer* measurer = nullptr);

  // Room left on the current page, in millimetres (a full page when no page
  // is open yet or the last one was ended).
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

  // Hands every finished page to `sink` from now on (nullptr: keep them).
  void SetPageSink(PageSink sink) { sink_ = std::move(sink); }
  // Hands the pages still held, the open one included, to the sink.
  void FlushPages();
  void SetDocumentNamer(DocumentNamer namer) { namer_ = std::move(namer); }

  const PageModel& Model() const { return model_; }
  PageModel TakeModel();
  // Pages opened so far, handed on or not.
  int PageCount() const { return pagesOpened_; }
  // Time spent placing sections, and handing pages to the sink (which may
  // wait for a renderer), since the engine was made.
  double PlacingSeconds() const { return std::chrono::duration<double>(placing_).count(); }
  double HandingSeconds() const { return std::chrono::duration<double>(handing_).count(); }

 private:
  void OpenPage();
  void PlaceSection(const SectionDef& section, const FieldText& fieldText,
                    const std::function<bool(const ObjectDef&)>& enabled);
  void PlaceObject(const ObjectDef& object, const FieldText& fieldText, double top, double bottom);
  void Fit(const ObjectDef& object, PlacedItem& text);
  void Add(PlacedItem item, double bottom);
  // The last text fitted for an object, and the box it was fitted to: the
  // same text in the same box fits the same way.
  struct LastFit {
    std::string text;
    TextBox box;
    FittedText fitted;
  };
  PageModel model_;
  TextMeasurer* measurer_;
  std::unordered_map<const ObjectDef*, LastFit> lastFits_;
  PageSink sink_;
  DocumentNamer namer_;
  int pagesOpened_ = 0;
  std::chrono::steady_clock::duration placing_{};
  std::chrono::steady_clock::duration handing_{};
  double y_ = 0;          // position below the top margin on the open page
  bool pageOpen_ = false;
};

}  // namespace trct
