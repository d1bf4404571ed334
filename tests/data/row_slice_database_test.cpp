// A database giving a contiguous run of each query's rows: read whole
// (Stream) or at the reader's pace (Open), it gives the same rows, and a
// dataset holding only a window of them reads what one holding them all
// reads.
#include "runtime/data/row_slice_database.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "runtime/data/client_dataset.h"
#include "tests/support/temp_database.h"

namespace trct {
namespace {

// Rows numbered 1 to 50, each with a text beside its number.
std::string NumbersScript() {
  std::ostringstream script;
  script << "CREATE TABLE T (N INTEGER, TXT VARCHAR(10)); INSERT INTO T VALUES (1, 't1')";
  for (int n = 2; n <= 50; ++n) script << ", (" << n << ", 't" << n << "')";
  script << ";";
  return script.str();
}

const char* const kNumbers = "SELECT N, TXT FROM T ORDER BY N";

std::vector<long long> Streamed(Database& db) {
  struct Numbers final : RowSink {
    std::vector<long long> seen;
    void Columns(const std::vector<std::string>& /*names*/) override {}
    void Row(std::vector<Variant>& values) override { seen.push_back(values[0].AsInt64()); }
  } sink;
  db.Stream(kNumbers, {}, sink);
  return sink.seen;
}

std::vector<long long> Opened(Database& db) {
  std::vector<long long> seen;
  std::unique_ptr<RowCursor> cursor = db.Open(kNumbers, {});
  EXPECT_NE(cursor, nullptr);
  if (!cursor) return seen;
  EXPECT_EQ(cursor->Columns(), (std::vector<std::string>{"N", "TXT"}));
  std::vector<Variant> values;
  while (cursor->Next(values)) seen.push_back(values[0].AsInt64());
  return seen;
}

std::vector<long long> Numbers(long long from, long long to) {
  std::vector<long long> numbers;
  for (long long n = from; n <= to; ++n) numbers.push_back(n);
  return numbers;
}

struct SliceCase {
  const char* name;
  RowSlice slice;
  long long from, to;  // the rows kept: from..to (none when from > to)
};

class RowSliceRows : public ::testing::TestWithParam<SliceCase> {};

TEST_P(RowSliceRows, StreamAndOpenGiveTheSliceRows) {
  testing::TempDatabase t(NumbersScript());
  RowSliceDatabase sliced(t.db(), GetParam().slice);
  const std::vector<long long> expected = Numbers(GetParam().from, GetParam().to);
  EXPECT_EQ(Streamed(sliced), expected);
  EXPECT_EQ(Opened(sliced), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Slices, RowSliceRows,
    ::testing::Values(SliceCase{"FromTheStart", {0, 5}, 1, 5}, SliceCase{"InTheMiddle", {10, 7}, 11, 17},
                      SliceCase{"UpToTheEnd", {45, 5}, 46, 50}, SliceCase{"PastTheEnd", {45, 20}, 46, 50},
                      SliceCase{"StartingPastTheEnd", {60, 5}, 1, 0}, SliceCase{"Empty", {10, 0}, 1, 0}),
    [](const ::testing::TestParamInfo<SliceCase>& c) { return std::string(c.param.name); });

TEST(RowSliceCursor, SkipPassesOverRowsOfTheSliceOnly) {
  testing::TempDatabase t(NumbersScript());
  RowSliceDatabase sliced(t.db(), RowSlice{10, 7});  // 11..17
  std::unique_ptr<RowCursor> cursor = sliced.Open(kNumbers, {});
  ASSERT_NE(cursor, nullptr);
  std::vector<Variant> values;
  EXPECT_TRUE(cursor->Skip(2));
  ASSERT_TRUE(cursor->Next(values));
  EXPECT_EQ(values[0].AsInt64(), 13);
  EXPECT_FALSE(cursor->Skip(10));  // four rows of the slice were left
  EXPECT_FALSE(cursor->Next(values));
  EXPECT_EQ(values[0].AsInt64(), 13);  // untouched at the end
}

// The report's own list in a worker: a slice longer than the dataset holds
// whole is held a window at a time, and reads the same.
TEST(RowSliceCursor, AWindowedDatasetOverASliceReadsWhatAWholeOneReads) {
  testing::TempDatabase t(NumbersScript());
  RowSliceDatabase sliced(t.db(), RowSlice{5, 40});  // 6..45
  t.db().BeginRead();
  auto walk = [&](size_t heldCells, size_t* mostHeld) {
    ClientDataSet ds(sliced, kNumbers, {}, 0, heldCells);
    std::ostringstream out;
    out << ds.RecordCount() << ":";
    for (ds.First(); !ds.Eof(); ds.Next()) {
      out << ds.FieldByName("N").AsInteger() << ds.FieldByName("TXT").AsString() << ",";
      *mostHeld = std::max(*mostHeld, ds.HeldRows());
    }
    out << (ds.FindKey({Variant(int64_t{7})}) ? ds.FieldByName("TXT").AsString() : "-");
    out << (ds.FindKey({Variant(int64_t{5})}) ? "5" : "-");
    out << (ds.FindKey({Variant(int64_t{46})}) ? "46" : "-");
    return out.str();
  };
  size_t wholeHeld = 0;
  size_t windowHeld = 0;
  const std::string whole = walk(size_t{1} << 20, &wholeHeld);
  const std::string windowed = walk(8, &windowHeld);  // four rows of two columns
  t.db().EndRead();
  EXPECT_EQ(windowed, whole);
  EXPECT_EQ(whole.substr(0, 3), "40:");
  EXPECT_NE(whole.find("45t45,t7--"), std::string::npos) << whole;
  EXPECT_EQ(wholeHeld, 40u);
  EXPECT_LT(windowHeld, 20u);
}

}  // namespace
}  // namespace trct
