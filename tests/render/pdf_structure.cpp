// The object structure of a written PDF (see pdf_structure.h).
#include "tests/render/pdf_structure.h"

#include <regex>
#include <stdexcept>

namespace trct::render_test {

namespace {

// Being marked as never returning lets a caller end a failed lookup here without producing a
// value, as the object lookup in ReadPdfStructure does.
[[noreturn]] void Broken(const std::string& what) { throw std::runtime_error("PDF: " + what); }

// The number that `pattern` (one group) finds in `text`, or 0.
int Find(const std::string& text, const std::regex& pattern) {
  // 0 can stand for "not found" because object 0 is the free entry at the head of the table and
  // never gets a dictionary: a required reference that is missing fails later as "no object 0".
  // For /Length, 0 means that the data must be empty.
  std::smatch match;
  return std::regex_search(text, match, pattern) ? std::stoi(match[1].str()) : 0;
}

// Reads object `number` at `offset`: its text up to the stream's data, the
// stream skipped by its /Length.
std::string ReadObject(const std::string& bytes, int number, std::size_t offset) {
  const std::string head = std::to_string(number) + " 0 obj\n";
  if (bytes.compare(offset, head.size(), head) != 0)
    Broken("object " + std::to_string(number) + " is not at its offset");
  const std::size_t start = offset + head.size();
  const std::size_t end = bytes.find("\nendobj\n", start);
  // The search does not stop at this object, so for an object without a stream it may find a later
  // object's. That is why a position past `end` counts as no stream.
  const std::size_t stream = bytes.find(">>\nstream\n", start);
  if (end == std::string::npos) Broken("object " + std::to_string(number) + " has no end");
  if (stream == std::string::npos || stream > end) return bytes.substr(start, end - start);
  // The 2 keeps the closing ">>" in the returned text.
  const std::string dictionary = bytes.substr(start, stream + 2 - start);
  static const std::regex length(R"(/Length (\d+))");
  // ">>\nstream\n" is 10 characters long. With /Length 5, the data runs from stream + 10 to stream
  // + 15, where the closing keywords must begin. Going by the length, not by a search, lets the
  // data itself contain "endobj".
  const std::size_t data = stream + 10;
  const std::size_t after = data + static_cast<std::size_t>(Find(dictionary, length));
  if (bytes.compare(after, 18, "\nendstream\nendobj\n") != 0) {
    Broken("the stream of object " + std::to_string(number) + " is not as long as its /Length");
  }
  return dictionary;
}

}  // namespace

PdfStructure ReadPdfStructure(const std::string& bytes) {
  const std::size_t startxref = bytes.rfind("\nstartxref\n");
  const std::string end = "\n%%EOF\n";
  if (startxref == std::string::npos || bytes.size() < end.size() ||
      bytes.compare(bytes.size() - end.size(), end.size(), end) != 0) {
    Broken("no startxref at the end");
  }
  // 11 is the length of "\nstartxref\n"; the conversion stops at the line break after the number.
  const std::size_t xref = std::stoul(bytes.substr(startxref + 11));
  if (xref >= bytes.size()) Broken("startxref past the end");
  std::smatch match;
  static const std::regex table(R"(^xref\n0 (\d+)\n0000000000 65535 f \n)");
  const std::string tail = bytes.substr(xref);
  if (!std::regex_search(tail, match, table)) Broken("no cross-reference table at startxref");
  // The count includes entry 0, so a table of 4 describes objects 1 to 3.
  const int size = std::stoi(match[1].str());
  PdfStructure pdf;
  // The match ends with entry 0's line, so this is where object 1's entry starts. Each entry takes
  // 20 bytes: ten digits of offset and the ten characters compared below.
  std::size_t entry = static_cast<std::size_t>(match[0].length());
  for (int number = 1; number < size; ++number, entry += 20) {
    if (tail.compare(entry + 10, 10, " 00000 n \n") != 0) Broken("entry " + std::to_string(number) + " is not in use");
    pdf.dictionaries[number] = ReadObject(bytes, number, std::stoul(tail.substr(entry, 10)));
  }
  // Returns a reference into the map, which stays valid because nothing is added to the map from
  // here on.
  const auto object = [&pdf](int number) -> const std::string& {
    const auto found = pdf.dictionaries.find(number);
    if (found == pdf.dictionaries.end()) Broken("no object " + std::to_string(number));
    return found->second;
  };
  static const std::regex root(R"(/Root (\d+) 0 R)"), pagesOf(R"(/Pages (\d+) 0 R)"), kids(R"(/Kids \[([^\]]*)\])");
  static const std::regex reference(R"((\d+) 0 R)"), contents(R"(/Contents (\d+) 0 R)"), frame(R"(/Fm (\d+) 0 R)");
  // The trailer follows the table, so `tail` holds it too: /Root leads to the catalog, whose
  // /Pages leads to the page tree.
  const std::string tree = object(Find(object(Find(tail, root)), pagesOf));
  if (!std::regex_search(tree, match, kids)) Broken("the page tree has no /Kids");
  // A named copy, since the iterator below keeps pointing into the string it walks.
  const std::string list = match[1].str();
  for (auto kid = std::sregex_iterator(list.begin(), list.end(), reference); kid != std::sregex_iterator(); ++kid) {
    const std::string& page = object(std::stoi((*kid)[1].str()));
    PdfPage drawn{Find(page, contents), Find(page, frame)};
    // The space after "/Page" keeps a "/Type /Pages" node from passing, so the tree must be flat,
    // with the pages directly under its root.
    if (page.find("/Type /Page ") == std::string::npos || drawn.content == 0) Broken("a kid is not a page");
    // Called only for its check that the object exists.
    object(drawn.content);
    if (drawn.frame != 0 && object(drawn.frame).find("/Type /XObject /Subtype /Form") == std::string::npos) {
      Broken("the frame of a page is not a form object");
    }
    pdf.pages.push_back(drawn);
  }
  // Counts over the whole file, not over the pages: a frame drawn by ten pages adds 1, and a form
  // that no page draws adds 1 as well.
  for (const auto& [number, text] : pdf.dictionaries)
    pdf.formObjects += text.find("/Subtype /Form") != std::string::npos;
  return pdf;
}

}  // namespace trct::render_test
