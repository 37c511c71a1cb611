#pragma once

namespace engine {

// How an Image covers its rectangle.
enum class ImageType {
    Simple,  // the picture stretched over the rectangle
    Sliced,  // nine parts: the picture's slice border keeps its size, the middle stretches
    Filled,  // part of the picture, by fill amount (bars, dials)
};

// Filled images: which part `fillAmount` shows.
//   Horizontal: fillOrigin 0 from the left, 1 from the right.
//   Vertical:   fillOrigin 0 from the bottom, 1 from the top.
//   Radial360:  a sweep about the centre starting at fillOrigin 0 bottom, 1 right, 2 top,
//               3 left, clockwise unless fillClockwise is off.
enum class FillMethod { Horizontal, Vertical, Radial360 };

}  // namespace engine
