// A mistake in how the program was called (a bad option, an unknown
// parameter, an unreadable file): reported in one line, exit status 2.
#pragma once

#include <stdexcept>

namespace trct {

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace trct
