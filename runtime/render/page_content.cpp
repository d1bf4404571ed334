// The content stream of a page (see page_content.h).
#include "runtime/render/page_content.h"

#include <cmath>
#include <cstdint>

#include "runtime/render/pdf_fonts.h"
#include "runtime/render/pdf_object_writer.h"
#include "runtime/render/text_shaper.h"

namespace trct {

namespace {

double Pt(double mm) { return mm * kPointsPerMm; }

void PutNumbers(std::string& out, std::initializer_list<double> values, const char* op) {
  for (const double v : values) {
    AppendPdfNumber(out, v);
    out += ' ';
  }
  out += op;
  out += '\n';
}

// A byte of a literal string: its delimiters and the backslash escaped,
// and the line ends too, which a reader would take for a plain LF.
void PutStringByte(std::string& out, std::uint32_t value) {
  const auto byte = static_cast<char>(value & 0xFF);
  switch (byte) {
    case '(':
    case ')':
    case '\\':
      out += '\\';
      out += byte;
      return;
    case '\r':
      out += "\\r";
      return;
    case '\n':
      out += "\\n";
      return;
    default:
      out += byte;
  }
}

// A glyph id as Identity-H shows it, two bytes, in a literal string rather
// than a hex one: half the bytes, so a page's content is a tenth shorter to
// compress and to store.
void PutGlyph(std::string& out, std::uint32_t glyph) {
  PutStringByte(out, glyph >> 8);
  PutStringByte(out, glyph);
}

// Writes the glyphs of the runs of one text, its origin at (left, top) of
// its logical box, as one text object.
class TextWriter {
 public:
  explicit TextWriter(std::string& out) : out_(out) {}

  void Write(const ShapedText& shaped, double left, double top) {
    out_ += "BT\n";
    for (const GlyphRun& run : shaped.runs) WriteRun(run, left, top);
    CloseArray();
    out_ += "ET\n";
  }

  // The operators of a text on one line after its first text matrix: they
  // do not depend on where the text stands, so they are made once per
  // shaped text. The pen starts on the first glyph.
  void WriteAfterFirstMatrix(const ShapedText& shaped) {
    const PositionedGlyph& first = shaped.runs.front().glyphs.front();
    size_ = shaped.runs.front().size;
    positioned_ = true;
    penX_ = first.x;
    penY_ = first.y;
    for (const GlyphRun& run : shaped.runs) WriteRun(run, 0, 0);
    CloseArray();
  }

  // The first text matrix, for a text whose first glyph is at (x, y):
  // its scale, then its position.
  void WriteScale(double size) {
    for (const double v : {size, 0.0, 0.0, -size}) {
      AppendPdfNumber(out_, v);
      out_ += ' ';
    }
  }
  void WritePosition(double x, double y) {
    AppendPdfNumber(out_, x, 6);
    out_ += ' ';
    AppendPdfNumber(out_, y, 6);
    out_ += " Tm\n";
  }
  void WriteMatrix(double size, double x, double y) {
    WriteScale(size);
    WritePosition(x, y);
  }

 private:
  // Glyph positions are from the top-left corner of the text's box.
  void WriteRun(const GlyphRun& run, double left, double top) {
    if (run.glyphs.empty()) return;
    CloseArray();
    out_ += '/';
    out_ += PdfFonts::ResourceName(run.font);
    out_ += " 1 Tf\n";
    // The pen carries on from the last run (a font change keeps the text
    // position) unless the size changes.
    if (run.size != size_) positioned_ = false;
    size_ = run.size;
    std::size_t replaced = 0;
    for (std::size_t g = 0; g < run.glyphs.size(); ++g) {
      if (replaced < run.replaced.size() && run.replaced[replaced].firstGlyph == g) {
        CloseArray();
        out_ += "/Span << /ActualText ";
        out_ += PdfTextString(run.replaced[replaced].text);
        out_ += " >> BDC\n";
      }
      const PositionedGlyph& glyph = run.glyphs[g];
      Show(glyph, left + glyph.x, top + glyph.y);
      if (replaced < run.replaced.size() &&
          run.replaced[replaced].firstGlyph + run.replaced[replaced].glyphCount == g + 1) {
        CloseArray();
        out_ += "EMC\n";
        ++replaced;
      }
    }
  }

  // Shows a glyph at (x, y). On the same line the pen moves by the glyph
  // advances of the widths array; where the glyph stands off the pen, a
  // kerning step in the array moves it, in whole thousandths of the size,
  // and steps under three thousandths are left out (they are rounding, not
  // kerning, and keep the text short). The pen is tracked with the steps
  // as written, so the rounding never adds up along a line. Another line
  // takes a new text matrix.
  void Show(const PositionedGlyph& glyph, double x, double y) {
    if (!positioned_ || std::abs(y - penY_) > 1e-6) {
      CloseArray();
      WriteMatrix(size_, x, y);
      positioned_ = true;
      penX_ = x;
      penY_ = y;
    }
    if (!arrayOpen_) {
      out_ += "[(";
      arrayOpen_ = true;
      inString_ = true;
    }
    long long step = RoundToWhole(-(x - penX_) * 1000.0 / size_);
    if (step > -3 && step < 3) step = 0;
    if (step != 0) {
      if (inString_) out_ += ')';
      AppendPdfInteger(out_, step);
      out_ += '(';
      inString_ = true;
      penX_ -= static_cast<double>(step) * size_ / 1000.0;
    } else if (!inString_) {
      out_ += '(';
      inString_ = true;
    }
    PutGlyph(out_, glyph.id);
    penX_ += glyph.advance * size_ / 1000.0;
  }

