// The PDF renderer (see pdf_renderer.h): one cairo PDF surface writing into
// a byte sink, one untransformed cairo context whose user units are points,
// one pango context and layout cache for the whole document.
#include "runtime/render/pdf_renderer.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <atomic>
#include <memory>

#include "host/sysutils.h"
#include "runtime/render/font_check.h"
#include "runtime/render/pdf_byte_sink.h"
#include "runtime/render/text_layouts.h"
#include "runtime/rtl/atomic_file.h"

namespace trct {

namespace {

struct SurfaceDestroy {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct CairoDestroy {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
struct FontOptionsDestroy {
  void operator()(cairo_font_options_t* options) const { cairo_font_options_destroy(options); }
};

double Pt(double mm) { return mm * kPointsPerMm; }

void CheckStatus(cairo_status_t status, const PdfByteSink& sink) {
  if (status == CAIRO_STATUS_SUCCESS && !sink.Failed()) return;
  if (sink.Failed()) throw Exception("Não foi possível gerar o PDF: faltou memória para guardar o documento.");
  throw Exception(std::string("Não foi possível gerar o PDF: erro do cairo \"") + cairo_status_to_string(status) +
                  "\".");
}

using TextContext = std::unique_ptr<PangoContext, GObjectUnref>;

// A pango context set up with font metrics that do not depend on any
// output device: no hinting and unrounded glyph positions, so the text is
// placed as the font's design says, and the same on every machine with the
// same fonts. The language is fixed so that shaping does not follow the
// locale of the process.
TextContext ConfiguredTextContext(PangoContext* created) {
  TextContext context(created);
  if (!context) throw Exception("Não foi possível gerar o PDF: o pango não criou o contexto de texto.");
  const std::unique_ptr<cairo_font_options_t, FontOptionsDestroy> options(cairo_font_options_create());
  cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(context.get(), options.get());
  pango_context_set_round_glyph_positions(context.get(), FALSE);
  pango_context_set_language(context.get(), pango_language_from_string("pt-br"));
  return context;
}

// The context for drawing on `cr`.
TextContext MakeTextContext(cairo_t* cr) { return ConfiguredTextContext(pango_cairo_create_context(cr)); }

class PageDrawer {
 public:
  PageDrawer(cairo_t* cr, PangoContext* context, double pageWidthMm)
      : cr_(cr), layouts_(context, kPdfFontFamily), pageWidth_(Pt(pageWidthMm)) {
    cairo_set_line_width(cr_, kLineWidthPt);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
    cairo_set_source_rgb(cr_, 0, 0, 0);
  }

  void Draw(const PlacedItem& item) {
    switch (item.kind) {
      case PlacedItem::Kind::Text: DrawText(item); return;
      case PlacedItem::Kind::Box:
        if (item.shade) Shade(item);
        else Outline(item);
        return;
      case PlacedItem::Kind::Line: DrawLine(item); return;
    }
  }

 private:
  void Shade(const PlacedItem& box) {
    cairo_set_source_rgb(cr_, kShadeGrey, kShadeGrey, kShadeGrey);
    cairo_rectangle(cr_, Pt(box.x), Pt(box.y), Pt(box.w), Pt(box.h));
    cairo_fill(cr_);
    cairo_set_source_rgb(cr_, 0, 0, 0);
  }

  void Outline(const PlacedItem& box) {
    cairo_rectangle(cr_, Pt(box.x), Pt(box.y), Pt(box.w), Pt(box.h));
    cairo_stroke(cr_);
  }

  void DrawLine(const PlacedItem& line) {
    cairo_move_to(cr_, Pt(line.x), Pt(line.y));
    cairo_line_to(cr_, Pt(line.x + line.w), Pt(line.y + line.h));
    cairo_stroke(cr_);
  }

  // The layout is already cut to the room with an ellipsis; only when even
  // the ellipsis is wider than the room (a box a glyph wide) is the text
  // clipped, from its start.
  void DrawText(const PlacedItem& text) {
    if (text.text.empty() || !(text.fontSize > 0)) return;
    const double x = Pt(text.x);
    const double room = text.w > 0 ? Pt(text.w) : pageWidth_ - x;
    if (room <= 0) return;
    const ShapedText& shaped = layouts_.Shape(text.text, text.fontSize, text.bold, room);
    const bool overflows = shaped.width > room;
    double left = x;
    if (!overflows && text.align == Align::Right) left = x + room - shaped.width;
    if (!overflows && text.align == Align::Center) left = x + (room - shaped.width) / 2;
    const double top = Pt(text.y) + (Pt(text.h) - shaped.height) / 2;
    if (overflows) {
      cairo_save(cr_);
      cairo_rectangle(cr_, x, top, room, shaped.height);
      cairo_clip(cr_);
    }
    cairo_move_to(cr_, left, top);
    pango_cairo_show_layout(cr_, shaped.layout.get());
    if (overflows) cairo_restore(cr_);
  }

  cairo_t* cr_;
  TextLayouts layouts_;
  double pageWidth_;  // points
};

void SetFixedMetadata(cairo_surface_t* surface) {
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, "trct");
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "trct");
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, kPdfFixedDate);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_MOD_DATE, kPdfFixedDate);
}

void DrawPages(cairo_t* cr, const PageModel& model, const PdfByteSink& sink) {
  const TextContext context = MakeTextContext(cr);
  PageDrawer drawer(cr, context.get(), model.page.width);
  for (const Page& page : model.pages) {
    for (const PlacedItem& item : page.items) drawer.Draw(item);
    cairo_show_page(cr);
    CheckStatus(cairo_status(cr), sink);
  }
}

}  // namespace

// A failed check is repeated on the next call, in case the font was
// installed meanwhile.
void RequirePdfFont() {
  static std::atomic<bool> found{false};
  if (found.load(std::memory_order_acquire)) return;
  RequireFontFamily(kPdfFontFamily, kPdfFontPackage);
  found.store(true, std::memory_order_release);
}

std::string RenderPdf(const PageModel& model) {
  RequirePdfFont();
  PdfByteSink sink;
  const std::unique_ptr<cairo_surface_t, SurfaceDestroy> surface(
      cairo_pdf_surface_create_for_stream(&PdfByteSink::Write, &sink, Pt(model.page.width), Pt(model.page.height)));
  CheckStatus(cairo_surface_status(surface.get()), sink);
  SetFixedMetadata(surface.get());
  {
    const std::unique_ptr<cairo_t, CairoDestroy> cr(cairo_create(surface.get()));
    CheckStatus(cairo_status(cr.get()), sink);
    DrawPages(cr.get(), model, sink);
  }
  cairo_surface_finish(surface.get());
  CheckStatus(cairo_surface_status(surface.get()), sink);
  return sink.TakeBytes();
}

PdfTextExtent MeasurePdfText(const std::string& text, double points, bool bold) {
  RequirePdfFont();
  const TextContext context =
      ConfiguredTextContext(pango_font_map_create_context(pango_cairo_font_map_get_default()));
  TextLayouts layouts(context.get(), kPdfFontFamily);
  const ShapedText& shaped = layouts.Shape(text, points, bold, 1e6);
  return PdfTextExtent{shaped.width / kPointsPerMm, shaped.height / kPointsPerMm};
}

void WritePdfFile(const PageModel& model, const std::string& path) { WriteFileAtomically(path, RenderPdf(model)); }

}  // namespace trct
