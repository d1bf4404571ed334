// The poppler tools and the PNG files of the render tests (see pdf_tools.h).
#include "tests/render/pdf_tools.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <png.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

namespace trct::render_test {

namespace {

// Reads both pipes to their end, whichever the child fills first.
void Drain(int outFd, int errFd, std::string& out, std::string& err) {
  // Both pipes are watched at once because a child blocks when it writes to a full pipe. Reading
  // one to its end first could leave the child stuck on the other and this process waiting for it.
  pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  std::string* sinks[2] = {&out, &err};
  int open = 2;
  char buffer[65536];
  while (open > 0) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error(std::string("poll: ") + std::strerror(errno));
    }
    for (int i = 0; i < 2; ++i) {
      // A closed pipe has fd -1, which poll passes over. A hang-up is reported even though only
      // POLLIN is asked for, so the end of a pipe wakes the loop too.
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      // 0 is the end of the pipe, reached once every copy of its write end is closed; a read error
      // closes it the same way.
      if (got <= 0) {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open;
        continue;
      }
      sinks[i]->append(buffer, static_cast<size_t>(got));
    }
  }
}

// Raises when the attribute is absent instead of giving 0, which would pass for a real coordinate.
double Attribute(const std::string& tag, const char* name) {
  const std::regex pattern(std::string(name) + "=\"([-0-9.]+)\"");
  std::smatch match;
  if (!std::regex_search(tag, match, pattern)) throw std::runtime_error("pdftotext -bbox: no " + std::string(name));
  return std::stod(match[1].str());
}

// The entities pdftotext writes in its XHTML output.
std::string Unescape(std::string text) {
  // "&amp;" must come last: the text "&amp;lt;" stands for a literal "&lt;", and undoing the
  // ampersand first would turn it into "<".
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, plain] : entities) {
    // Searching on from at + 1 steps over the character just put in, so "&amp;amp;" becomes
    // "&amp;" and is not undone twice.
    for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1)) {
      text.replace(at, std::strlen(entity), plain);
    }
  }
  return text;
}

}  // namespace

std::string FindTool(const std::string& name) {
  // Without PATH there are no directories to try and the search ends in ToolMissing. Otherwise the
  // first directory with an executable of that name wins.
  const char* path = std::getenv("PATH");
  std::istringstream directories(path != nullptr ? path : "");
  for (std::string directory; std::getline(directories, directory, ':');) {
    if (directory.empty()) continue;
    const std::string candidate = directory + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  throw ToolMissing(name + " is not on PATH; install the Debian package poppler-utils (scripts/install-deps.sh does)");
}

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments) {
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  // The pointers refer to the strings in `argv`, which must not change from here on. execv needs
  // the closing null pointer. Building the list before the fork leaves the child nothing but
  // system calls to make.
  std::vector<char*> pointers;
  for (std::string& a : argv) pointers.push_back(a.data());
  pointers.push_back(nullptr);

  int outPipe[2];
  int errPipe[2];
  if (::pipe(outPipe) != 0) throw std::runtime_error("pipe failed");
  if (::pipe(errPipe) != 0) {
    ::close(outPipe[0]);
    ::close(outPipe[1]);
    throw std::runtime_error("pipe failed");
  }
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  // The child puts the pipes in place of its output and error streams, then becomes the program.
  // execv returns only on failure; _exit then leaves without running this process's exit handlers
  // or flushing its copied buffers, and the caller sees status 127.
  if (child == 0) {
    ::dup2(outPipe[1], STDOUT_FILENO);
    ::dup2(errPipe[1], STDERR_FILENO);
    ::close(outPipe[0]);
    ::close(outPipe[1]);
    ::close(errPipe[0]);
    ::close(errPipe[1]);
    ::execv(program.c_str(), pointers.data());
    ::_exit(127);
  }
  ::close(outPipe[1]);
  ::close(errPipe[1]);
  ProcessResult result;
  // Needs the parent's write ends closed, as just done, or the pipes would never reach their end.
  // It also has to come before waitpid: a child with more output than a pipe holds cannot exit
  // until someone reads it.
  Drain(outPipe[0], errPipe[0], result.out, result.err);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // A child ended by a signal has no exit status and gives -1.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string RunTool(const std::string& name, const std::vector<std::string>& arguments) {
  const ProcessResult result = RunProcess(FindTool(name), arguments);
  // A program that could not be started arrives here as status 127, so it raises as well.
  if (result.status != 0) {
    std::string command = name;
    for (const std::string& a : arguments) command += " " + a;
    throw std::runtime_error(command + " failed (status " + std::to_string(result.status) + "): " + result.err);
  }
  return result.out;
}

