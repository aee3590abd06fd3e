#pragma once
// What a write may change from the layout it copies, and what it adds.
#include <optional>
#include <string>

namespace varnel::render {

// The pixel formats a write may choose.
inline constexpr const char* kPixelFormats[] = {"float", "half", "uint16", "uint8"};

// The compressions that OpenImageIO's writers take, by OpenImageIO's names:
// which of them a file format has is found by its writer's trials.
inline constexpr const char* kCompressions[] = {"none",     "rle",  "zips", "zip",  "piz", "pxr24",
                                                "b44",      "b44a", "dwaa", "dwab", "lzw", "packbits",
                                                "ccittrle", "jpeg", "heic", "avif"};

struct WriteChoices {
    std::optional<std::string> pixelFormat;  // float, half, uint16, uint8
    std::optional<std::string> compression;  // a name the file format knows, e.g. "piz", "lzw", "zip:4"
    std::string commandLine;                 // added to the output's image history
};

}  // namespace varnel::render
