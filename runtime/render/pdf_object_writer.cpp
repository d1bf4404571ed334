// The PDF file structure (see pdf_object_writer.h).
#include "runtime/render/pdf_object_writer.h"

#include <libdeflate.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include <glib.h>

#include "host/sysutils.h"

namespace trct {

PdfObjectWriter::PdfObjectWriter(PdfSink& sink, std::string_view version) : sink_(sink) {
  // The second line's bytes above 127 tell tools that the file is binary.
  Put("%PDF-");
  Put(version);
  Put("\n%\xB5\xED\xAE\xFB\n");
}

int PdfObjectWriter::Reserve() {
  offsets_.push_back(0);
  return static_cast<int>(offsets_.size());
}

void PdfObjectWriter::Put(std::string_view bytes) {
  sink_.Write(bytes);
  offset_ += bytes.size();
}

void PdfObjectWriter::Begin(int number) {
  if (number < 1 || static_cast<std::size_t>(number) > offsets_.size() ||
      offsets_[static_cast<std::size_t>(number - 1)] != 0) {
    throw Exception("PDF: o objeto " + std::to_string(number) + " não foi reservado ou já foi escrito.");
  }
  offsets_[static_cast<std::size_t>(number - 1)] = offset_;
  head_ = std::to_string(number);
  head_ += " 0 obj\n";
  Put(head_);
}

void PdfObjectWriter::WriteObject(int number, std::string_view body) {
  Begin(number);
  Put(body);
  Put("\nendobj\n");
}

void PdfObjectWriter::WriteStream(int number, std::string_view dictionary, std::string_view data) {
  WriteDeflatedStream(number, dictionary, Deflate(data));
}

void PdfObjectWriter::WriteDeflatedStream(int number, std::string_view dictionary, std::string_view deflated) {
  Begin(number);
  head_ = "<< ";
  head_.append(dictionary);
  head_ += " /Filter /FlateDecode /Length " + std::to_string(deflated.size()) + " >>\nstream\n";
  Put(head_);
  Put(deflated);
  Put("\nendstream\nendobj\n");
}

namespace {

// An object's entry in the cross-reference table: its offset in ten
// digits at least, zeros first. Made without snprintf's format machinery:
// a split print writes a table for every file.
class XrefEntry {
 public:
  explicit XrefEntry(std::uint64_t offset) {
    char digits[20];
    const auto count = static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, offset).ptr - digits);
    const std::size_t zeros = count < kDigits ? kDigits - count : 0;
    std::memset(text_, '0', zeros);
    std::memcpy(text_ + zeros, digits, count);
    std::memcpy(text_ + zeros + count, kRest.data(), kRest.size());
    length_ = zeros + count + kRest.size();
  }
  operator std::string_view() const { return {text_, length_}; }

 private:
  static constexpr std::size_t kDigits = 10;
  static constexpr std::string_view kRest = " 00000 n \n";
  char text_[20 + kRest.size()];
  std::size_t length_;
};

}  // namespace

void PdfObjectWriter::Finish(int root, int info) {
  for (std::size_t i = 0; i < offsets_.size(); ++i) {
    if (offsets_[i] == 0) throw Exception("PDF: o objeto " + std::to_string(i + 1) + " não foi escrito.");
  }
  const std::uint64_t xref = offset_;
  // An entry at a time, never the table whole (twenty bytes an object come
  // to tens of megabytes on a long print): the sink gathers small writes.
  Put("xref\n0 " + std::to_string(offsets_.size() + 1) + "\n0000000000 65535 f \n");
  for (const std::uint64_t at : offsets_) Put(XrefEntry(at));
  Put("trailer\n<< /Size " + std::to_string(offsets_.size() + 1) + " /Root " + std::to_string(root) + " 0 R /Info " +
      std::to_string(info) + " 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n");
}

namespace {

struct CompressorFree {
  void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};

}  // namespace

