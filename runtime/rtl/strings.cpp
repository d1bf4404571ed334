// TStrings: the lines held or written out as added, name=value lookup, and
// saving as a Windows text file.
#include "host/strings.h"

#include "host/sysutils.h"
#include "runtime/rtl/quoted_text.h"
#include "runtime/rtl/windows_text_file.h"

namespace {

// The position of the "=" of the first line named `name`, or npos.
std::size_t FindValueLine(const std::vector<std::string>& lines, std::string_view name, std::size_t& index) {
  // `index` is an output too: it ends at the line found, or at lines.size() when there is none.
  // Callers test the returned position before they use it.
  for (index = 0; index < lines.size(); ++index) {
    const std::size_t equals = lines[index].find('=');
    // Only the first "=" divides a line, so "a=b=c" is the name "a" with the value "b=c". A line
    // without "=" is passed over.
    if (equals != std::string::npos && SameText(std::string_view(lines[index]).substr(0, equals), name)) {
      return equals;
    }
  }
  return std::string::npos;
}

}  // namespace

TStrings::TStrings() = default;
TStrings::TStrings(std::initializer_list<std::string> lines) : lines_(lines) {}
TStrings::~TStrings() = default;
// Lines() throws once the other list writes to a file, so only a list that still holds its lines
// can be copied.
TStrings::TStrings(const TStrings& other) : lines_(other.Lines()) {}
TStrings& TStrings::operator=(const TStrings& other) {
  // The copy is made in full before it is moved in, so a copy that throws leaves this list as it
  // was.
  if (this != &other) *this = TStrings(other);
  return *this;
}
TStrings::TStrings(TStrings&&) noexcept = default;
TStrings& TStrings::operator=(TStrings&&) noexcept = default;

// An empty `filePath_` means that the lines are held in memory; otherwise each one goes straight
// to the file and is only counted.
void TStrings::Add(std::string line) {
  if (filePath_.empty()) {
    lines_.push_back(std::move(line));
    return;
  }
  RequireWritable();
  file_->WriteLine(line);
  ++written_;
}

void TStrings::Clear() {
  lines_.clear();
  if (filePath_.empty()) return;
  // Starts the output over with a new file. It also makes a list writable again after SaveToFile
  // had closed it.
  file_ = std::make_unique<trct::WindowsTextFile>(filePath_);
  written_ = 0;
}

// Going over to a file empties `lines_`, so nothing is counted twice: 3 held lines and 2 added
// later give 5 + 0.
int TStrings::Count() const { return written_ + static_cast<int>(lines_.size()); }

const std::string& TStrings::operator[](int index) const {
  RequireHeld();
  // A negative index converts to a huge one, so at() throws for it as for any index past the end.
  return lines_.at(static_cast<std::size_t>(index));
}

const std::vector<std::string>& TStrings::Lines() const {
  RequireHeld();
  return lines_;
}

std::string TStrings::Values(std::string_view name) const {
  RequireHeld();
  std::size_t index = 0;
  const std::size_t equals = FindValueLine(lines_, name, index);
  // A missing name and a name with nothing after its "=" both give an empty text.
  return equals == std::string::npos ? std::string() : lines_[index].substr(equals + 1);
}

void TStrings::SetValues(std::string_view name, std::string_view value) {
  RequireHeld();
  std::size_t index = 0;
  const std::size_t equals = FindValueLine(lines_, name, index);
  if (equals == std::string::npos) {
    lines_.push_back(std::string(name) + "=" + std::string(value));
  } else {
    lines_[index].replace(equals + 1, std::string::npos, value);
  }
}

void TStrings::SaveToFile(const std::string& path) const {
  if (!filePath_.empty()) {
    RequireSamePath(path);
    RequireWritable();
    file_->Commit();
    // With `file_` gone and `filePath_` still set, the list counts as saved: Add and a second save
    // are then refused by RequireWritable.
    file_.reset();
    return;
  }
  trct::WindowsTextFile file(path);
  for (const std::string& line : lines_) file.WriteLine(line);
  file.Commit();
}

void TStrings::SaveToFileAsAdded(const std::string& path) {
  if (!filePath_.empty()) {
    RequireSamePath(path);
    return;
  }
  // The file is filled through a local pointer first, so if opening or writing throws, the list
  // still holds all its lines in memory.
  auto file = std::make_unique<trct::WindowsTextFile>(path);
  for (const std::string& line : lines_) file->WriteLine(line);
  written_ = static_cast<int>(lines_.size());
  lines_.clear();
  lines_.shrink_to_fit();
  file_ = std::move(file);
  filePath_ = path;
}

void TStrings::RequireHeld() const {
  if (filePath_.empty()) return;
  throw Exception("As linhas da lista já foram gravadas no arquivo " + trct::QuoteForMessage(filePath_) +
                  " e não podem mais ser lidas.");
}

void TStrings::RequireSamePath(const std::string& path) const {
  if (path == filePath_) return;
  throw Exception("As linhas da lista vão para o arquivo " + trct::QuoteForMessage(filePath_) +
                  " à medida que são acrescentadas; a lista não pode ser gravada em " + trct::QuoteForMessage(path) +
                  ".");
}

// Called only when `filePath_` is set, where a null `file_` means that the list was already saved.
void TStrings::RequireWritable() const {
  if (file_) return;
  throw Exception("A lista já foi gravada no arquivo " + trct::QuoteForMessage(filePath_) +
                  " e não recebe mais linhas.");
}
