#pragma once

// What the advert offer window asks of the tip box that opened it.
class IAdsTipBox {
  public:
    virtual ~IAdsTipBox() = default;
    // Pays the tip box earnings `multiplier` times over and empties it.
    virtual void GetRewarded(int multiplier) = 0;
};
