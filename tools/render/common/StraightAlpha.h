#pragma once
// OpenImageIO's word for straight (unassociated) alpha. As a read hint, it
// leaves straight alpha as the file holds it and says so in the layout; as a
// write attribute, it says the values given are straight, so a writer that
// stores them so (PNG, TIFF) keeps them as they are.
#include <OpenImageIO/imageio.h>

namespace varnel::render {

inline constexpr const char* kUnassociatedAlpha = "oiio:UnassociatedAlpha";

// The read hint that keeps a file's straight alpha straight.
inline OIIO::ImageSpec keepingStraightAlpha() {
    OIIO::ImageSpec hint;
    hint.attribute(kUnassociatedAlpha, 1);
    return hint;
}

inline bool holdsUnassociatedAlpha(const OIIO::ImageSpec& layout) {
    return layout.alpha_channel >= 0 && layout.get_int_attribute(kUnassociatedAlpha, 0) != 0;
}

}  // namespace varnel::render
