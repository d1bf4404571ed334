// Where cairo writes a PDF: the bytes collected in memory, every write
// checked.
//
// A PDF surface created on a file name writes through stdio and keeps
// quiet about a failed write until, maybe, the end. Here cairo writes
// through a callback instead: each chunk is appended to a buffer, and a
// chunk that cannot be kept (no memory) makes the callback answer
// CAIRO_STATUS_WRITE_ERROR, which puts the surface in error, and is
// remembered, so the renderer can tell what went wrong. The file is written
// only from the complete buffer.
#pragma once

#include <cairo.h>

#include <string>

namespace trct {

class PdfByteSink {
 public:
  // The write callback for cairo_pdf_surface_create_for_stream, with a
  // PdfByteSink as closure.
  static cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length);

  bool Failed() const { return failed_; }
  std::string TakeBytes() { return std::move(bytes_); }

 private:
  std::string bytes_;
  bool failed_ = false;
};

}  // namespace trct
