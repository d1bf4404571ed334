// The banded page engine: sections placed top to bottom within the margins,
// page breaks before sections that do not fit, keep-with-next chains moved
// whole, running heads on continuation pages, objects turned into placed
// items, page numbers counted per document.
#include "runtime/engine/page_engine.h"

#include <algorithm>

#include "host/sysutils.h"

namespace trct {

namespace {

constexpr double kEpsilon = 1e-9;  // millimetres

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
  return item;
}

}  // namespace

PageEngine::PageEngine(PageDef page) { model_.page = page; }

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

// A page of another document than the open one ends that document first.
void PageEngine::OpenPage(bool continuation) {
  std::string document = namer_ ? namer_() : std::string();
  if (model_.pages.size() > documentStart_ && model_.pages.back().document != document) EndDocument();
  model_.pages.emplace_back();
  model_.pages.back().document = std::move(document);
  ++pagesOpened_;
  y_ = 0;
  pageOpen_ = true;
  pageHasBody_ = false;
  if (continuation && head_) PlaceBand(Compose(head_->section, head_->fieldText, {}));
}

// The document's page count goes into the items waiting for it; then its
// pages go to the sink, or stay in the model.
void PageEngine::EndDocument() {
  const std::string count = std::to_string(model_.pages.size() - documentStart_);
  for (const auto& [page, item] : pendingCounts_) ReplaceMark(model_.pages[page].items[item].text, kPageCountMark, count);
  pendingCounts_.clear();
  if (sink_) {
    const auto start = std::chrono::steady_clock::now();
    for (Page& page : model_.pages) sink_(std::move(page));
    model_.pages.clear();
    handing_ += std::chrono::steady_clock::now() - start;
  }
  documentStart_ = model_.pages.size();
}

void PageEngine::EndPage() {
  PlaceHeld();
  pageOpen_ = false;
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
  documentStart_ = 0;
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
// the next one.
void PageEngine::PlaceSection(const SectionDef& section, const FieldText& fieldText,
                              const std::function<bool(const ObjectDef&)>& enabled) {
  const auto start = std::chrono::steady_clock::now();
  const auto handedBefore = handing_;
  held_.push_back(Compose(section, fieldText, enabled));
  if (!section.keepWithNext) PlaceHeld();
  placing_ += std::chrono::steady_clock::now() - start - (handing_ - handedBefore);
}

// A chain that does not fit together below what the page holds starts a
// continuation page. Each section that does not fit goes to a new page; on
// a fresh page (or below the running head alone) it is placed whatever its
// height, so a section taller than the page is clipped rather than pushed
// on from page to page.
void PageEngine::PlaceHeld() {
  if (held_.empty()) return;
  const auto overflows = [this](double height) { return height > model_.page.usableHeight() - y_ + kEpsilon; };
  if (held_.size() > 1 && pageOpen_ && pageHasBody_ && overflows(HeldHeight())) OpenPage(true);
  std::vector<Band> chain = std::move(held_);
  held_.clear();
  for (Band& band : chain) {
    if (!pageOpen_) OpenPage(false);
    else if (pageHasBody_ && overflows(band.height)) OpenPage(true);
    PlaceBand(std::move(band));
    pageHasBody_ = true;
  }
}

void PageEngine::PlaceBand(Band band) {
  const double top = model_.page.marginTop + y_;
  const double bottom = model_.page.height - model_.page.marginBottom;
  const std::string number = std::to_string(model_.pages.size() - documentStart_);
  for (PlacedItem& item : band.items) {
    item.y += top;
    if (item.kind == PlacedItem::Kind::Text) ReplaceMark(item.text, kPageNumberMark, number);
    Add(std::move(item), bottom);
  }
  y_ += band.height;
}

PageEngine::Band PageEngine::Compose(const SectionDef& section, const FieldText& fieldText,
                                     const std::function<bool(const ObjectDef&)>& enabled) const {
  Band band;
  band.height = section.height;
  const double left = model_.page.marginLeft;
  for (const ObjectDef& object : section.objects) {
    if (!object.enabled || (enabled && !enabled(object))) continue;
    switch (object.kind) {
      case ObjectDef::Kind::Line: band.items.push_back(LineItem(object, left)); continue;
      case ObjectDef::Kind::Box:
        if (object.shade) band.items.push_back(BoxItem(object, left, true));
        band.items.push_back(BoxItem(object, left, false));
        continue;
      case ObjectDef::Kind::Label:
      case ObjectDef::Kind::Field: break;
    }
    if (object.shade) band.items.push_back(BoxItem(object, left, true));
    std::string text = object.kind == ObjectDef::Kind::Label ? object.text : fieldText(object);
    if (!text.empty()) band.items.push_back(TextItem(object, left, std::move(text)));
    if (object.frame) band.items.push_back(BoxItem(object, left, false));
  }
  return band;
}

// Keeps the part of an item above the bottom margin: an item that starts
// below it is dropped, one that crosses it is cut (a slanted line keeps its
// direction).
void PageEngine::Add(PlacedItem item, double bottom) {
  if (item.y > bottom + kEpsilon) return;
  if (item.y + item.h > bottom + kEpsilon) {
    if (item.kind != PlacedItem::Kind::Line && item.y >= bottom - kEpsilon) return;
    const double kept = bottom - item.y;
    if (item.kind == PlacedItem::Kind::Line) item.w *= kept / item.h;
    item.h = kept;
  }
  std::vector<PlacedItem>& items = model_.pages.back().items;
  if (item.kind == PlacedItem::Kind::Text && item.text.find(kPageCountMark) != std::string::npos) {
    pendingCounts_.emplace_back(model_.pages.size() - 1, items.size());
  }
  items.push_back(std::move(item));
}

}  // namespace trct
