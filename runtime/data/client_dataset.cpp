// The client dataset: loading the rows, the index order, ranges, key search
// and the cursor.
#include "runtime/data/client_dataset.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <tuple>

#include "host/sysutils.h"
#include "runtime/data/client_field.h"

namespace trct {

namespace {

// Keeps the rows of a query, whole in table_ or through window_, and serves an index order,
// ranges, key search and a cursor over either. Read fills one of the two stores, Load rebuilds the
// fields and their name index, and QueryOrder or SortBy sets the key columns that SetRange and
// FindKey compare against. lo_, hi_ and pos_ are positions in the current order, not row numbers,
// so a change of rows or order has to be followed by CancelRange or SetRange before the cursor is
// used again.
std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

bool HasName(const std::vector<std::string>& names, const std::string& name) {
  return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return SameText(n, name); });
}

// The names of the columns, a repeated name (case ignored) numbered from
// its second occurrence on: CODIGOEMPRESA, CODIGOEMPRESA_1, ...
std::vector<std::string> UniqueNames(const std::vector<std::string>& columns) {
  std::vector<std::string> names;
  names.reserve(columns.size());
  for (const std::string& column : columns) {
    std::string name = column;
    // Tests each candidate against the names already given, so a suffix the query itself uses is
    // skipped: for A, A_1, A the third column finds A and A_1 taken and becomes A_2.
    for (int n = 1; HasName(names, name); ++n) name = column + "_" + std::to_string(n);
    names.push_back(std::move(name));
  }
  return names;
}

std::vector<std::string> SplitNames(const std::string& names) {
  std::vector<std::string> parts;
  size_t start = 0;
  // The last part sets end to names.size(), so start becomes one more and the loop ends. "A; B;"
  // gives A and B, because empty parts are dropped.
  while (start <= names.size()) {
    size_t end = names.find(';', start);
    if (end == std::string::npos) end = names.size();
    std::string part = Trim(std::string_view(names).substr(start, end - start));
    if (!part.empty()) parts.push_back(std::move(part));
    start = end + 1;
  }
  return parts;
}

}  // namespace

// Reads the rows of a query straight into a row table.
class ClientDataSet::Loader final : public RowSink {
 public:
  explicit Loader(int maxRows) : maxRows_(maxRows) {}

  void Columns(const std::vector<std::string>& names) override {
    columns = names;
    // Replaces the table with one of the right width, so Columns has to come before the first Row.
    table = RowTable(names.size());
  }
  void Row(std::vector<Variant>& values) override {
    // A limit of 0 means no limit. Rows past the limit are ignored one by one; the stream itself
    // is not stopped here.
    if (maxRows_ > 0 && table.RowCount() >= static_cast<size_t>(maxRows_)) return;
    table.Append(values);
  }

  std::vector<std::string> columns;
  RowTable table;

 private:
  int maxRows_;
};

ClientDataSet::ClientDataSet(const QueryResult& result, Labels labels) : labels_(std::move(labels)) {
  RowTable table(result.columns.size());
  for (const auto& row : result.rows) table.Append(row);
  Load(std::move(table), result.columns);
  // Load leaves order_, lo_ and hi_ alone, so the order must be built before the cursor can be
  // used.
  QueryOrder();
}

ClientDataSet::ClientDataSet(Database& database, std::string sql, const std::vector<Variant>& values, int maxRows,
                             size_t heldCells)
    : database_(&database), sql_(std::move(sql)), maxRows_(maxRows), heldCells_(heldCells) {
  Requery(values, false);
}

ClientDataSet::~ClientDataSet() {
  window_.reset();  // its open query ends before the read
  ReleaseRead();
}

// reading_ pairs each BeginRead with a single EndRead, so calling this again does nothing. It runs
// in the destructor and in a catch block, hence noexcept.
void ClientDataSet::ReleaseRead() noexcept {
  if (!reading_) return;
  reading_ = false;
  database_->EndRead();
}

