#include "tools/render/command/ReservedMemory.h"

#include <malloc.h>
#include <pthread.h>

namespace varnel::render {

void reserveOnlyWhatIsUsed() {
    // A 4K frame grades on 8 threads no slower with one arena than with one
    // per thread.
    mallopt(M_ARENA_MAX, 1);
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return;
    if (pthread_attr_setstacksize(&attributes, kThreadStackBytes) == 0) pthread_setattr_default_np(&attributes);
    pthread_attr_destroy(&attributes);
}

}  // namespace varnel::render
