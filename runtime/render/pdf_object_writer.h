// The file structure of a PDF: numbered objects written one after the
// other to a byte sink, their offsets kept for the cross-reference table
// that ends the file.
//
// Objects may be reserved before they are written (a page names its parent
// before the page tree exists), and are written in any order; Finish writes
// the cross-reference table and the trailer. Every object must have been
// written by then.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace trct {

// Where the bytes go. Write raises Exception when the bytes cannot be kept.
class PdfSink {
 public:
  virtual ~PdfSink() = default;
  virtual void Write(std::string_view bytes) = 0;
};

// The document in memory.
class PdfMemorySink : public PdfSink {
 public:
  // `expected`: the bytes the document will likely take, room made for them
  // at once.
  explicit PdfMemorySink(std::size_t expected = 0) { bytes_.reserve(expected); }
  void Write(std::string_view bytes) override { bytes_.append(bytes); }
  std::string TakeBytes() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

class PdfObjectWriter {
 public:
  // Writes the header: `version` as "1.6".
  PdfObjectWriter(PdfSink& sink, std::string_view version);

  // A new object number, to be written later.
  int Reserve();
  // Writes object `number` with `body` (a dictionary, array, ...).
  void WriteObject(int number, std::string_view body);
  // The same, the body handed over in pieces: `write(put)` calls `put` with
  // each piece in order, so a long body (the page tree of a long print) is
  // never held whole.
  template <typename Write>
  void WriteObjectInPieces(int number, Write&& write) {
    Begin(number);
    write([this](std::string_view piece) { Put(piece); });
    Put("\nendobj\n");
  }
  // Writes a stream object, its data compressed (FlateDecode): `dictionary`
  // holds the entries besides /Filter and /Length, without the brackets.
  void WriteStream(int number, std::string_view dictionary, std::string_view data);
  // Writes a stream whose data is compressed already (FlateDecode).
  void WriteDeflatedStream(int number, std::string_view dictionary, std::string_view deflated);
  // The cross-reference table and the trailer naming the root and info
  // objects.
  void Finish(int root, int info);

  std::uint64_t Offset() const { return offset_; }

 private:
  void Put(std::string_view bytes);
  void Begin(int number);
  PdfSink& sink_;
  std::uint64_t offset_ = 0;
  std::vector<std::uint64_t> offsets_;  // by object number - 1; 0: not written
  std::string head_;                    // reused for object heads
};

// `data` in the zlib format of the FlateDecode filter. Raises Exception
// when it cannot be compressed (no memory).
std::string Deflate(std::string_view data);

// A number as a PDF operand: at most three decimals, no trailing zeros (a
// thousandth of a point is far below what any printer shows).
std::string PdfNumber(double value);
// The same with up to `decimals` decimals (at most 6), appended without a
// temporary string. NaN is written as 0; a value beyond a 64-bit integer
// once scaled (an infinity), as the nearest in RoundToWhole's range.
void AppendPdfNumber(std::string& out, double value, int decimals = 3);
// A whole number as a PDF operand.
void AppendPdfInteger(std::string& out, long long value);

// `value` rounded to the nearest whole number, halves away from zero (as
// std::llround, without the library call); NaN gives 0, and a value beyond
// ±9.2e18 (an infinity) that bound. Inline: it is on the path of every
// number of a content stream.
inline long long RoundToWhole(double value) {
  constexpr double kLimit = 9.2e18;  // below 2^63, a double exactly
  if (std::isnan(value)) return 0;
  if (value >= kLimit) return static_cast<long long>(kLimit);
  if (value <= -kLimit) return -static_cast<long long>(kLimit);
  const auto whole = static_cast<long long>(value);        // towards zero
  const double rest = value - static_cast<double>(whole);  // exact
  return rest >= 0.5 ? whole + 1 : rest <= -0.5 ? whole - 1 : whole;
}

// A PDF literal string for `text` (UTF-8): "(...)" when it is plain ASCII,
// otherwise a hex string of UTF-16BE with its byte-order mark.
std::string PdfTextString(std::string_view text);

}  // namespace trct
