// The drawing floor of a batch print: the pages of a print's text rendering
// (pages separated by form feeds) drawn into one PDF with cairo and pango,
// each run of text between wider gaps laid out on its own at its column and
// line, in DejaVu Sans, on A4 pages with a frame around the text: about the
// same text as the print's PDF, drawn the way a general-purpose stack draws
// it (cairo's PDF surface, pango layouts), without the page model. The
// print's own writer shapes with the same pango and harfbuzz but writes the
// PDF itself, so it runs well under this floor. Prints the pages drawn.
//
//   draw_floor TEXT PDF
#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kPageWidth = 595.28;
constexpr double kPageHeight = 841.89;
constexpr double kMargin = 28.0;
constexpr double kColumn = 4.6;  // points a character column takes
constexpr double kLine = 10.2;   // points a line takes

struct Run {
  size_t column;
  std::string text;
};

// The runs of a line: texts separated by two spaces or more.
std::vector<Run> Runs(const std::string& line) {
  std::vector<Run> runs;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    if (i >= line.size()) break;
    size_t end = i;
    while (end < line.size() && !(line[end] == ' ' && (end + 1 >= line.size() || line[end + 1] == ' '))) ++end;
    runs.push_back({i, line.substr(i, end - i)});
    i = end;
  }
  return runs;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: draw_floor TEXT PDF\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "draw_floor: cannot read %s\n", argv[1]);
    return 1;
  }
  std::ostringstream all;
  all << in.rdbuf();
  const std::string text = all.str();

  cairo_surface_t* surface = cairo_pdf_surface_create(argv[2], kPageWidth, kPageHeight);
  cairo_t* cr = cairo_create(surface);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans 7");
  pango_layout_set_font_description(layout, font);

  long pages = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\f', start);
    if (end == std::string::npos) end = text.size();
    const std::string page = text.substr(start, end - start);
    start = end + 1;
    if (page.find_first_not_of(" \n\r") == std::string::npos) {
      if (end == text.size()) break;
      continue;
    }
    cairo_set_line_width(cr, 0.5);
    cairo_rectangle(cr, kMargin, kMargin, kPageWidth - 2 * kMargin, kPageHeight - 2 * kMargin);
    cairo_stroke(cr);
    std::istringstream lines(page);
    double y = kMargin + 4;
    for (std::string line; std::getline(lines, line); y += kLine) {
      for (const Run& run : Runs(line)) {
        cairo_move_to(cr, kMargin + 4 + kColumn * static_cast<double>(run.column), y);
        pango_layout_set_text(layout, run.text.c_str(), static_cast<int>(run.text.size()));
        pango_cairo_update_layout(cr, layout);
        pango_cairo_show_layout(cr, layout);
      }
    }
    cairo_show_page(cr);
    ++pages;
    if (end == text.size()) break;
  }
  pango_font_description_free(font);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!ok) {
    std::fprintf(stderr, "draw_floor: cannot write %s\n", argv[2]);
    return 1;
  }
  std::printf("%ld pages\n", pages);
  return 0;
}
