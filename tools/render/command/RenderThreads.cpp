/*
 * Turns a thread that the host could not start during the render into a not-enough-memory error
 * that names the requested count, the frame size and the system's reason.
 */
#include "tools/render/command/RenderThreads.h"

#include "tools/render/common/NotEnoughMemory.h"

#include <cstring>
#include <string>

namespace varnel::render {

void requireThreadsStarted(const host::Host& host, int width, int height) {
    // Runs that started record startError 0; the first run that failed throws, and any later ones
    // are not reported.
    for (const host::ThreadRun& run : host.threadRuns())
        if (run.startError != 0)
            throw notEnoughMemory("start its threads", std::to_string(run.requested) + " for the " +
                                                           std::to_string(width) + "x" + std::to_string(height) +
                                                           " frame: " + std::strerror(run.startError));
}

}  // namespace varnel::render
