#pragma once
// libpng prints its errors and warnings on stderr itself ("libpng error:
// IDAT: Read error: hit end of file", "libpng warning: iCCP: ...") when its
// caller gives it no handlers, and OpenImageIO's PNG reader gives none;
// OpenImageIO has no setting for it. What matters of it reaches the
// renderer through the reader's own error, which the renderer says on its
// one line, so while a file is read, stderr goes nowhere. It acts on the
// descriptor that stderr writes through, which main keeps a standard one
// (never a file the renderer opened, even when the caller closed stderr).
namespace varnel::render {

class MutedStandardError {
public:
    // Flushes what was said before; leaves stderr as it is when it cannot be muted.
    MutedStandardError();
    ~MutedStandardError();  // gives stderr back
    MutedStandardError(const MutedStandardError&) = delete;
    MutedStandardError& operator=(const MutedStandardError&) = delete;

private:
    int stream_;  // stderr's descriptor, or -1
    int saved_;   // stderr as it was, or -1
};

}  // namespace varnel::render
