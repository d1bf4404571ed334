// The plain-text renderer: the page model drawn on a character grid, for a
// quick look at a print in a terminal or a diff.
//
// The grid has one column per 2 mm and one line per 4 mm (an A4 page is 105
// columns by 75 lines). A text goes on the line that holds the middle of
// its box (a text the engine wrapped, on that one line), from the column of
// its left edge, aligned within its width in columns (counting characters,
// not bytes); a text of width 0 runs to the page's edge. Prose is cut to
// its width; a figure (see PlacedItem) never is: longer than its box, it
// overflows on the side away from its alignment. On each line the texts
// stand at least one blank apart, left to right: one in the way pushes the
// next to the right, and the line grows past the page's columns when it
// must; prose stops a blank short of the next figure. Texts of boxes that
// touch side by side, all aligned left (the parts of an address), are
// written as one, a blank between the parts, when the whole fits their
// boxes. Horizontal lines are drawn as "_" beneath the texts; boxes,
// shading and other lines are left out, since on this grid they would fall
// on the texts they frame. Lines lose their trailing
// blanks, a page its empty lines at the bottom, and each page after the
// first begins with a line holding only a form feed ("\f").
#pragma once

#include <memory>
#include <string>

#include "runtime/engine/page_model.h"

namespace trct {

class AtomicFile;

inline constexpr double kTextColumnMm = 2.0;
inline constexpr double kTextLineMm = 4.0;

std::string RenderText(const PageModel& model);
// Writes the text to a file, replacing it whole: a failed write leaves any
// previous file as it was and raises Exception naming the file.
void WriteTextFile(const PageModel& model, const std::string& path);

// The same text written page by page while a print runs: the pages go to a
// temporary file beside the target, which Commit puts in place; a writer
// destroyed without Commit leaves any previous file as it was.
class TextFileWriter {
 public:
  TextFileWriter(const std::string& path, const PageDef& page);
  ~TextFileWriter();
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;

  void AddPage(const Page& page);
  void Commit();

 private:
  PageDef page_;
  std::unique_ptr<AtomicFile> file_;
  bool first_ = true;
};

}  // namespace trct
