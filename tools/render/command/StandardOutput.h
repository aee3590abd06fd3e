#pragma once
// Standard output as the run's report reaches it: stdio keeps only that a
// write failed (a full disk, a closed pipe), not why, so the reason is kept
// here for the end of the run, once its files are in place.

namespace varnel::render {

// From now on std::cout keeps the system's reason for its first failed write.
void watchStandardOutput();

// Flushes standard output; the errno of its first failed write, 0 when every
// write reached it.
int standardOutputError();

}  // namespace varnel::render
