#pragma once
// The renderer reaches files through open handles under /proc/self/fd: the
// input is read through its handle, writers that write only by name write
// to a file in memory named there, and a file made without a name is
// linked by its handle. Without /proc a run would read and render, and fail only then.
namespace varnel::render {

// Throws std::runtime_error "needs /proc ..." (the renderer's line names it), when
// /proc/self/fd is not the proc file system's.
void requireProcFileSystem();

}  // namespace varnel::render