// Reads the result of the query with these values: whole when it is small
// or the backend reads only whole results, otherwise surveyed for a window.
void ClientDataSet::Read(const std::vector<Variant>& values) {
  window_.reset();
  ReleaseRead();
  values_ = values;
  // A row limit is enforced by Loader, so a limited query never asks for a cursor. A null cursor
  // from Open takes the same whole reading.
  std::unique_ptr<RowCursor> cursor = maxRows_ == 0 ? database_->Open(sql_, values) : nullptr;
  if (!cursor) {
    Loader loader(maxRows_);
    database_->Stream(sql_, values, loader);
    Load(std::move(loader.table), loader.columns);
    return;
  }
  try {
    const std::vector<std::string> columns = cursor->Columns();
    // At least 1, so that rows of a result without columns still count towards heldCells_.
    const size_t width = std::max<size_t>(columns.size(), 1);
    RowTable table(columns.size());
    ResultSurvey survey;
    std::vector<Variant> row;
    while (cursor->Next(row)) {
      // Tests the count with the new row included. With 262144 cells and 10 columns, 26214 rows
      // (262140 cells) are held, and row 26215 would make 262150, which starts the windowed
      // reading.
      if (!reading_ && (table.RowCount() + 1) * width > heldCells_) {
        // Too many to hold: the read starts while the open query still
        // holds the state it reads, so later readings see that state.
        database_->BeginRead();
        reading_ = true;
        // Lets go of the rows held so far; from here on they only pass through the survey.
        table = RowTable(columns.size());
      }
      if (!reading_) table.Append(row);
      // The survey needs the rows from the first one on, since it is not known until later whether
      // a window will be built from it.
      survey.Add(row);
    }
    cursor.reset();
    if (reading_) window_ = std::make_unique<RowWindow>(*database_, sql_, values, columns.size(), std::move(survey));
    // With a window the table is empty here, and Load serves only to set up the fields.
    Load(std::move(table), columns);
  } catch (...) {
    // A failure must not leave a read open on the database. The window goes first, as in the
    // destructor.
    window_.reset();
    ReleaseRead();
    throw;
  }
}

// The rows of the last run held whole, for an order the window cannot keep.
void ClientDataSet::ReadWhole() {
  Loader loader(0);
  // Runs while the window's read is still open, so it sees the same rows; if it throws, window_
  // and the read are still in place. No limit is needed, as a window exists only when maxRows_ is
  // 0.
  database_->Stream(sql_, values_, loader);
  window_.reset();
  ReleaseRead();
  Load(std::move(loader.table), loader.columns);
}

void ClientDataSet::Load(RowTable table, const std::vector<std::string>& columns) {
  // order_ keeps row numbers as uint32_t, so a larger table could not be addressed.
  if (table.RowCount() > std::numeric_limits<uint32_t>::max()) {
    throw Exception("A consulta trouxe " + std::to_string(table.RowCount()) +
                    " linhas, mais do que um conjunto "
                    "de dados guarda.");
  }
  std::vector<std::string> names = UniqueNames(columns);
  // Only the number of columns is compared. When it differs, the fields are built anew and
  // references to the old ones are no longer valid.
  if (fields_.size() != names.size()) {
    fields_.clear();
    for (size_t i = 0; i < names.size(); ++i) {
      fields_.push_back(std::make_unique<ClientField>(*this, static_cast<int>(i), names[i]));
    }
  } else {
    // The same query again: the caller's field references stay valid.
    for (size_t i = 0; i < names.size(); ++i) fields_[i]->Rename(names[i]);
  }
  fieldIndex_.Clear();
  for (size_t i = 0; i < names.size(); ++i) fieldIndex_.Add(names[i], i);
  table_ = std::move(table);
  SetDisplayLabels(labels_);
}

void ClientDataSet::SetDisplayLabels(const Labels& labels) {
  if (&labels != &labels_) labels_ = labels;
  for (auto& field : fields_) {
    // The keys of labels_ are upper case, and Upper changes only a to z, so accented letters must
    // match as written. A numbered column is looked up with its suffix; a column without an entry
    // gets an empty label.
    const auto label = labels_.find(Upper(field->FieldName()));
    field->SetLabel(label == labels_.end() ? std::string() : label->second);
  }
}

void ClientDataSet::Requery(const std::vector<Variant>& values, bool keepIndex) {
  if (database_ == nullptr) {
    throw Exception("Este conjunto de dados não veio de uma consulta e não pode ser lido de novo.");
  }
  Read(values);
  if (keepIndex && !indexNames_.empty()) {
    // The argument is indexNames_ itself. SortBy does not touch it, so the names are intact when
    // they are assigned back.
    SetIndexFieldNames(indexNames_);
  } else {
    QueryOrder();
  }
}

