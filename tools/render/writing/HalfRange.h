#pragma once
// Values a half float cannot hold: a finite value whose magnitude rounds
// beyond the largest half (65504) is written to a half file as an infinity.
#include <cstddef>
#include <ostream>
#include <string>

#include "tools/render/common/RgbaImage.h"

namespace varnel::render {

// How many of the first `channels` values of each pixel become infinities as
// half floats.
std::size_t valuesBeyondHalf(const RgbaImage& image, int channels);

// One "warning" line on out when the image, written to path as half floats
// with that many channels per pixel, has such values: how many, of how many.
void warnIfBeyondHalf(const std::string& path, const RgbaImage& image, int channels, std::ostream& out);

}  // namespace varnel::render
