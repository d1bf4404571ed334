// TStrings: name=value pairs and the bytes of a saved Windows text file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "host/strings.h"
#include "host/sysutils.h"
#include "tests/support/scratch_directory.h"

namespace {

TEST(TStringsValues, FindsTheFirstLineOfTheNameIgnoringCase) {
  const TStrings list{"semigual", "Nome=primeiro", "NOME=segundo", "outro=a=b"};
  EXPECT_EQ(list.Values("nome"), "primeiro");
  EXPECT_EQ(list.Values("OUTRO"), "a=b");
  EXPECT_EQ(list.Values("semigual"), "");
  EXPECT_EQ(list.Values("ausente"), "");
}

TEST(TStringsSetValues, ReplacesTheValueKeepingTheName) {
  TStrings list{"Nome=antigo", "x=1"};
  list.SetValues("NOME", "novo");
  list.SetValues("y", "2");
  EXPECT_EQ(list.Lines(), (std::vector<std::string>{"Nome=novo", "x=1", "y=2"}));
  list.SetValues("x", "");
  EXPECT_EQ(list[1], "x=");
}

TEST(TStringsSaveToFile, WritesWindows1252WithCrLfAfterEveryLine) {
  ScratchDirectory dir;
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
  std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  ExpectSaveFailsNamingTheFile(TStrings{"linha nova"}, dir.File("log.txt"));
  std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all);
  EXPECT_EQ(ReadBytes(dir.File("log.txt")), "old contents");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"log.txt"});
}

}  // namespace
