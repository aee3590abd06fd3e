#pragma once
// Files are read and written on the calling thread alone. OpenImageIO makes
// its shared pool of threads the first time it is asked for it (as its
// "threads" attribute is set, or to convert pixels as a file is written),
// with as many threads as OPENIMAGEIO_THREADS says then, or one per CPU but
// one; a pool that cannot make one of them once another has started is left
// half made, and the run hangs or aborts in it. OpenEXR's codec has a pool
// of its own, whose failure the writer's maker swallows.

namespace varnel::render {

// Before anything else of OpenImageIO's: its pool made with one thread,
// stopped at once (its "threads" attribute 1: the calling thread does all),
// and OpenEXR's codec without a pool. Throws "not enough memory to start its
// threads (...)" when that one thread cannot be started.
void keepImageIoOnTheCallingThread();

}  // namespace varnel::render