// libdeflate rather than zlib: the same zlib format, faster and smaller.
// Level 1: page contents are short, repetitive operators that shrink to
// about a fifth already; level 4 takes twice the time for a tenth less. A
// compressor is not shared between threads, so each drawing thread has its
// own, and compresses into a buffer of its own that keeps its room: the
// result is a copy of just the compressed bytes, not a string of the
// bound's size zeroed first and kept at that size.
std::string Deflate(std::string_view data) {
  thread_local std::unique_ptr<libdeflate_compressor, CompressorFree> compressor(libdeflate_alloc_compressor(1));
  thread_local std::string buffer;
  if (!compressor) throw Exception("Não foi possível gerar o PDF: faltou memória para comprimir uma página.");
  const std::size_t bound = libdeflate_zlib_compress_bound(compressor.get(), data.size());
  if (buffer.size() < bound) buffer.resize(bound);
  const std::size_t size = libdeflate_zlib_compress(compressor.get(), data.data(), data.size(), buffer.data(), bound);
  if (size == 0) throw Exception("Não foi possível gerar o PDF: uma página não pôde ser comprimida.");
  return std::string(buffer.data(), size);
}

void AppendPdfInteger(std::string& out, long long value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, static_cast<std::size_t>(end - digits));
}

namespace {

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the last `count` digits of `value` (leading zeros included) to
// just before `at`, two at a time; returns where they start.
char* PutDigits(char* at, unsigned long long value, int count) {
  for (; count >= 2; count -= 2) {
    const auto pair = static_cast<std::size_t>(value % 100) * 2;
    value /= 100;
    at -= 2;
    at[0] = kDigitPairs[pair];
    at[1] = kDigitPairs[pair + 1];
  }
  if (count == 1) *--at = static_cast<char>('0' + value % 10);
  return at;
}

// The digits of `value`, no leading zero, to just before `at`.
char* PutWhole(char* at, unsigned long long value) {
  for (; value >= 100; value /= 100) at = PutDigits(at, value, 2);
  return value >= 10 ? PutDigits(at, value, 2) : PutDigits(at, value, 1);
}

// A number at `Decimals` decimals: the scale a constant, so that its
// divisions are multiplications. The digits are put together from the
// buffer's end, the decimals in full and their trailing zeros then left
// off, and appended at once.
template <int Decimals>
void AppendFixed(std::string& out, double value) {
  constexpr long long kScale = [] {
    long long scale = 1;
    for (int i = 0; i < Decimals; ++i) scale *= 10;
    return scale;
  }();
  const long long scaled = RoundToWhole(value * static_cast<double>(kScale));
  if (scaled == 0) {
    out += '0';
    return;
  }
  const bool negative = scaled < 0;
  // The magnitude of the most negative integer is not a long long.
  auto magnitude = negative ? 0ULL - static_cast<unsigned long long>(scaled) : static_cast<unsigned long long>(scaled);
  char text[32];
  char* end = text + sizeof text;
  char* at = end;
  if constexpr (Decimals > 0) {
    const unsigned long long fraction = magnitude % kScale;
    magnitude /= kScale;
    if (fraction != 0) {
      at = PutDigits(at, fraction, Decimals);
      *--at = '.';
      while (end[-1] == '0') --end;  // stops at a digit: the fraction is not 0
    }
  }
  at = PutWhole(at, magnitude);
  if (negative) *--at = '-';
  out.append(at, static_cast<std::size_t>(end - at));
}

}  // namespace

// Integer arithmetic rather than printf: no locale can turn the point
// into a comma, and it is several times faster.
void AppendPdfNumber(std::string& out, double value, int decimals) {
  switch (decimals < 0 ? 0 : decimals > 6 ? 6 : decimals) {
    case 0:
      return AppendFixed<0>(out, value);
    case 1:
      return AppendFixed<1>(out, value);
    case 2:
      return AppendFixed<2>(out, value);
    case 3:
      return AppendFixed<3>(out, value);
    case 4:
      return AppendFixed<4>(out, value);
    case 5:
      return AppendFixed<5>(out, value);
    default:
      return AppendFixed<6>(out, value);
  }
}

std::string PdfNumber(double value) {
  std::string text;
  AppendPdfNumber(text, value);
  return text;
}

std::string PdfTextString(std::string_view text) {
  bool plain = true;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    plain = plain && byte >= 32 && byte < 127 && c != '(' && c != ')' && c != '\\';
  }
  if (plain) return "(" + std::string(text) + ")";
  glong units = 0;
  gunichar2* utf16 = g_utf8_to_utf16(text.data(), static_cast<glong>(text.size()), nullptr, &units, nullptr);
  std::string hex = "<FEFF";
  char digits[8];
  for (glong i = 0; utf16 != nullptr && i < units; ++i) {
    std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(utf16[i]));
    hex += digits;
  }
  g_free(utf16);
  return hex + ">";
}

}  // namespace trct
