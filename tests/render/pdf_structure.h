// The object structure of a PDF written by the document writer, read back
// through its cross-reference table, for the tests of what its pages share.
//
// ReadPdfStructure checks the file as a reader would find it: the table
// and the trailer at the end, every object where the table says, each
// stream as long as its /Length, the pages in the page tree's order; each
// page's content stream and the form object it draws as its frame must be
// objects of the file (a frame of the right kind). Anything else raises
// std::runtime_error saying what is wrong.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace trct::render_test {

struct PdfPage {
  int content = 0;  // the content stream's object
  int frame = 0;    // the form object drawn as /Fm, 0 without one
};

struct PdfStructure {
  std::map<int, std::string> dictionaries;  // every object's text up to its stream's data
  std::vector<PdfPage> pages;
  int formObjects = 0;  // objects of /Subtype /Form
};

PdfStructure ReadPdfStructure(const std::string& bytes);

}  // namespace trct::render_test
