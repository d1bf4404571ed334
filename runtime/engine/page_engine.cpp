// The banded page engine: sections placed top to bottom within the margins,
// page breaks before sections that do not fit, keep-with-next chains moved
// whole, running heads on continuation pages, objects turned into placed
// items, page numbers counted per document.
#include "runtime/engine/page_engine.h"

#include <fmt/format.h>

#include <algorithm>

#include "host/sysutils.h"

namespace trct {

namespace {

constexpr double kEpsilon = 1e-9;                   // millimetres
constexpr std::string_view kMarkStart = "{pagina";  // both page marks begin so

// Every `mark` in the text replaced by `number`.
void ReplaceMark(std::string& text, std::string_view mark, const std::string& number) {
  for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + number.size())) {
    text.replace(at, mark.size(), number);
  }
}

PlacedItem BoxItem(const ObjectDef& object, double left, bool shade) {
  PlacedItem item;
  item.kind = PlacedItem::Kind::Box;
  item.x = left + object.x;
  item.y = object.y;
  item.w = object.w;
  item.h = object.h;
  item.shade = shade;
  item.fixed = true;
  return item;
}

PlacedItem TextItem(const ObjectDef& object, double left, std::string text) {
  PlacedItem item;
  item.kind = PlacedItem::Kind::Text;
  item.x = left + object.x;
  item.y = object.y;
  item.w = object.w;
  item.h = object.h;
  item.text = std::move(text);
  item.fontSize = object.fontSize;
  item.bold = object.bold;
  item.align = object.align;
  return item;
}

PlacedItem LineItem(const ObjectDef& object, double left) {
  PlacedItem item;
  item.kind = PlacedItem::Kind::Line;
  item.x = left + object.x;
  item.y = object.y;
  item.w = object.w;
  item.h = object.h;
  item.fixed = true;
  return item;
}

// How a message names an object: by its name, else by what it shows.
std::string BoxName(const ObjectDef& object) {
  if (!object.name.empty()) return object.name;
  if (!object.variable.empty()) return object.variable;
  if (!object.column.empty()) return object.column;
  return "sem nome";
}

}  // namespace

PageEngine::PageEngine(PageDef page, TextMeasurer* measurer) : measurer_(measurer) { model_.page = page; }

double PageEngine::HeldHeight() const {
  double height = 0;
  for (const Band& band : held_) height += band.height;
  return height;
}

double PageEngine::RoomLeft() const {
  const double usable = model_.page.usableHeight();
  return std::max(0.0, (pageOpen_ ? usable - y_ : usable) - HeldHeight());
}

std::optional<RunningHead> PageEngine::SetRunningHead(std::optional<RunningHead> head) {
  std::swap(head_, head);
  return head;
}

// A page of another document than the open one ends that document first; a
// page that is not a continuation ends the paper being numbered and starts
// the next.
void PageEngine::OpenPage(bool continuation) {
  std::string document = namer_ ? namer_() : std::string();
  if (model_.pages.size() > documentStart_ && model_.pages.back().document != document) EndDocument();
  if (!continuation && !paperGoesOn_) EndPaper();
  paperGoesOn_ = false;
  if (!model_.pages.empty()) itemsReserved_ = std::max(itemsReserved_, model_.pages.back().items.size());
  model_.pages.emplace_back();
  model_.pages.back().document = std::move(document);
  model_.pages.back().items.reserve(itemsReserved_);
  ++pagesOpened_;
  y_ = 0;
  pageOpen_ = true;
  pageHasBody_ = false;
  if (continuation && head_) {
    Band head;
    Compose(head_->section, head_->fieldText, {}, head);
    PlaceBand(head);
  }
}

// The paper's page count goes into the items waiting for it; the next page
// starts the next paper.
void PageEngine::EndPaper() {
  const std::string count = std::to_string(model_.pages.size() - paperStart_);
  for (const auto& [page, item] : pendingCounts_)
    ReplaceMark(model_.pages[page].items[item].text, kPageCountMark, count);
  pendingCounts_.clear();
  paperStart_ = model_.pages.size();
}

