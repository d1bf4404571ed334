// Writing a file whole or not at all.
//
// The bytes go to a new temporary file beside the target ("<path>.tmpXXXXXX"),
// which is flushed to disk and then renamed over the target. A reader sees
// either the previous file or the complete new one, never a part; a failure
// at any step removes the temporary file, leaves the previous file as it
// was and raises Exception naming the file and the system's reason. A file
// that already exists keeps its permissions; a new one gets the usual
// permissions of the process (0666 less the umask).
#pragma once

#include <string>
#include <string_view>

namespace trct {

void WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace trct
