/*
 * Points stderr's descriptor at /dev/null for the object's life and keeps a copy to put back; any
 * failing step leaves stderr unmuted and saved_ at -1, so the destructor does nothing.
 */
#include "tools/render/reading/MutedStandardError.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

namespace varnel::render {

MutedStandardError::MutedStandardError() : stream_(fileno(stderr)), saved_(-1) {
    std::cerr.flush();
    std::fflush(stderr);
    if (stream_ < 0) return;
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere < 0) return;
    // At least 3, so the copy never takes a standard descriptor's number.
    saved_ = fcntl(stream_, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    if (saved_ >= 0 && dup2(nowhere, stream_) < 0) {
        close(saved_);
        saved_ = -1;
    }
    close(nowhere);
}

MutedStandardError::~MutedStandardError() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, stream_);
    close(saved_);
}

}  // namespace varnel::render
