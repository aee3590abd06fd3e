#include "tools/render/command/ImageIoThreads.h"

#include "tools/render/common/NotEnoughMemory.h"

#include <OpenImageIO/imageio.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace varnel::render {

void keepImageIoOnTheCallingThread() {
    setenv("OPENIMAGEIO_THREADS", "1", 1);  // read as the pool is made
    try {
        OIIO::attribute("threads", 1);
    } catch (const std::system_error& e) {  // its one thread, alone: nothing waits on what it leaves
        throw notEnoughMemory("start its threads", "OpenImageIO's: " + e.code().message());
    }
    OIIO::attribute("exr_threads", -1);  // -1: none, the calling thread (de)compresses
}

}  // namespace varnel::render
