// TStrings: name=value lookup and saving as a Windows text file.
#include "host/strings.h"

#include "host/sysutils.h"
#include "runtime/rtl/atomic_file.h"
#include "runtime/rtl/cp1252.h"

namespace {

// The position of the "=" of the first line named `name`, or npos.
std::size_t FindValueLine(const std::vector<std::string>& lines, std::string_view name, std::size_t& index) {
  for (index = 0; index < lines.size(); ++index) {
    const std::size_t equals = lines[index].find('=');
    if (equals != std::string::npos && SameText(std::string_view(lines[index]).substr(0, equals), name)) {
      return equals;
    }
  }
  return std::string::npos;
}

}  // namespace

std::string TStrings::Values(std::string_view name) const {
  std::size_t index = 0;
  const std::size_t equals = FindValueLine(lines_, name, index);
  return equals == std::string::npos ? std::string() : lines_[index].substr(equals + 1);
}

void TStrings::SetValues(std::string_view name, std::string_view value) {
  std::size_t index = 0;
  const std::size_t equals = FindValueLine(lines_, name, index);
  if (equals == std::string::npos) {
    lines_.push_back(std::string(name) + "=" + std::string(value));
  } else {
    lines_[index].replace(equals + 1, std::string::npos, value);
  }
}

namespace {

// A line of the file: a CR, an LF or a CR LF inside it becomes one space,
// so that a text from the database never starts a line of its own.
std::string OneLine(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\r' && i + 1 < line.size() && line[i + 1] == '\n') ++i;
    out += line[i] == '\r' || line[i] == '\n' ? ' ' : line[i];
  }
  return out;
}

}  // namespace

// Line by line to the file: a log of millions of lines is never held twice.
void TStrings::SaveToFile(const std::string& path) const {
  trct::AtomicFile file(path);
  for (const std::string& line : lines_) {
    file.Write(trct::Utf8ToCp1252(OneLine(line)));
    file.Write("\r\n");
  }
  file.Commit();
}
