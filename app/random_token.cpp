/*
 * Makes random hex tokens from the kernel's generator and compares a secret with a candidate
 * without stopping at the first difference.
 */
#include "app/random_token.h"

#include <sys/random.h>

#include <cerrno>
#include <vector>

#include "host/sysutils.h"

namespace trct {

std::string RandomToken(std::size_t bytes) {
  std::vector<unsigned char> buffer(bytes);
  std::size_t filled = 0;
  while (filled < bytes) {
    const ssize_t got = getrandom(buffer.data() + filled, bytes - filled, 0);
    // A signal may interrupt the call before it gives any bytes; that is retried, while other
    // failures throw. A short read only advances `filled`.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) throw Exception("não foi possível obter bytes aleatórios do sistema");
    filled += static_cast<std::size_t>(got);
  }
  static const char digits[] = "0123456789abcdef";
  std::string token;
  token.reserve(bytes * 2);
  for (const unsigned char b : buffer) {
    // High half first: the byte 0x3F becomes "3f".
    token += digits[b >> 4];
    token += digits[b & 0xF];
  }
  return token;
}

bool SameSecret(const std::string& secret, const std::string& candidate) {
  if (secret.size() != candidate.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < secret.size(); ++i) {
    // Differences gather by OR, so one unequal byte leaves a bit set to the end; only the lengths
    // can end the comparison early.
    difference |= static_cast<unsigned char>(secret[i] ^ candidate[i]);
  }
  return difference == 0;
}

}  // namespace trct
