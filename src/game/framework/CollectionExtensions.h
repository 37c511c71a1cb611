#pragma once

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

// Random picks and shuffles over the game's one random source.
class CollectionExtensions {
  public:
    // A uniformly chosen element; the element type's default for an empty or absent list.
    template <class T>
    static T Random(const std::vector<T>* list) {
        return list != nullptr ? Random(*list) : T{};
    }
    template <class T>
    static T Random(const std::vector<T>& list) {
        if (list.empty())
            return T{};
        return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    }
    template <class T, size_t N>
    static T Random(const std::array<T, N>& array) {
        if constexpr (N == 0) {
            return T{};
        } else {
            return array[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(N)))];
        }
    }

    // In place: from the last position down, swap position i with a random one in 0..i.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        ShuffleRange(list.data(), list.size());
    }
    template <class T, size_t N>
    static void Shuffle(std::array<T, N>& array) {
        ShuffleRange(array.data(), N);
    }

  private:
    template <class T>
    static void ShuffleRange(T* items, size_t count) {
        for (size_t i = count; i-- > 0;) {
            const auto j = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(i) + 1));
            std::swap(items[i], items[j]);
        }
    }
};
