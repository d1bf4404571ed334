// The banded page engine: sections placed top to bottom within the margins,
// page breaks before sections that do not fit, objects turned into placed
// items.
#include "runtime/engine/page_engine.h"

#include <fmt/format.h>

#include <algorithm>

#include "host/sysutils.h"

namespace trct {

namespace {

constexpr double kEpsilon = 1e-9;  // millimetres

// Every kPageNumberMark in the text replaced by the page's number.
std::string WithPageNumber(std::string text, int pageNumber) {
  std::size_t at = text.find(kPageNumberMark);
  if (at == std::string::npos) return text;
  const std::string number = std::to_string(pageNumber);
  while (at != std::string::npos) {
    text.replace(at, kPageNumberMark.size(), number);
    at = text.find(kPageNumberMark, at + number.size());
  }
  return text;
}

PlacedItem BoxItem(const ObjectDef& object, double left, double top, bool shade) {
  PlacedItem item;
  item.kind = PlacedItem::Kind::Box;
  item.x = left + object.x;
  item.y = top + object.y;
  item.w = object.w;
  item.h = object.h;
  item.shade = shade;
  return item;
}

PlacedItem TextItem(const ObjectDef& object, double left, double top, std::string text) {
  PlacedItem item;
  item.kind = PlacedItem::Kind::Text;
  item.x = left + object.x;
  item.y = top + object.y;
  item.w = object.w;
  item.h = object.h;
  item.text = std::move(text);
  item.fontSize = object.fontSize;
  item.bold = object.bold;
  item.align = object.align;
  return item;
}

PlacedItem LineItem(const ObjectDef& object, double left, double top) {
  PlacedItem item;
  item.kind = PlacedItem::Kind::Line;
  item.x = left + object.x;
  item.y = top + object.y;
  item.w = object.w;
  item.h = object.h;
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

double PageEngine::RoomLeft() const {
  const double usable = model_.page.usableHeight();
  return pageOpen_ ? std::max(0.0, usable - y_) : usable;
}

void PageEngine::OpenPage() {
  if (sink_) FlushPages();
  model_.pages.emplace_back();
  if (namer_) model_.pages.back().document = namer_();
  ++pagesOpened_;
  y_ = 0;
  pageOpen_ = true;
}

void PageEngine::EndPage() { pageOpen_ = false; }

void PageEngine::FlushPages() {
  if (!sink_) return;
  const auto start = std::chrono::steady_clock::now();
  for (Page& page : model_.pages) sink_(std::move(page));
  model_.pages.clear();
  pageOpen_ = false;
  handing_ += std::chrono::steady_clock::now() - start;
}

PageModel PageEngine::TakeModel() {
  PageModel taken = std::move(model_);
  model_ = PageModel{};
  model_.page = taken.page;
  pagesOpened_ = 0;
  y_ = 0;
  pageOpen_ = false;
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

// A section that does not fit goes to a new page; on a fresh page it is
// placed whatever its height, so a section taller than the page is clipped
// rather than pushed on from page to page.
void PageEngine::PlaceSection(const SectionDef& section, const FieldText& fieldText,
                              const std::function<bool(const ObjectDef&)>& enabled) {
  const auto start = std::chrono::steady_clock::now();
  const auto handedBefore = handing_;
  if (!pageOpen_ || !Fits(section.height)) OpenPage();
  const double top = model_.page.marginTop + y_;
  const double bottom = model_.page.height - model_.page.marginBottom;
  for (const ObjectDef& object : section.objects) {
    if (!object.enabled || (enabled && !enabled(object))) continue;
    PlaceObject(object, fieldText, top, bottom);
  }
  y_ += section.height;
  placing_ += std::chrono::steady_clock::now() - start - (handing_ - handedBefore);
}

void PageEngine::PlaceObject(const ObjectDef& object, const FieldText& fieldText, double top, double bottom) {
  const double left = model_.page.marginLeft;
  switch (object.kind) {
    case ObjectDef::Kind::Line: Add(LineItem(object, left, top), bottom); return;
    case ObjectDef::Kind::Box:
      if (object.shade) Add(BoxItem(object, left, top, true), bottom);
      Add(BoxItem(object, left, top, false), bottom);
      return;
    case ObjectDef::Kind::Label:
    case ObjectDef::Kind::Field: break;
  }
  if (object.shade) Add(BoxItem(object, left, top, true), bottom);
  std::string text =
      WithPageNumber(object.kind == ObjectDef::Kind::Label ? object.text : fieldText(object), PageCount());
  if (!text.empty()) {
    PlacedItem item = TextItem(object, left, top, std::move(text));
    Fit(object, item);
    Add(std::move(item), bottom);
  }
  if (object.frame) Add(BoxItem(object, left, top, false), bottom);
}

void PageEngine::Fit(const ObjectDef& object, PlacedItem& text) {
  text.figure = object.figure || IsFigureText(text.text);
  if (measurer_ == nullptr) return;
  const TextBox box{TextRoomPoints(text, model_.page.width), text.h * kPointsPerMm, object.fontSize,
                    object.minFontSize, object.bold, text.figure};
  if (box.width <= 0) return;
  LastFit& last = lastFits_[&object];
  if (last.text != text.text || !(last.box == box)) last = LastFit{text.text, box, FitText(text.text, box, *measurer_)};
  const FittedText& fitted = last.fitted;
  if (fitted.cut && text.figure) {
    throw Exception(fmt::format("Não foi possível imprimir: o valor \"{}\" não cabe no campo \"{}\" ({:g} mm de "
                                "largura), nem no tamanho mínimo de {:g} pt.",
                                text.text, BoxName(object), text.w, object.minFontSize));
  }
  text.fontSize = fitted.fontSize;
  text.secondLine = fitted.secondLine;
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
  model_.pages.back().items.push_back(std::move(item));
}

}  // namespace trct
