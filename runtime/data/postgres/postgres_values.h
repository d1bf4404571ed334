// Values between Variants and the PostgreSQL server's text format.
//
// Bound values travel as text with the type the server is to read them as:
// integers as integer (bigint when they do not fit in 32 bits), so that
// functions of integer arguments take them; floating point as numeric
// (written to the shortest text that reads back as the same double); dates
// as date (timestamp when they have a time of day); Booleans as the integers
// 1 and 0 (flags are INTEGER columns, as on SQLite). Texts and nulls go
// without a type, so the server reads them as the column or expression they
// meet wants (a text compared with a DATE column reads as a date).
//
// Result columns are read by the type the server reports for them: smallint,
// integer and bigint as integers; numeric, real and double precision as
// floating point; date and timestamp (with or without time zone) as date-time,
// the time of a timestamptz as the session's time zone shows it; boolean as
// Boolean; char(n) as text without its blank padding; any other type as its
// text. A NULL is the null Variant, never the empty text. bytea is refused,
// as SQLite refuses blobs.
#pragma once

#include <string>
#include <string_view>

#include "host/variant.h"

namespace trct::postgres {

using TypeOid = unsigned int;  // libpq's Oid

struct BoundValue {
  TypeOid type = 0;  // 0: the server infers it
  std::string text;
  bool null = false;
};

BoundValue BindValue(const Variant& value);

enum class ColumnKind { Integer, Float, DateTime, Boolean, PaddedText, Text, Binary };

ColumnKind KindOfType(TypeOid type);

// The value of a non-null field of a column of that kind, from its text;
// raises Exception naming the column when the text is not one of the kind.
Variant ReadValue(ColumnKind kind, std::string_view text, const std::string& column);

}  // namespace trct::postgres
