// The PDF renderer: the page model drawn with cairo, its texts laid out with
// pango, one PDF page per model page, of the definition's page size.
//
// What each placed item becomes (positions in millimetres from the page's
// top-left corner, converted to points):
// - Text: DejaVu Sans (bold when the item is bold) at the item's size in
//   points, in black, on one line aligned left, centred or right within the
//   item's width and centred vertically in its height. A text wider than
//   its width is ellipsized at the end, so its start stays where it was
//   aligned and the "…" shows it was cut (the document still holds the
//   whole text behind the "…", so a search or a copy finds it); nothing is
//   ever drawn past the width. A text of width 0 has room to the page's
//   right edge; a text of no font size draws nothing.
// - Box: an outline of kLineWidthPt; a shaded box is a light-grey fill
//   (kShadeGrey) without an outline.
// - Line: a straight line of kLineWidthPt.
// Items are drawn in the page's order, so a shade laid first stays beneath
// the text on it.
//
// The output depends only on the model: the document's title and creator
// are "trct" and its creation and modification dates are fixed
// (kPdfFixedDate), so printing the same pages twice gives the same bytes.
// A model without pages gives a document with one blank page (a PDF holds
// at least one).
//
// Before drawing, fontconfig is asked whether DejaVu Sans is really
// installed (see font_check.h); a missing font, a cairo error or a failed
// write raises Exception saying what went wrong.
#pragma once

#include <string>

#include "runtime/engine/page_model.h"

namespace trct {

inline constexpr double kPointsPerMm = 72.0 / 25.4;
inline constexpr double kLineWidthPt = 0.5;
inline constexpr double kShadeGrey = 0.85;  // 0 black, 1 white
inline constexpr const char* kPdfFixedDate = "2000-01-01T00:00:00Z";

// Raises Exception when the renderer's font is not installed (see
// font_check.h); asks fontconfig once per process. RenderPdf checks first
// too; a program can call this before a long print to fail early.
void RequirePdfFont();

// The document's bytes.
std::string RenderPdf(const PageModel& model);

// The room a text takes when the renderer draws it on one line, uncut: its
// logical width and height in millimetres. For checking that a layout's
// texts fit their boxes.
struct PdfTextExtent {
  double width = 0;
  double height = 0;
};
PdfTextExtent MeasurePdfText(const std::string& text, double points, bool bold);

// Writes the document to a file, replacing it whole: the file is written
// only once the document is complete, and a failed write leaves any
// previous file as it was and raises Exception naming the file.
void WritePdfFile(const PageModel& model, const std::string& path);

}  // namespace trct