// The document's last paper is counted; then its pages go to the sink, or
// stay in the model.
void PageEngine::EndDocument() {
  EndPaper();
  if (sink_) {
    const auto start = Now();
    if (!model_.pages.empty()) itemsReserved_ = std::max(itemsReserved_, model_.pages.back().items.size());
    for (Page& page : model_.pages) sink_(std::move(page));
    model_.pages.clear();
    handing_ += Now() - start;
  }
  documentStart_ = paperStart_ = model_.pages.size();
}

void PageEngine::EndPage() {
  PlaceHeld();
  pageOpen_ = false;
  paperGoesOn_ = false;
}

void PageEngine::EndPageWithinPaper() {
  const bool open = pageOpen_;
  EndPage();
  paperGoesOn_ = open;
}

void PageEngine::FlushPages() {
  PlaceHeld();
  if (model_.pages.size() > documentStart_) EndDocument();
  pageOpen_ = false;
}

PageModel PageEngine::TakeModel() {
  FlushPages();
  PageModel taken = std::move(model_);
  model_ = PageModel{};
  model_.page = taken.page;
  pagesOpened_ = 0;
  documentStart_ = paperStart_ = 0;
  y_ = 0;
  return taken;
}

void PageEngine::PrintSection(const SectionDef& section, const FieldText& fieldText) {
  PlaceSection(section, fieldText, {});
}

void PageEngine::PrintSection(const SectionDef& section, const VariableText& variables,
                              const std::function<bool(const ObjectDef&)>& enabled) {
  const FieldText variableOnly = [&section, &variables](const ObjectDef& field) {
    if (!field.column.empty()) {
      throw Exception("Seção " + std::to_string(section.number) + ": o campo mostra a coluna \"" + field.column +
                      "\", mas este relatório não tem conjunto de dados.");
    }
    return variables(field.variable);
  };
  PlaceSection(section, variableOnly, enabled);
}

// The texts are taken now, whether the section is placed now or held for
// the next one. A section with nothing held before it is composed in a
// buffer kept from one section to the next.
void PageEngine::PlaceSection(const SectionDef& section, const FieldText& fieldText,
                              const std::function<bool(const ObjectDef&)>& enabled) {
  const auto start = Now();
  const auto handedBefore = handing_;
  if (held_.empty() && !section.keepWithNext) {
    Compose(section, fieldText, enabled, scratch_);
    PlaceInFlow(scratch_);
  } else {
    Band band;
    Compose(section, fieldText, enabled, band);
    held_.push_back(std::move(band));
    if (!section.keepWithNext) PlaceHeld();
  }
  placing_ += Now() - start - (handing_ - handedBefore);
}

// A chain that does not fit together below what the page holds starts a
// continuation page.
void PageEngine::PlaceHeld() {
  if (held_.empty()) return;
  if (held_.size() > 1 && pageOpen_ && pageHasBody_ && Overflows(HeldHeight())) OpenPage(true);
  for (Band& band : held_) PlaceInFlow(band);
  held_.clear();
}

bool PageEngine::Overflows(double height) const { return height > model_.page.usableHeight() - y_ + kEpsilon; }

// A section that does not fit goes to a new page; on a fresh page (or below
// the running head alone) it is placed whatever its height, so a section
// taller than the page is clipped rather than pushed on from page to page.
void PageEngine::PlaceInFlow(Band& band) {
  if (!pageOpen_)
    OpenPage(false);
  else if (pageHasBody_ && Overflows(band.height))
    OpenPage(true);
  PlaceBand(band);
  pageHasBody_ = true;
}

