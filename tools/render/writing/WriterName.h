#pragma once
// An output names the program that wrote it, as image tools do: Software
// is "corva-render <version>", and the command line is added, on a line of
// its own, to the Exif:ImageHistory the input carried.
#include <OpenImageIO/imageio.h>

#include <string>
#include <vector>

namespace varnel::render {

void nameWriter(OIIO::ImageSpec& layout, const std::string& commandLine);

// The program's arguments as a shell takes them: each quoted where it
// holds anything but letters, digits and -_./=:,+@%.
std::string commandLineText(const std::vector<std::string>& args);

}  // namespace varnel::render
