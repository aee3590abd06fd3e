#pragma once
// Standard output as the run's report reaches it: stdio keeps only that a
// write failed (a full disk, a closed pipe), not why, so the reason is kept
// here for the end of the run, once its files are in place. A stdout that
// the caller left closed (now /dev/null) is one the report never reaches.

namespace varnel::render {

// From now on std::cout keeps the system's reason for its first failed write;
// closedByCaller: every write counts as failed, as on a closed descriptor.
void watchStandardOutput(bool closedByCaller);

// Flushes standard output; the errno of its first failed write (EBADF when
// closed by the caller), 0 when every write reached it.
int standardOutputError();

}  // namespace varnel::render
