// The message of the host error (Exception) an action raises, or the empty
// text when it raises none: a test compares what the user would read.
#pragma once

#include <string>
#include <utility>

#include "host/sysutils.h"

namespace trct::support {

template <typename Action>
std::string ErrorOf(Action&& action) {
  try {
    std::forward<Action>(action)();
  } catch (const Exception& e) {
    return e.what();
  }
  return "";
}

}  // namespace trct::support
