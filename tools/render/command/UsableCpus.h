#pragma once
// How many CPUs this process may run on.

namespace varnel::render {

// The CPUs of the process's affinity mask (taskset, cgroup cpusets, a
// container's limits), at least 1; the machine's count when the mask
// cannot be read.
unsigned usableCpuCount();

}  // namespace varnel::render
