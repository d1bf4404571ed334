// TStrings: name=value pairs, the bytes of a saved Windows text file, and a
// list saved as its lines are added.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <iterator>
#include <utility>

#include "host/strings.h"
#include "host/sysutils.h"
#include "runtime/rtl/stop_request.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/scratch_directory.h"

namespace {

// Checks a string list that doubles as a name=value table and as a writer of Windows-1252 text
// files. SaveToFile writes the whole list at once; SaveToFileAsAdded instead ties the list to one
// path, lets lines leave memory as they are added, and still needs a final SaveToFile on that path
// to put the file in place. The streaming tests therefore compare against a list saved whole, and
// check what the folder holds before, during and after.
TEST(TStringsValues, FindsTheFirstLineOfTheNameIgnoringCase) {
  const TStrings list{"semigual", "Nome=primeiro", "NOME=segundo", "outro=a=b"};
  EXPECT_EQ(list.Values("nome"), "primeiro");
  // Only the first equals sign separates name from value, so the value keeps the second one.
  EXPECT_EQ(list.Values("OUTRO"), "a=b");
  EXPECT_EQ(list.Values("semigual"), "");
  EXPECT_EQ(list.Values("ausente"), "");
}

TEST(TStringsSetValues, ReplacesTheValueKeepingTheName) {
  TStrings list{"Nome=antigo", "x=1"};
  // The name is matched without regard to case and the stored spelling Nome survives. A name not
  // found, as y below, is appended as a new line.
  list.SetValues("NOME", "novo");
  list.SetValues("y", "2");
  EXPECT_EQ(list.Lines(), (std::vector<std::string>{"Nome=novo", "x=1", "y=2"}));
  // An empty value leaves the line in place as a bare name and equals sign; it does not delete it.
  list.SetValues("x", "");
  EXPECT_EQ(list[1], "x=");
}

TEST(TStringsSaveToFile, WritesWindows1252WithCrLfAfterEveryLine) {
  ScratchDirectory dir;
  // Traced by line: the accented letters become E7 and E3, the euro sign becomes 80, a character
  // outside Windows-1252 and an invalid byte each become a question mark, and the empty last line
  // still gets its CR LF.
  const TStrings list{"a\xC3\xA7\xC3\xA3o", "\xE2\x82\xAC 10", "\xE4\xB8\xAD", "x\xFF", ""};
  list.SaveToFile(dir.File("log.txt"));
  EXPECT_EQ(ReadBytes(dir.File("log.txt")), "a\xE7\xE3o\r\n\x80 10\r\n?\r\nx?\r\n\r\n");
}

TEST(TStringsSaveToFile, ALineBreakInsideALineBecomesOneSpace) {
  struct Case {
    const char* name;
    std::string line;
    std::string written;
  };
  // CR LF counts as one break and gives one space, but LF CR is two breaks and gives two. Without
  // the replacement, the first row's data would show up in the file as a separate, forged line.
  // The last row also checks that a letter and its combining tilde are composed into the single
  // byte E3.
  const Case cases[] = {
      {"LF", "Nome: ANA\nCampo 50: forjado", "Nome: ANA Campo 50: forjado\r\n"},
      {"CR", "Nome: ANA\rX", "Nome: ANA X\r\n"},
      {"CR LF", "Nome: ANA\r\nX", "Nome: ANA X\r\n"},
      {"LF CR", "A\n\rB", "A  B\r\n"},
      {"trailing LF", "A\n", "A \r\n"},
      {"decomposed name", "Joa\xCC\x83o\nSilva", "Jo\xE3o Silva\r\n"},
  };
  for (const auto& c : cases) {
    ScratchDirectory dir;
    TStrings{c.line}.SaveToFile(dir.File("log.txt"));
    EXPECT_EQ(ReadBytes(dir.File("log.txt")), c.written) << c.name;
  }
}

TEST(TStringsSaveToFile, EmptyListReplacesTheFileWithAnEmptyOne) {
  ScratchDirectory dir;
  WriteBytes(dir.File("log.txt"), "old contents");
  TStrings().SaveToFile(dir.File("log.txt"));
  EXPECT_TRUE(std::filesystem::exists(dir.File("log.txt")));
  EXPECT_EQ(ReadBytes(dir.File("log.txt")), "");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"log.txt"});
}

// FAIL returns from this helper only, so the caller's later checks on what was left in the folder
// still run.
void ExpectSaveFailsNamingTheFile(const TStrings& list, const std::string& path) {
  try {
    list.SaveToFile(path);
    FAIL() << "saved " << path;
  } catch (const Exception& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
  }
}

TEST(TStringsSaveToFile, PathThatIsADirectoryRaisesAndLeavesNoTemporaryFile) {
  ScratchDirectory dir;
  // The folder itself stays writable and only the target's name is taken, so a temporary file can
  // be created and must be cleaned up after the failure.
  std::filesystem::create_directory(dir.File("log.txt"));
  ExpectSaveFailsNamingTheFile(TStrings{"linha"}, dir.File("log.txt"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("log.txt")));
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"log.txt"});
}

