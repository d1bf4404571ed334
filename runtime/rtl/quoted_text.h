// A text quoted for an error message.
//
// Messages name the text that was wrong, and that text may be anything a
// user typed or a database held: the quoted form keeps printable UTF-8 as
// it is and escapes everything a reader could not see or that could break
// the message (control bytes, invalid UTF-8 bytes, quotes and backslashes),
// so "1\x00" reads as "1\x00" and not as "1".
#pragma once

#include <string>
#include <string_view>

namespace trct {

// The text between double quotes, with \" \\ \xNN (control and invalid
// bytes) and \u{NNNN} (C1 control characters) escapes.
std::string QuoteForMessage(std::string_view text);

}  // namespace trct
