// The page model's pages as bytes: a compact binary form that carries a
// Page exactly (every coordinate as its eight bytes, every flag and text as
// it is), for handing pages from one process to another.
//
// Use: AppendPage(page, bytes) for each page; DecodePage(bytes) gives the
// same page back. Bytes that are not a whole encoded page raise Exception.
#pragma once

#include <string>
#include <string_view>

#include "runtime/engine/page_model.h"

namespace trct {

// Appends the encoding of `page` to `out`.
void AppendPage(const Page& page, std::string& out);

// The page `bytes` encode; all of them must be used.
Page DecodePage(std::string_view bytes);

}  // namespace trct