TEST(TStringsSaveToFile, MissingDirectoryRaises) {
  ScratchDirectory dir;
  ExpectSaveFailsNamingTheFile(TStrings{"linha"}, dir.File("nao-existe/log.txt"));
}

TEST(TStringsSaveToFile, ReadOnlyDirectoryRaisesAndKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  ScratchDirectory dir;
  WriteBytes(dir.File("log.txt"), "old contents");
  // Without write permission no entry can be created or replaced in the folder, though the old
  // file can still be read.
  std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  ExpectSaveFailsNamingTheFile(TStrings{"linha nova"}, dir.File("log.txt"));
  // Write permission returns before the checks, because removing the folder's entries during
  // cleanup needs it too.
  std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all);
  EXPECT_EQ(ReadBytes(dir.File("log.txt")), "old contents");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"log.txt"});
}

// Lines of every kind the encoder tells apart: ASCII, precomposed Latin
// letters, decomposed ones (composed on the way), Windows-1252's own
// characters, characters it lacks, invalid bytes, breaks inside a line, a
// NUL, and empty lines; each made distinct by its number.
std::string MixedLine(int number) {
  // Some literals are split so that a following letter a is not taken as part of the hex escape
  // before it. The NUL row passes its length, 5 + 1 + 6 = 12, since a plain C string would stop
  // after the first word.
  static const std::string kKinds[] = {
      "[1]   101-Saldo de Sal\xC3\xA1rio                      3.000,00",
      "Campo 50: Saldo de Sal\xC3\xA1rio",
      "Contrato .: 10 - Joa\xCC\x83o da Conceic\xCC\xA7"
      "a\xCC\x83o",
      "\xE2\x82\xAC \xE2\x80\x93 \xE2\x80\x9C"
      "aspas"
      "\xE2\x80\x9D \xC5\x92",
      "\xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80",
      "byte inv\xE1lido \xFF\xC3",
      "Nome: ANA\r\nCampo 50: forjado\rX\nY",
      std::string("antes\0depois", 12),
      "",
  };
  // The nine kinds repeat in turn: number 10 picks index 1. Numbers 8, 17 and so on pick the empty
  // kind, which stays empty and gets no number.
  const std::string& kind = kKinds[static_cast<std::size_t>(number) % std::size(kKinds)];
  return kind.empty() ? kind : kind + " #" + std::to_string(number);
}

TEST(TStringsSaveToFileAsAdded, ALargeListIsTheSameBytesAsTheListSavedWhole) {
  ScratchDirectory dir;
  constexpr int kLines = 120000;  // several mebibytes: many writes while the lines come
  TStrings whole;
  // Two lines are in the list before streaming starts, so the lines already held must reach the
  // file ahead of those added later.
  TStrings streamed{MixedLine(0), MixedLine(1)};
  streamed.SaveToFileAsAdded(dir.File("streamed.txt"));
  whole.Add(MixedLine(0));
  whole.Add(MixedLine(1));
  for (int i = 2; i < kLines; ++i) {
    whole.Add(MixedLine(i));
    streamed.Add(MixedLine(i));
  }
  // The count still includes the lines that have left memory.
  EXPECT_EQ(streamed.Count(), kLines);
  whole.SaveToFile(dir.File("whole.txt"));
  streamed.SaveToFile(dir.File("streamed.txt"));
  const std::string bytes = ReadBytes(dir.File("whole.txt"));
  // Guards the test's own premise: below 3145728 bytes the list might no longer force many writes
  // on the way.
  EXPECT_GT(bytes.size(), 3u << 20);
  // Compared inside EXPECT_TRUE so that a mismatch does not print megabytes of text.
  EXPECT_TRUE(ReadBytes(dir.File("streamed.txt")) == bytes) << "the streamed file differs";
  EXPECT_EQ(std::filesystem::status(dir.File("streamed.txt")).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// Until the save the folder holds the previous file only, whatever ends the
// list; the lines written out are never left under a name of their own.
TEST(TStringsSaveToFileAsAdded, ThePreviousFileStaysUntilTheSaveAndNothingElseRemains) {
  // Names what the file must hold once the list is gone: the old bytes, all the lines, or only the
  // line added after Clear.
  enum class After { Previous, EveryLine, TheLineAfterTheClear };
  struct Case {
    const char* name;
    void (*end)(TStrings& list, const std::string& path);
    After after;
  };
  // The stopped case begins a fresh run, requests a stop and then saves; the save must return
  // without raising and leave the old file. It begins another run afterwards because the stop
  // request is shared by the process and would hold back later commits.
  const Case cases[] = {
      {"saved", [](TStrings& list, const std::string& path) { list.SaveToFile(path); }, After::EveryLine},
      {"destroyed unsaved", [](TStrings&, const std::string&) {}, After::Previous},
      {"cleared, then saved",
       [](TStrings& list, const std::string& path) {
         list.Clear();
         list.Add("depois");
         list.SaveToFile(path);
       },
       After::TheLineAfterTheClear},
      {"run stopped before the save",
       [](TStrings& list, const std::string& path) {
         trct::BeginStoppableRun();
         trct::RequestStop(SIGINT);
         list.SaveToFile(path);
         trct::BeginStoppableRun();
       },
       After::Previous},
  };
  constexpr int kLines = 30000;
  ScratchDirectory reference;
  TStrings whole;
  for (int i = 0; i < kLines; ++i) whole.Add(MixedLine(i));
  whole.SaveToFile(reference.File("whole.txt"));
  const std::string everyLine = ReadBytes(reference.File("whole.txt"));
  for (const auto& c : cases) {
    ScratchDirectory dir;
    const std::string path = dir.File("log.txt");
    WriteBytes(path, "old");
    {
      // The list lives in an inner scope so that its destructor has run before the final checks;
      // the unsaved case depends on that.
      TStrings list;
      list.SaveToFileAsAdded(path);
      for (int i = 0; i < kLines; ++i) list.Add(MixedLine(i));
      EXPECT_EQ(dir.Entries(), std::vector<std::string>{"log.txt"}) << c.name;
      EXPECT_EQ(ReadBytes(path), "old") << c.name;
      c.end(list, path);
    }
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"log.txt"}) << c.name;
    const std::string expected = c.after == After::Previous    ? "old"
                                 : c.after == After::EveryLine ? everyLine
                                                               : "depois\r\n";
    EXPECT_TRUE(ReadBytes(path) == expected) << c.name;
  }
}

