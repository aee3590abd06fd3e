#pragma once
// OpenImageIO's error once a reader or writer could not be made. Its makers
// swallow what the format's constructor threw (a std::bad_alloc, a thread
// its codec could not start) and keep no error: the message says so then.
#include <OpenImageIO/imageio.h>

#include <string>

namespace varnel::render {

// made: "reader" or "writer".
inline std::string makerError(const std::string& made) {
    const std::string error = OIIO::geterror();
    return error.empty() ? "OpenImageIO could not make its " + made + " and gave no reason" : error;
}

}  // namespace varnel::render
