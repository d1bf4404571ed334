// Datasets: the rows of a query, walked one at a time.
//
// A dataset stands on one row at a time. Walk it with First, then read the
// columns and call Next until Eof. Columns are found by name without regard
// to case (FieldByName, FindField); a column's Index() stays valid while the
// dataset lives, so a caller resolves names once and reads per row with
// Fields(index). Next on the last row sets Eof and leaves the dataset on
// that row, and Last moves to the last row and sets Eof: the columns still
// read that row. On an empty dataset every column reads as null: 0 as a
// number, the empty text as a text.
//
// A client dataset (all its rows in memory, or a window of a large result
// read on demand: the same rows either way) adds an index order
// (SetIndexFieldNames), key ranges (SetRange, CancelRange) and key search
// (FindKey) on the leading columns of that order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/api.h"
#include "host/object_registry.h"
#include "host/sysutils.h"
#include "host/variant.h"

// One column of a dataset, read on the dataset's current row.
class TRCT_HOST_API TField {
 public:
  virtual ~TField();
  virtual const std::string& FieldName() const = 0;
  // The name shown to the user; the column name unless the definition of the
  // dataset gives a label.
  virtual const std::string& DisplayLabel() const = 0;
  // Position of the column in its dataset, from 0.
  virtual int Index() const = 0;

  virtual bool IsNull() const = 0;
  // Reads that fail (a text that is not a number, an integer outside 32 bits)
  // raise Exception naming the column.
  virtual int32_t AsInteger() const = 0;
  virtual double AsFloat() const = 0;
  virtual std::string AsString() const = 0;
  virtual TDateTime AsDateTime() const = 0;
  virtual Variant AsVariant() const = 0;
};

class TRCT_HOST_API TDataSet : public TObject {
 public:
  ~TDataSet() override;

  virtual void First() = 0;
  virtual void Next() = 0;
  virtual void Last() = 0;
  virtual bool Eof() const = 0;
  virtual bool IsEmpty() const = 0;
  // Rows visible now (within the range, when one is set).
  virtual int RecordCount() const = 0;

  virtual int FieldCount() const = 0;
  // The column at a position; an invalid position raises Exception.
  virtual TField& Fields(int index) const = 0;
  // The column of a name, or nullptr.
  virtual TField* FindField(std::string_view name) const = 0;
  // The column of a name; raises Exception naming the column when absent.
  TField& FieldByName(std::string_view name) const;
};

class TRCT_HOST_API TvelClientDataSet : public TDataSet {
 public:
  ~TvelClientDataSet() override;

  // Orders the rows by the named columns, joined by ";" (names matched
  // without regard to case). Cancels any range and moves to the first row.
  virtual void SetIndexFieldNames(const std::string& names) = 0;
  // Leaves visible exactly the rows whose leading index columns lie between
  // start and end, both included, and moves to the first of them. Replaces
  // any previous range. Both lists hold one value per leading column.
  virtual void SetRange(const std::vector<Variant>& start, const std::vector<Variant>& end) = 0;
  // Makes all rows visible again and moves to the first row.
  virtual void CancelRange() = 0;
  // Moves to the first visible row whose leading index columns equal the
  // values; false (and the position unchanged) when there is none.
  virtual bool FindKey(const std::vector<Variant>& values) = 0;
};