// Query order; keyed on the first column when the rows come sorted by it.
void ClientDataSet::QueryOrder() {
  indexNames_.clear();
  if (window_) {
    keyColumns_.clear();
    if (window_->SortedColumns() > 0) keyColumns_.push_back(0);
    window_->Key(keyColumns_);
    CancelRange();
    return;
  }
  order_.resize(table_.RowCount());
  std::iota(order_.begin(), order_.end(), uint32_t{0});
  indexNames_.clear();
  keyColumns_.clear();
  // A table with columns but no rows, or a single row, counts as sorted, so SetRange and FindKey
  // work on it instead of failing for lack of a key.
  bool sorted = table_.ColumnCount() > 0;
  for (size_t row = 1; sorted && row < table_.RowCount(); ++row) {
    sorted = CompareValues(table_.View(row - 1, 0), table_.View(row, 0)) <= 0;
  }
  if (sorted) keyColumns_.push_back(0);
  CancelRange();
}

void ClientDataSet::SortBy(std::vector<int> columns) {
  if (window_ && window_->Key(columns)) {
    keyColumns_ = std::move(columns);
    return;
  }
  // The window refused this order. Once read whole, the rows stay in table_ until the next
  // Requery.
  if (window_) ReadWhole();
  order_.resize(table_.RowCount());
  std::iota(order_.begin(), order_.end(), uint32_t{0});
  // CompareRows reads keyColumns_, so they must be set before the sort. Starting from 0, 1, 2...
  // keeps the previous index from deciding between equal keys.
  keyColumns_ = std::move(columns);
  std::stable_sort(order_.begin(), order_.end(), [this](uint32_t a, uint32_t b) { return CompareRows(a, b) < 0; });
}

int ClientDataSet::CompareRows(uint32_t a, uint32_t b) const {
  for (int column : keyColumns_) {
    const auto c = static_cast<size_t>(column);
    const int order = CompareValues(table_.View(a, c), table_.View(b, c));
    if (order != 0) return order;
  }
  return 0;
}

// Compares only as many leading columns as the key has: with an index of company and contract, key
// {1} equals every row of company 1. The key may not be longer than keyColumns_, which KeyViews
// checks.
int ClientDataSet::CompareRowToKey(uint32_t row, const std::vector<ValueView>& key) const {
  for (size_t i = 0; i < key.size(); ++i) {
    const int order = CompareValues(table_.View(row, static_cast<size_t>(keyColumns_[i])), key[i]);
    if (order != 0) return order;
  }
  return 0;
}

void ClientDataSet::SetIndexFieldNames(const std::string& names) {
  const std::vector<std::string> parts = SplitNames(names);
  if (parts.empty()) {
    QueryOrder();
    return;
  }
  std::vector<int> columns;
  // All names are resolved before SortBy, so an unknown one throws with the current order and
  // range unchanged.
  for (const std::string& part : parts) {
    const TField* field = FindField(part);
    if (field == nullptr) {
      throw Exception("Campo \"" + part + "\" do índice \"" + names + "\" não encontrado.");
    }
    columns.push_back(field->Index());
  }
  SortBy(std::move(columns));
  indexNames_ = names;
  // The old bounds are positions in the previous order and would now select other rows.
  CancelRange();
}

// The views may point into storage, so the caller must keep it alive and unchanged until its
// search is done.
std::vector<ValueView> ClientDataSet::KeyViews(const char* operation, const std::vector<Variant>& values,
                                               std::vector<std::string>& storage) const {
  if (keyColumns_.empty()) {
    throw Exception(std::string(operation) +
                    ": o conjunto de dados não tem índice; defina-o com "
                    "SetIndexFieldNames.");
  }
  if (values.empty() || values.size() > keyColumns_.size()) {
    throw Exception(std::string(operation) + ": " + std::to_string(values.size()) + " valor(es) para um índice de " +
                    std::to_string(keyColumns_.size()) + " campo(s).");
  }
  storage.resize(values.size());  // before any view points into it
  std::vector<ValueView> views;
  for (size_t i = 0; i < values.size(); ++i) views.push_back(ViewOf(values[i], storage[i]));
  return views;
}

