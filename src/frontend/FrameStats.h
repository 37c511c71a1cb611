#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace frontend {

// Per-frame update cost in microseconds, for the run report.
class FrameStats {
  public:
    void Add(double micros) { samples_.push_back(micros); }
    size_t count() const { return samples_.size(); }
    double Percentile(double p) const;
    double Max() const;

  private:
    std::vector<double> samples_;
};

}  // namespace frontend
