// Unguessable names: random bytes from the kernel (getrandom), in hex.
#pragma once

#include <cstddef>
#include <string>

namespace trct {

// `bytes` random bytes as 2 × `bytes` lowercase hex digits; raises
// Exception when the kernel gives none.
std::string RandomToken(std::size_t bytes = 16);

// Compares a secret with a candidate in a time that does not depend on
// where they first differ.
bool SameSecret(const std::string& secret, const std::string& candidate);

}  // namespace trct