// A write that fails while the lines come or at the save raises naming the
// file and leaves the previous file whole and nothing beside it.
TEST(TStringsSaveToFileAsAdded, AFailedWriteRaisesAndKeepsThePreviousFile) {
  struct Case {
    const char* name;
    int lines;
  };
  // Both counts produce far more than the 16384 bytes allowed, so neither list can be written in
  // full. The smaller one is meant to stay in memory until the save, the larger one to reach the
  // limit during Add.
  const Case cases[] = {
      {"while the lines are added", 60000},
      {"when the save writes the last lines", 3000},
  };
  for (const auto& c : cases) {
    ScratchDirectory dir;
    const std::string path = dir.File("log.txt");
    WriteBytes(path, "old");
    try {
      // Declared before the list, the limit is still in force when the list is destroyed, and it
      // is lifted before the handler and the checks below run.
      const trct::support::FileSizeLimit limit(16 * 1024);
      TStrings list;
      list.SaveToFileAsAdded(path);
      for (int i = 0; i < c.lines; ++i) list.Add(MixedLine(i));
      list.SaveToFile(path);
      ADD_FAILURE() << c.name << ": saved past the limit";
    } catch (const Exception& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << c.name << ": " << e.what();
    }
    EXPECT_EQ(ReadBytes(path), "old") << c.name;
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"log.txt"}) << c.name;
  }
}

TEST(TStringsSaveToFileAsAdded, AFolderThatTakesNoFileRaisesAtOnce) {
  ScratchDirectory dir;
  TStrings list{"linha"};
  // The error must come from this call, not from a later Add or save, and the list must remain an
  // ordinary one whose lines can be read.
  EXPECT_THROW(list.SaveToFileAsAdded(dir.File("nao-existe/log.txt")), Exception);
  EXPECT_EQ(list.Lines(), std::vector<std::string>{"linha"});
}

// The lines written out are gone from memory: reading them back, saving
// elsewhere or adding after the save is refused rather than answered wrong.
TEST(TStringsSaveToFileAsAdded, WhatNeedsTheWrittenLinesIsRefused) {
  ScratchDirectory dir;
  const std::string path = dir.File("log.txt");
  TStrings list{"Nome=valor"};
  list.SaveToFileAsAdded(path);
  list.Add("segunda");
  EXPECT_EQ(list.Count(), 2);
  // The calls run in turn on the same list, so each must refuse without disturbing it: the save
  // that follows still has to write both lines, and no outro.txt may appear.
  const std::pair<const char*, std::function<void()>> refused[] = {
      {"operator[]", [&] { (void)list[0]; }},
      {"Lines", [&] { (void)list.Lines(); }},
      {"Values", [&] { (void)list.Values("Nome"); }},
      {"SetValues", [&] { list.SetValues("Nome", "outro"); }},
      {"SaveToFile elsewhere", [&] { list.SaveToFile(dir.File("outro.txt")); }},
      {"SaveToFileAsAdded elsewhere", [&] { list.SaveToFileAsAdded(dir.File("outro.txt")); }},
      {"a copy", [&] { const TStrings copy(list); }},
  };
  for (const auto& [name, call] : refused) EXPECT_THROW(call(), Exception) << name;
  list.SaveToFile(path);
  // The file is already in place by now, so the byte check below also shows that the refused line
  // did not reach it.
  EXPECT_THROW(list.Add("tarde"), Exception);
  EXPECT_EQ(ReadBytes(path), "Nome=valor\r\nsegunda\r\n");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"log.txt"});
}

}  // namespace
