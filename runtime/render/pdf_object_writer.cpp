// The PDF file structure (see pdf_object_writer.h).
#include "runtime/render/pdf_object_writer.h"

#include <libdeflate.h>

#include <charconv>
#include <cmath>
#include <cstdio>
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

void PdfObjectWriter::Finish(int root, int info) {
  for (std::size_t i = 0; i < offsets_.size(); ++i) {
    if (offsets_[i] == 0) throw Exception("PDF: o objeto " + std::to_string(i + 1) + " não foi escrito.");
  }
  const std::uint64_t xref = offset_;
  std::string table = "xref\n0 " + std::to_string(offsets_.size() + 1) + "\n0000000000 65535 f \n";
  char entry[24];
  for (const std::uint64_t at : offsets_) {
    std::snprintf(entry, sizeof entry, "%010llu 00000 n \n", static_cast<unsigned long long>(at));
    table += entry;
  }
  table += "trailer\n<< /Size " + std::to_string(offsets_.size() + 1) + " /Root " + std::to_string(root) +
           " 0 R /Info " + std::to_string(info) + " 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  Put(table);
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
// own.
std::string Deflate(std::string_view data) {
  thread_local std::unique_ptr<libdeflate_compressor, CompressorFree> compressor(libdeflate_alloc_compressor(1));
  if (!compressor) throw Exception("Não foi possível gerar o PDF: faltou memória para comprimir uma página.");
  std::string out(libdeflate_zlib_compress_bound(compressor.get(), data.size()), '\0');
  const std::size_t size = libdeflate_zlib_compress(compressor.get(), data.data(), data.size(), out.data(), out.size());
  if (size == 0) throw Exception("Não foi possível gerar o PDF: uma página não pôde ser comprimida.");
  out.resize(size);
  return out;
}

long long RoundToWhole(double value) {
  constexpr double kLimit = 9.2e18;  // below 2^63, a double exactly
  if (std::isnan(value)) return 0;
  if (value >= kLimit) return static_cast<long long>(kLimit);
  if (value <= -kLimit) return -static_cast<long long>(kLimit);
  const auto whole = static_cast<long long>(value);        // towards zero
  const double rest = value - static_cast<double>(whole);  // exact
  return rest >= 0.5 ? whole + 1 : rest <= -0.5 ? whole - 1 : whole;
}

void AppendPdfInteger(std::string& out, long long value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

// Integer arithmetic rather than printf: no locale can turn the point
// into a comma, and it is several times faster. The digits are put
// together in a buffer and appended at once.
void AppendPdfNumber(std::string& out, double value, int decimals) {
  static constexpr long long kScales[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
  decimals = decimals < 0 ? 0 : decimals > 6 ? 6 : decimals;
  const long long scale = kScales[decimals];
  long long scaled = RoundToWhole(value * static_cast<double>(scale));
  if (scaled == 0) {
    out += '0';
    return;
  }
  char text[32];
  char* at = text;
  if (scaled < 0) {
    *at++ = '-';
    scaled = -scaled;
  }
  at = std::to_chars(at, text + sizeof text, scaled / scale).ptr;
  long long fraction = scaled % scale;
  if (fraction != 0) {
    int length = decimals;
    while (fraction % 10 == 0) {  // no trailing zeros
      fraction /= 10;
      --length;
    }
    *at++ = '.';
    for (int i = length - 1; i >= 0; --i) {
      at[i] = static_cast<char>('0' + fraction % 10);
      fraction /= 10;
    }
    at += length;
  }
  out.append(text, at);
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