// The first position whose row is not below the key, or to if there is none. The bisection relies
// on order_ being sorted by keyColumns_.
size_t ClientDataSet::LowerBound(size_t from, size_t to, const std::vector<ValueView>& key) const {
  const auto begin = order_.begin();
  const auto it =
      std::lower_bound(begin + static_cast<ptrdiff_t>(from), begin + static_cast<ptrdiff_t>(to), key,
                       [this](uint32_t row, const std::vector<ValueView>& k) { return CompareRowToKey(row, k) < 0; });
  return static_cast<size_t>(it - begin);
}

// The position just after the rows equal to the key. For keys 1, 2, 2, 3 and key {2}, LowerBound
// gives 1 and this gives 3, so [1, 3) holds both rows.
size_t ClientDataSet::UpperBound(size_t from, size_t to, const std::vector<ValueView>& key) const {
  const auto begin = order_.begin();
  const auto it =
      std::upper_bound(begin + static_cast<ptrdiff_t>(from), begin + static_cast<ptrdiff_t>(to), key,
                       [this](const std::vector<ValueView>& k, uint32_t row) { return CompareRowToKey(row, k) > 0; });
  return static_cast<size_t>(it - begin);
}

void ClientDataSet::SetRange(const std::vector<Variant>& start, const std::vector<Variant>& end) {
  std::vector<std::string> startTexts, endTexts;
  const std::vector<ValueView> low = KeyViews("SetRange", start, startTexts);
  const std::vector<ValueView> high = KeyViews("SetRange", end, endTexts);
  if (window_) {
    std::tie(lo_, hi_) = window_->Range(low, high);
  } else {
    // Searches the whole order, so a new range replaces the old one rather than narrowing it. Both
    // ends are included and may differ in length: {1, 12} to {1} takes company 1 from contract 12
    // on.
    lo_ = LowerBound(0, order_.size(), low);
    hi_ = std::max(lo_, UpperBound(0, order_.size(), high));  // a start after the end: no row
  }
  First();
}

void ClientDataSet::CancelRange() {
  lo_ = 0;
  hi_ = window_ ? window_->RowCount() : order_.size();
  First();
}

bool ClientDataSet::FindKey(const std::vector<Variant>& values) {
  std::vector<std::string> texts;
  const std::vector<ValueView> key = KeyViews("FindKey", values, texts);
  if (window_) {
    const size_t at = window_->LowerBound(lo_, hi_, key);
    // hi_ means that no row in the range reaches the key, so it is tested before any row is read.
    // A failed search leaves pos_ and eof_ as they were.
    if (at == hi_ || window_->CompareToKey(at, key) != 0) return false;
    pos_ = at;
    eof_ = false;
    return true;
  }
  const size_t found = LowerBound(lo_, hi_, key);
  if (found == hi_ || CompareRowToKey(order_[found], key) != 0) return false;
  pos_ = found;
  eof_ = false;
  return true;
}

void ClientDataSet::First() {
  // In an empty range pos_ may lie past the last row, which is why readers compare lo_ with hi_
  // first.
  pos_ = lo_;
  eof_ = lo_ == hi_;
}

void ClientDataSet::Next() {
  if (eof_) return;
  if (pos_ + 1 < hi_) {
    ++pos_;
  } else {
    eof_ = true;  // stays on the last row
  }
}

void ClientDataSet::Last() {
  // Without this test, hi_ - 1 would wrap round when hi_ is 0.
  if (lo_ < hi_) pos_ = hi_ - 1;
  eof_ = true;
}

Variant ClientDataSet::CurrentValue(int column) const {
  if (lo_ == hi_) return Variant();
  if (window_) return window_->Value(pos_, static_cast<size_t>(column));
  return table_.Value(order_[pos_], static_cast<size_t>(column));
}

TField& ClientDataSet::Fields(int index) const {
  // The sign is tested before the cast, which would turn a negative index into a huge one.
  if (index < 0 || static_cast<size_t>(index) >= fields_.size()) {
    throw Exception("Campo de posição " + std::to_string(index) + " inexistente: o conjunto de dados tem " +
                    std::to_string(fields_.size()) + " campo(s).");
  }
  return *fields_[static_cast<size_t>(index)];
}

TField* ClientDataSet::FindField(std::string_view name) const {
  const size_t found = fieldIndex_.Find(name);
  // An unknown name gives null, not an exception, so callers have to test the result.
  return found == NameIndex::kAbsent ? nullptr : fields_[found].get();
}

}  // namespace trct
