#include "tools/render/command/StandardStreams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

namespace varnel::render {

namespace {

bool isClosed(int descriptor) { return fcntl(descriptor, F_GETFD) < 0 && errno == EBADF; }

std::runtime_error noNullDevice(const ClosedStandardStreams& closed) {
    const int error = errno;
    std::string names;
    for (const auto& [isOne, name] :
         {std::pair{closed.input, "stdin"}, {closed.output, "stdout"}, {closed.error, "stderr"}})
        if (isOne) names += (names.empty() ? "" : ", ") + std::string(name);
    return std::runtime_error("cannot open /dev/null for the closed " + names + ": " + std::strerror(error));
}

}  // namespace

ClosedStandardStreams openClosedStandardStreams() {
    const ClosedStandardStreams closed{isClosed(STDIN_FILENO), isClosed(STDOUT_FILENO), isClosed(STDERR_FILENO)};
    if (!closed.input && !closed.output && !closed.error) return closed;  // /dev/null is not needed
    // The lowest free number, so the first closed one, takes it; read and
    // write, as it stands for each of them; not close-on-exec, as they are
    // not.
    const int nowhere = open("/dev/null", O_RDWR);
    if (nowhere < 0) throw noNullDevice(closed);
    const bool isClosedOne[] = {closed.input, closed.output, closed.error};
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor)
        if (isClosedOne[descriptor] && descriptor != nowhere && dup2(nowhere, descriptor) < 0)
            throw noNullDevice(closed);
    return closed;
}

}  // namespace varnel::render
