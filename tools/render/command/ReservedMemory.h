#pragma once
// What the process reserves of its address space beyond what it uses: a
// batch scheduler turns a job's memory request into an address-space limit
// (ulimit -v), which counts every reservation whether it is used or not.

namespace varnel::render {

// Before any thread is started: one malloc arena for every thread (glibc
// reserves 64 MiB of address space for each arena it adds, one per thread
// that allocates), and thread stacks of kThreadStackBytes instead of the
// stack limit's 8 MiB.
void reserveOnlyWhatIsUsed();

// The grade's threads touch under 32 KiB of their stacks (their guard page
// and thread data included, measured from the pages resident at the end of
// a 2048x1024 render of each bundle on 8 threads).
constexpr unsigned long kThreadStackBytes = 1ul << 20;

}  // namespace varnel::render
