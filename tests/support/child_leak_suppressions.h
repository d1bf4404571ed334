// The leak checker's suppressions for the trct processes a test starts, in
// a sanitizer build: fontconfig keeps its configuration and font list until
// the process ends without freeing them (see tests/render/lsan.supp, which
// names that library and nothing else). Set in the environment before the
// first test, so that every child reads it; an option the caller already
// set wins. Without sanitizers nothing reads the variable.
#pragma once

#include <cstdlib>

namespace trct::support {

inline const bool kChildLeakSuppressionsSet =
    ::setenv("LSAN_OPTIONS", "suppressions=" TRCT_SOURCE_DIR "/tests/render/lsan.supp:print_suppressions=0", 0) == 0;

}  // namespace trct::support
