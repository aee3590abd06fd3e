#pragma once
// The colour tag of an image file, read as image tools read it: OpenImageIO's
// colour space name ("oiio:ColorSpace") gives the encoding, and the file's
// chromaticities, where it carries them, give the primaries, whatever that
// name implies (OpenImageIO names every EXR "Linear", whose primaries are
// Rec.709 only when the file gives none).
#include <OpenImageIO/imageio.h>

#include <string>

namespace varnel::render {

struct FileColourTag {
    std::string ofxName;  // the Source clip's colourspace; empty when the file gives none to pass on
    std::string text;     // what the input line says of it
};

// Every tag here the plug-in does not know is said so in the text
// ("no colour tag the plug-in knows"); primaries no working space of the
// plug-in has give no OFX name at all, never a Rec.709 one.
FileColourTag fileColourTag(const OIIO::ImageSpec& layout);

// "tagged <name>", or the text for a tag the plug-in does not know.
std::string taggedText(const std::string& ofxName);

}  // namespace varnel::render
