#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace frontend {

// Per-frame update cost in microseconds, for the run report. A fixed-size histogram with bins
// 1% wide, so a run of any length (a phone left open for a day) keeps the same few kilobytes;
// percentiles are read to within that 1%, the maximum exactly.
class FrameStats {
  public:
    void Add(double micros);
    size_t count() const { return static_cast<size_t>(count_); }
    double Percentile(double p) const;
    double Max() const { return max_; }

  private:
    // Bin i holds samples from kGrowth^i up to kGrowth^(i+1) µs; the first also holds less
    // than 1 µs, the last everything from about a minute on.
    static constexpr double kGrowth = 1.01;
    static constexpr size_t kBins = 1800;

    std::array<uint64_t, kBins> bins_{};
    uint64_t count_ = 0;
    double max_ = 0;
};

}  // namespace frontend
