#pragma once

#include "engine/core/Component.h"

// Lives on the simulated library's own object ("SimSdk", kept across scenes): once adverts are
// ready and the bridge object exists, it tells the bridge OnIncludeAd "true", once.
class SimSdkRunner : public engine::Component {
  public:
    float advertReadySeconds = 2;

    bool announced() const { return announced_; }
    void Update() override;

  private:
    bool announced_ = false;
};
