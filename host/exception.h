// The root of every error that ends a print run. The message is the text
// shown to the user, exactly as raised; data problems are messages of the
// report, never exceptions.
#pragma once

#include <stdexcept>

#include "host/api.h"

class TRCT_HOST_API Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  ~Exception() override;
};
