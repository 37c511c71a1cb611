#include "frontend/FrameStats.h"

#include <algorithm>
#include <cmath>

namespace frontend {

void FrameStats::Add(double micros) {
    if (!(micros >= 0)) {
        micros = 0;  // a clock that stepped back, or not a number
    }
    const double bin = micros < 1 ? 0 : std::floor(std::log(micros) / std::log(kGrowth));
    ++bins_[static_cast<size_t>(std::min(bin, static_cast<double>(kBins - 1)))];
    ++count_;
    max_ = std::max(max_, micros);
}

double FrameStats::Percentile(double p) const {
    if (count_ == 0)
        return 0;
    // The sample of this rank, counted from the smallest (rank 1).
    const double rank = std::clamp(std::ceil(p / 100.0 * static_cast<double>(count_)), 1.0,
                                   static_cast<double>(count_));
    uint64_t seen = 0;
    for (size_t i = 0; i < kBins; ++i) {
        seen += bins_[i];
        if (static_cast<double>(seen) >= rank) {
            // The middle of the bin, never past the largest sample.
            return std::min(std::pow(kGrowth, static_cast<double>(i) + 0.5), max_);
        }
    }
    return max_;
}

}  // namespace frontend
