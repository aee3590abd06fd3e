#pragma once
// Image files encoded in memory, so no writer touches the disk: the bytes
// are written, checked, by ReplacingFile. Writers with sound I/O proxies
// encode into a buffer; the others write by name to a MemoryFile, which is
// read back whole before it counts as written.
#include "tools/render/writing/MemoryFile.h"

#include <OpenImageIO/imageio.h>

#include <memory>
#include <string>
#include <vector>

namespace varnel::render {

// The writer the name of path picks; throws std::runtime_error naming path
// when there is none.
std::unique_ptr<OIIO::ImageOutput> writerFor(const std::string& path);

// OpenImageIO's name of that writer's file format ("openexr", "png", ...);
// throws as writerFor does.
std::string writerFormatName(const std::string& path);

// Whether the writer for path encodes into memory.
bool encodesInMemory(const std::string& path);

// Whether a trial encode of a small image without metadata (what a writer
// makes of the write choices) can be made in memory for path.
bool trialsInMemory(const std::string& path);

// The file the writer for path makes of those RGBA float pixels; throws
// std::runtime_error naming path and the writer's reason.
std::vector<unsigned char> encodeInMemory(const std::string& path, const OIIO::ImageSpec& layout, const float* pixels);

// The layout of that encoded file, with "oiio:UnassociatedAlpha" at 1 where
// it holds straight alpha; throws std::runtime_error naming path.
OIIO::ImageSpec layoutInMemory(const std::string& path, const std::vector<unsigned char>& bytes);

// For writers without sound I/O proxies: the writer for path writes the
// pixels by name to the file in memory. A failure the system reports (the
// file-size limit) is given in the system's words; throws
// std::system_error with EFBIG when the limit cut the file short.
void encodeToFile(const std::string& path, MemoryFile& memory, const OIIO::ImageSpec& layout, const float* pixels);

// The layout of that file, once every pixel of it has been read back.
OIIO::ImageSpec readEveryPixel(const std::string& path, const std::string& file);

}  // namespace varnel::render
