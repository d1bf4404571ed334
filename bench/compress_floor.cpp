// The output floor of a batch print: the page content a print produced,
// compressed again as the print compresses it (libdeflate, level 1, one
// zlib stream per content stream) and written to a file, nothing else.
//
// The streams are taken from a PDF the print wrote: every compressed stream
// (the pages' contents, form objects, and the few of the fonts) is inflated
// before the clock starts.
// Then, timed apart, the streams are compressed on THREADS threads (each a
// compressor of its own, streams dealt out in turns) and the compressed
// bytes written to OUT in one pass.
//
//   compress_floor PDF OUT [THREADS]
// prints: streams, bytes in, bytes out, compress seconds, write seconds.
#include <libdeflate.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "compress_floor: cannot read %s\n", path);
    std::exit(1);
  }
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The dictionary just before `streamAt` ("<< ... >>\nstream").
std::string_view DictionaryBefore(std::string_view pdf, std::size_t streamAt) {
  const std::size_t open = pdf.rfind("<<", streamAt);
  return open == std::string_view::npos ? std::string_view() : pdf.substr(open, streamAt - open);
}

bool IsCompressed(std::string_view dictionary) { return dictionary.find("/FlateDecode") != std::string_view::npos; }

std::size_t LengthOf(std::string_view dictionary) {
  const std::size_t at = dictionary.find("/Length ");
  return at == std::string_view::npos ? 0 : std::strtoull(dictionary.data() + at + 8, nullptr, 10);
}

std::string Inflate(libdeflate_decompressor* decompressor, std::string_view deflated) {
  std::string out(deflated.size() * 8 + 1024, '\0');
  for (;;) {
    std::size_t size = 0;
    const auto result =
        libdeflate_zlib_decompress(decompressor, deflated.data(), deflated.size(), out.data(), out.size(), &size);
    if (result == LIBDEFLATE_SUCCESS) {
      out.resize(size);
      return out;
    }
    if (result != LIBDEFLATE_INSUFFICIENT_SPACE) {
      std::fprintf(stderr, "compress_floor: a stream does not inflate\n");
      std::exit(1);
    }
    out.resize(out.size() * 2);
  }
}

// Every compressed stream of the PDF, inflated.
std::vector<std::string> ContentStreams(const std::string& pdf) {
  std::vector<std::string> streams;
  libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
  const std::string_view text(pdf);
  for (std::size_t at = text.find(">>\nstream\n"); at != std::string_view::npos;
       at = text.find(">>\nstream\n", at + 1)) {
    const std::string_view dictionary = DictionaryBefore(text, at + 2);
    if (!IsCompressed(dictionary)) continue;
    const std::size_t length = LengthOf(dictionary);
    const std::size_t data = at + 10;
    if (length == 0 || data + length > text.size()) continue;
    streams.push_back(Inflate(decompressor, text.substr(data, length)));
  }
  libdeflate_free_decompressor(decompressor);
  return streams;
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: compress_floor PDF OUT [THREADS]\n");
    return 2;
  }
  const int threads = argc > 3 ? std::max(1, std::atoi(argv[3])) : 1;
  const std::vector<std::string> streams = ContentStreams(ReadFile(argv[1]));
  std::vector<std::string> compressed(streams.size());

  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      libdeflate_compressor* compressor = libdeflate_alloc_compressor(1);
      for (std::size_t i = static_cast<std::size_t>(t); i < streams.size(); i += static_cast<std::size_t>(threads)) {
        std::string& out = compressed[i];
        out.resize(libdeflate_zlib_compress_bound(compressor, streams[i].size()));
        out.resize(libdeflate_zlib_compress(compressor, streams[i].data(), streams[i].size(), out.data(), out.size()));
      }
      libdeflate_free_compressor(compressor);
    });
  }
  for (std::thread& worker : workers) worker.join();
  const double compressSeconds = Seconds(start);

  const auto writeStart = std::chrono::steady_clock::now();
  std::FILE* out = std::fopen(argv[2], "wb");
  if (out == nullptr) {
    std::fprintf(stderr, "compress_floor: cannot write %s\n", argv[2]);
    return 1;
  }
  std::size_t bytesIn = 0, bytesOut = 0;
  for (std::size_t i = 0; i < streams.size(); ++i) {
    bytesIn += streams[i].size();
    bytesOut += compressed[i].size();
    std::fwrite(compressed[i].data(), 1, compressed[i].size(), out);
  }
  if (std::fclose(out) != 0) {
    std::fprintf(stderr, "compress_floor: writing %s failed\n", argv[2]);
    return 1;
  }
  const double writeSeconds = Seconds(writeStart);
  std::printf("%zu %zu %zu %.3f %.3f\n", streams.size(), bytesIn, bytesOut, compressSeconds, writeSeconds);
  return 0;
}
