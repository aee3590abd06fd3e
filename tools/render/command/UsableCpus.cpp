#include "tools/render/command/UsableCpus.h"

#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <thread>

namespace varnel::render {

unsigned usableCpuCount() {
    // A machine with more CPUs than the set holds needs a bigger set (EINVAL).
    for (int cpus = CPU_SETSIZE; cpus <= (1 << 20); cpus *= 2) {
        cpu_set_t* set = CPU_ALLOC(cpus);
        if (!set) break;
        const std::size_t size = CPU_ALLOC_SIZE(cpus);
        const bool read = sched_getaffinity(0, size, set) == 0;
        const int count = read ? CPU_COUNT_S(size, set) : 0;
        const int error = errno;
        CPU_FREE(set);
        if (read) return static_cast<unsigned>(std::max(1, count));
        if (error != EINVAL) break;
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace varnel::render
