// A PDF document written page by page, as the pages come.
//
// Each page is drawn (its content stream made and compressed, see
// page_content.h) and written to the sink as soon as it and every page
// before it are drawn, so a batch of thousands of pages never holds more
// than a few in memory. The fonts, the page tree and the cross-reference
// table follow in Finish.
//
// Drawing runs beside the caller: `jobs` threads draw pages in parallel
// (each with its own text shaper, recording the glyphs it draws in a set of
// its own, see pdf_fonts.h), and the pages are written in the order they
// were added, so the document is the same whatever the number of jobs.
// With jobs 0 the pages are drawn in the caller's thread, inside AddPage,
// with the caller's shaper when it gives one (a thread that writes one
// document after another keeps its shaper's cache), else one of the
// document's own.
//
// What repeats is written once: each page draws its fixed frame (see
// page_frame.h) as a form object shared by the pages of the same frame, and
// a page that draws the same as one a little before it (a second copy)
// refers to that page's content stream. Only the last few of each are
// remembered, so memory stays bounded however long the document.
//
// The output depends only on the pages and the title: the creator and
// producer are "trct", the title is "trct" unless one is given, and the
// dates are fixed (kPdfFixedDate), so the same pages give the same bytes. A document without pages gets one blank page
// (a PDF holds at least one).
//
// Errors: a page that cannot be drawn or a write that fails raises
// Exception from the next AddPage or from Finish; the first error is final
// (a sticky status): nothing more is written after it, on any thread, and
// every later AddPage and Finish raises that same first error. A document destroyed before Finish stops its threads;
// what the sink received is incomplete and must be thrown away (an atomic file sink does that by itself).
#pragma once

#include <memory>
#include <string>

#include "runtime/definition/report_definition.h"
#include "runtime/engine/page_model.h"

namespace trct {

class PdfSink;
class TextShaper;

inline constexpr const char* kPdfFixedDate = "D:20000101000000Z";

class PdfDocument {
 public:
  // `shaper`, for jobs 0 only, must be the calling thread's and outlive
  // the document.
  PdfDocument(PdfSink& sink, const PageDef& page, int jobs, TextShaper* shaper = nullptr);
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // Queues a page; blocks while the drawing threads are a few pages behind.
  void AddPage(Page page);
  // The document title a viewer shows (UTF-8), written by Finish; empty:
  // "trct".
  void SetTitle(const std::string& title);
  // Waits for every page, then writes the rest of the document.
  void Finish();

  // Time spent drawing, compressing and writing pages, summed over the
  // drawing threads.
  double DrawingSeconds() const;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace trct