  void CloseArray() {
    if (!arrayOpen_) return;
    if (inString_) out_ += ')';
    out_ += "]TJ\n";
    arrayOpen_ = false;
    inString_ = false;
  }

  std::string& out_;
  double size_ = 0;
  double penX_ = 0, penY_ = 0;
  bool positioned_ = false;
  bool arrayOpen_ = false;
  bool inString_ = false;
};

// Whether the text's glyphs all stand on one line in one size, so that its
// operators after the first text matrix can be kept (see TextWriter).
bool OnOneLine(const ShapedText& shaped) {
  if (shaped.runs.empty() || shaped.runs.front().glyphs.empty()) return false;
  const double size = shaped.runs.front().size;
  const double y = shaped.runs.front().glyphs.front().y;
  for (const GlyphRun& run : shaped.runs) {
    if (run.size != size) return false;
    for (const PositionedGlyph& glyph : run.glyphs) {
      if (glyph.y != y) return false;
    }
  }
  return true;
}

// A text on one line is its kept opening, its first glyph's position and
// its kept operators; only the position is written anew.
void WriteText(ShapedText& shaped, double left, double top, std::string& out) {
  if (!shaped.drawn) {
    shaped.drawn = true;
    if (OnOneLine(shaped)) {
      shaped.opening = "BT\n";
      TextWriter(shaped.opening).WriteScale(shaped.runs.front().size);
      TextWriter(shaped.content).WriteAfterFirstMatrix(shaped);
      shaped.content += "ET\n";
    }
  }
  if (shaped.content.empty()) {
    TextWriter(out).Write(shaped, left, top);
    return;
  }
  const PositionedGlyph& first = shaped.runs.front().glyphs.front();
  out += shaped.opening;
  TextWriter(out).WritePosition(left + first.x, top + first.y);
  out += shaped.content;
}

// One line of a text, its box `lineHeight` high from `top` (points).
void DrawLine(const std::string& line, const PlacedItem& text, double room, double top, double lineHeight,
              TextShaper& shaper, std::string& out) {
  if (line.empty()) return;
  const double x = Pt(text.x);
  ShapedText& shaped = shaper.Shape(line, text.fontSize, text.bold, room);
  const bool overflows = shaped.width > room;
  double left = x;
  if (!overflows && text.align == Align::Right) left = x + room - shaped.width;
  if (!overflows && text.align == Align::Center) left = x + (room - shaped.width) / 2;
  const double lineTop = top + (lineHeight - shaped.height) / 2;
  if (overflows) {
    out += "q\n";
    PutNumbers(out, {x, lineTop, room, shaped.height}, "re W n");
  }
  WriteText(shaped, left, lineTop, out);
  if (overflows) out += "Q\n";
}

// A text on one line, centred in the item's height; on two, the pair of
// lines centred, each line the height of the first.
void DrawText(const PlacedItem& text, double pageWidthMm, TextShaper& shaper, std::string& out) {
  if (text.text.empty() || !(text.fontSize > 0)) return;
  const double room = TextRoomPoints(text, pageWidthMm);
  if (room <= 0) return;
  if (text.secondLine == 0 || text.secondLine >= text.text.size()) {
    DrawLine(text.text, text, room, Pt(text.y), Pt(text.h), shaper, out);
    return;
  }
  const std::string first = text.text.substr(0, text.secondLine - 1);
  const std::string second = text.text.substr(text.secondLine);
  const double lineHeight = shaper.Shape(first, text.fontSize, text.bold, room).height;
  const double top = Pt(text.y) + (Pt(text.h) - 2 * lineHeight) / 2;
  DrawLine(first, text, room, top, lineHeight, shaper, out);
  DrawLine(second, text, room, top + lineHeight, lineHeight, shaper, out);
}

}  // namespace

void EncodePageStart(double pageHeightMm, std::string& out) {
  // y downwards from the top; black; thin lines with butt ends and mitred
  // corners.
  out += "1 0 0 -1 0 ";
  AppendPdfNumber(out, Pt(pageHeightMm));
  out += " cm\n0 g 0 G\n";
  AppendPdfNumber(out, kLineWidthPt);
  out += " w 0 J 0 j 10 M\n";
}

void EncodeItem(const PlacedItem& item, double pageWidthMm, TextShaper& shaper, std::string& out) {
  switch (item.kind) {
    case PlacedItem::Kind::Text:
      DrawText(item, pageWidthMm, shaper, out);
      break;
    case PlacedItem::Kind::Box:
      if (item.shade) {
        AppendPdfNumber(out, kShadeGrey);
        out += " g\n";
        PutNumbers(out, {Pt(item.x), Pt(item.y), Pt(item.w), Pt(item.h)}, "re f");
        out += "0 g\n";
      } else {
        PutNumbers(out, {Pt(item.x), Pt(item.y), Pt(item.w), Pt(item.h)}, "re S");
      }
      break;
    case PlacedItem::Kind::Line:
      PutNumbers(out, {Pt(item.x), Pt(item.y)}, "m");
      PutNumbers(out, {Pt(item.x + item.w), Pt(item.y + item.h)}, "l S");
      break;
  }
}

void EncodePageContent(const Page& page, double pageWidthMm, double pageHeightMm, TextShaper& shaper,
                       std::string& out) {
  EncodePageStart(pageHeightMm, out);
  for (const PlacedItem& item : page.items) EncodeItem(item, pageWidthMm, shaper, out);
}

}  // namespace trct