// Moves the band's items onto the open page at the current position.
void PageEngine::PlaceBand(Band& band) {
  const double top = model_.page.marginTop + y_;
  const double bottom = model_.page.height - model_.page.marginBottom;
  std::string number;
  for (PlacedItem& item : band.items) {
    item.y += top;
    // One search for what both marks begin with keeps unmarked texts cheap.
    const bool marked = item.kind == PlacedItem::Kind::Text && item.text.find(kMarkStart) != std::string::npos;
    if (marked && item.text.find(kPageNumberMark) != std::string::npos) {
      if (number.empty()) number = std::to_string(model_.pages.size() - paperStart_);
      ReplaceMark(item.text, kPageNumberMark, number);
    }
    const bool counted = marked && item.text.find(kPageCountMark) != std::string::npos;
    if (Add(std::move(item), bottom) && counted) {
      pendingCounts_.emplace_back(model_.pages.size() - 1, model_.pages.back().items.size() - 1);
    }
  }
  y_ += band.height;
}

void PageEngine::Compose(const SectionDef& section, const FieldText& fieldText,
                         const std::function<bool(const ObjectDef&)>& enabled, Band& band) {
  band.items.clear();
  band.height = section.height;
  const double left = model_.page.marginLeft;
  for (const ObjectDef& object : section.objects) {
    if (!object.enabled || (enabled && !enabled(object))) continue;
    switch (object.kind) {
      case ObjectDef::Kind::Line:
        band.items.push_back(LineItem(object, left));
        continue;
      case ObjectDef::Kind::Box:
        if (object.shade) band.items.push_back(BoxItem(object, left, true));
        band.items.push_back(BoxItem(object, left, false));
        continue;
      case ObjectDef::Kind::Label:
      case ObjectDef::Kind::Field:
        break;
    }
    if (object.shade) band.items.push_back(BoxItem(object, left, true));
    std::string text = object.kind == ObjectDef::Kind::Label ? object.text : fieldText(object);
    if (!text.empty()) {
      PlacedItem item = TextItem(object, left, std::move(text));
      item.fixed = object.kind == ObjectDef::Kind::Label && item.text.find(kMarkStart) == std::string::npos;
      Fit(object, item);
      band.items.push_back(std::move(item));
    }
    if (object.frame) band.items.push_back(BoxItem(object, left, false));
  }
}

// An object showing the text it showed last time is a figure or not as it
// was then, and in the same box fits as it did.
void PageEngine::Fit(const ObjectDef& object, PlacedItem& text) {
  const double width = measurer_ != nullptr ? TextRoomPoints(text, model_.page.width) : 0;
  if (width <= 0) {
    text.figure = object.figure || IsFigureText(text.text);
    return;
  }
  LastFit& last = lastFits_[&object];
  if (last.text != text.text) {
    last.text = text.text;  // into the room the last text had
    last.figureText = IsFigureText(last.text);
    last.fresh = false;
  }
  text.figure = object.figure || last.figureText;
  const TextBox box{width, text.h * kPointsPerMm, object.fontSize, object.minFontSize, object.bold, text.figure};
  if (!last.fresh || !(last.box == box)) {
    last.fitted = fits_.Fit(text.text, box, *measurer_);
    last.box = box;
    last.fresh = true;
  }
  const FittedText& fitted = last.fitted;
  if (fitted.cut && text.figure) {
    throw Exception(
        fmt::format("Não foi possível imprimir: o valor \"{}\" não cabe no campo \"{}\" ({:g} mm de "
                    "largura), nem no tamanho mínimo de {:g} pt.",
                    text.text, BoxName(object), text.w, object.minFontSize));
  }
  text.fontSize = fitted.fontSize;
  text.secondLine = fitted.secondLine;
}

// Keeps the part of an item above the bottom margin: an item that starts
// below it is dropped, one that crosses it is cut (a slanted line keeps its
// direction). Whether the item was kept.
bool PageEngine::Add(PlacedItem&& item, double bottom) {
  if (item.y > bottom + kEpsilon) return false;
  if (item.y + item.h > bottom + kEpsilon) {
    if (item.kind != PlacedItem::Kind::Line && item.y >= bottom - kEpsilon) return false;
    const double kept = bottom - item.y;
    if (item.kind == PlacedItem::Kind::Line) item.w *= kept / item.h;
    item.h = kept;
  }
  model_.pages.back().items.push_back(std::move(item));
  return true;
}

}  // namespace trct
