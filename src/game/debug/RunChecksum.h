#pragma once

#include <cstdint>
#include <string>

// A fingerprint of where a run ended: the wallet, every saved record of the game and the state
// of the hospital floor (patients, coins and prestige drops, queues, the camera's screen). Two
// runs with the same seed, clock and input end with the same checksum; determinism tests and
// the run report compare it.
class RunChecksum {
  public:
    // The text that is hashed, one item per line (readable, for finding where two runs part).
    static std::string Describe();
    // 64-bit FNV-1a of Describe().
    static uint64_t Compute();
    // Compute() as 16 lowercase hex digits.
    static std::string Hex();
};
