#pragma once
// The standard descriptors as the caller left them. A scheduler, a daemon or
// a script's `>&-` may start the renderer with 0, 1 or 2 closed; the first
// file, folder handle or pipe it opened would then take that number, and its
// report (stdout) or a library's lines (stderr) would be written into that
// file. So each closed one is opened on /dev/null before anything else is
// opened, and nothing the renderer opens is ever 0, 1 or 2.

namespace varnel::render {

// Which of them the caller left closed.
struct ClosedStandardStreams {
    bool input = false;
    bool output = false;
    bool error = false;
};

// Opens /dev/null on each closed one of 0, 1 and 2; throws
// std::runtime_error when it cannot. Runs before anything else opens a
// descriptor, while the process has one thread.
ClosedStandardStreams openClosedStandardStreams();

}  // namespace varnel::render
