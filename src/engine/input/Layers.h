#pragma once

namespace engine {

// Object layers with a meaning to the engine (GameObject::layer()).
struct Layers {
    static constexpr int kDefault = 0;
    // Colliders here are never hit by the pointer.
    static constexpr int kIgnoreRaycast = 2;
    // Colliders here block the path-finder's grid; the pointer passes through them to what
    // stands on the floor.
    static constexpr int kObstacle = 8;

    static constexpr int kAllLayers = ~0;
    static constexpr int Mask(int layer) { return 1 << layer; }
    static constexpr bool InMask(int layer, int mask) {
        return layer >= 0 && layer < 32 && (mask & Mask(layer)) != 0;
    }
};

}  // namespace engine
