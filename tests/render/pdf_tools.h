// The poppler tools the render tests read PDFs with (pdfinfo, pdftotext,
// pdftoppm), found on PATH and run without a shell, the files they leave,
// and running the trct program.
//
// A tool missing from PATH raises ToolMissing, whose message says which
// package to install, so a test fails with that reason instead of an
// obscure one.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace trct::render_test {

struct ToolMissing : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The tool's absolute path, found on PATH.
std::string FindTool(const std::string& name);

// How a program ended: its exit status (-1 when it did not exit) and what
// it wrote.
struct ProcessResult {
  int status = -1;
  std::string out;
  std::string err;
};
// Runs the program (a path) with the arguments and the environment of this
// process.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments);

// Runs the tool found on PATH with the arguments; its standard output, or
// std::runtime_error with the exit status and standard error when it fails.
std::string RunTool(const std::string& name, const std::vector<std::string>& arguments);

// pdfinfo's fields ("Pages", "Page size", ...) as text; dates as the
// document holds them ("20000101000000Z"), not in the local time zone.
std::string PdfInfoField(const std::string& pdfPath, const std::string& field);
// pdftotext -layout of the whole document.
std::string PdfLayoutText(const std::string& pdfPath);

// A word of pdftotext -bbox: its text and box in points from the page's
// top-left corner.
struct Word {
  std::string text;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  int page = 0;  // 1-based
};
std::vector<Word> PdfWords(const std::string& pdfPath);

// A greyscale raster: width x height bytes, row by row, 0 black, 255 white.
struct GreyImage {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> pixels;
  unsigned char At(int x, int y) const {
    return pixels.at(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x));
  }
};

// One page as pdftoppm draws it in grey at `dpi`, written as a PNG to
// `pngPath` (the reference images are made by the same call).
void RasterizePageToPng(const std::string& pdfPath, int page, int dpi, const std::string& pngPath);
// One page as pdftoppm draws it in grey at `dpi`, read back (PGM).
GreyImage RasterizePage(const std::string& pdfPath, int page, int dpi, const std::string& workDir);

GreyImage ReadPng(const std::string& path);
void WritePng(const GreyImage& image, const std::string& path);

std::string ReadFileBytes(const std::string& path);

}  // namespace trct::render_test
