// The PDF byte sink (see pdf_byte_sink.h).
#include "runtime/render/pdf_byte_sink.h"

#include <new>
#include <stdexcept>

namespace trct {

cairo_status_t PdfByteSink::Write(void* closure, const unsigned char* data, unsigned int length) {
  auto* sink = static_cast<PdfByteSink*>(closure);
  // Once one chunk is lost every later one is refused too, so bytes_ never continues past a gap.
  if (sink == nullptr || sink->failed_) return CAIRO_STATUS_WRITE_ERROR;
  try {
    // An exception must not unwind through cairo's C frames, so both kinds become a status here.
    sink->bytes_.append(reinterpret_cast<const char*>(data), length);
  } catch (const std::bad_alloc&) {
    sink->failed_ = true;
    return CAIRO_STATUS_WRITE_ERROR;
  } catch (const std::length_error&) {
    sink->failed_ = true;
    return CAIRO_STATUS_WRITE_ERROR;
  }
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace trct