std::string PdfInfoField(const std::string& pdfPath, const std::string& field) {
  std::istringstream lines(RunTool("pdfinfo", {"-rawdates", pdfPath}));
  for (std::string line; std::getline(lines, line);) {
    // The colon is part of the comparison, so a field matches only by its full name: "Page" does
    // not find the "Pages:" line.
    if (line.rfind(field + ":", 0) != 0) continue;
    // Skips the colon and the padding: for "Pages:   31" the search starts at index 6 and stops at
    // the 3. A field with nothing after it gives an empty string.
    const size_t value = line.find_first_not_of(' ', field.size() + 1);
    return value == std::string::npos ? std::string() : line.substr(value);
  }
  throw std::runtime_error("pdfinfo " + pdfPath + ": no field " + field);
}

std::string PdfLayoutText(const std::string& pdfPath) { return RunTool("pdftotext", {"-layout", pdfPath, "-"}); }

std::vector<Word> PdfWords(const std::string& pdfPath) {
  const std::string html = RunTool("pdftotext", {"-bbox", pdfPath, "-"});
  std::vector<Word> words;
  int page = 0;
  // Matches page starts and words in the order of the output. A word does not say which page it is
  // on, so the number of page tags passed so far tells it, the first one making it 1.
  const std::regex tag(R"(<page |<word ([^>]*)>([^<]*)</word>)");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), tag); it != std::sregex_iterator(); ++it) {
    const std::smatch& match = *it;
    if (match[0].str().rfind("<page ", 0) == 0) {
      ++page;
      continue;
    }
    const std::string attributes = match[1].str();
    words.push_back(Word{Unescape(match[2].str()), Attribute(attributes, "xMin"), Attribute(attributes, "yMin"),
                         Attribute(attributes, "xMax"), Attribute(attributes, "yMax"), page});
  }
  return words;
}

void RasterizePageToPng(const std::string& pdfPath, int page, int dpi, const std::string& pngPath) {
  // pdftoppm adds ".png" to the prefix itself, so "page-3.png" is passed as "page-3". A path
  // without that ending gets it added to the name of the file written.
  std::string prefix = pngPath;
  if (prefix.size() > 4 && prefix.compare(prefix.size() - 4, 4, ".png") == 0) prefix.resize(prefix.size() - 4);
  // -singlefile keeps pdftoppm from adding a page number to the name, and equal -f and -l limit it
  // to the one page.
  RunTool("pdftoppm", {"-gray", "-png", "-singlefile", "-r", std::to_string(dpi), "-f", std::to_string(page), "-l",
                       std::to_string(page), pdfPath, prefix});
}

GreyImage RasterizePage(const std::string& pdfPath, int page, int dpi, const std::string& workDir) {
  // The name depends only on the page number, so drawing the same page of another document in the
  // same directory replaces the file. The pixels are already in memory by then.
  const std::string png = workDir + "/page-" + std::to_string(page) + ".png";
  RasterizePageToPng(pdfPath, page, dpi, png);
  return ReadPng(png);
}

GreyImage ReadPng(const std::string& path) {
  // libpng's simplified interface wants the structure zeroed and its version set before the first
  // call.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
    throw std::runtime_error("cannot read PNG " + path + ": " + image.message);
  }
  // Set after the header is read, which fills in the file's own format; libpng then converts to
  // one grey byte per pixel, whatever the file holds.
  image.format = PNG_FORMAT_GRAY;
  GreyImage grey;
  grey.width = static_cast<int>(image.width);
  grey.height = static_cast<int>(image.height);
  grey.pixels.resize(static_cast<size_t>(image.width) * image.height);
  // A row stride of 0 means rows packed without padding, the layout GreyImage::At relies on.
  if (png_image_finish_read(&image, nullptr, grey.pixels.data(), 0, nullptr) == 0) {
    const std::string message = image.message;
    png_image_free(&image);
    throw std::runtime_error("cannot read PNG " + path + ": " + message);
  }
  return grey;
}

void WritePng(const GreyImage& image, const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_GRAY;
  // libpng reads width x height bytes from the buffer, so `pixels` must hold at least that many;
  // the stride of 0 again means packed rows.
  if (png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), 0, nullptr) == 0) {
    throw std::runtime_error("cannot write PNG " + path + ": " + png.message);
  }
}

std::string ReadFileBytes(const std::string& path) {
  // Binary mode keeps the bytes as they are, which the byte-for-byte comparisons need; an empty
  // file gives an empty string.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace trct::render_test
