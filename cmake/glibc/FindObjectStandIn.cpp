// Stand-in for glibc's _dl_find_object (glibc 2.35), through which the static
// unwinder finds the exception-handling frame table of the object that holds
// a code address. Older glibc has no such function; dl_iterate_phdr, which
// the unwinder used before, gives the same answer from the program headers.
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstdint>

#ifdef DLFO_STRUCT_HAS_EH_DBASE  // glibc headers that declare _dl_find_object

namespace {

struct ObjectSearch {
    std::uintptr_t address;
    dl_find_object* found;
};

// dl_iterate_phdr callback: fills the search's result and stops (returns 1)
// at the object one of whose loaded segments holds the address.
int recordObjectHolding(dl_phdr_info* object, size_t, void* data) {
    auto& search = *static_cast<ObjectSearch*>(data);
    std::uintptr_t start = UINTPTR_MAX, end = 0;
    bool holds = false;
    void* ehFrame = nullptr;
    for (ElfW(Half) i = 0; i < object->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = object->dlpi_phdr[i];
        const std::uintptr_t begin = object->dlpi_addr + segment.p_vaddr;
        if (segment.p_type == PT_LOAD) {
            holds = holds || (search.address >= begin && search.address < begin + segment.p_memsz);
            start = std::min(start, begin);
            end = std::max(end, begin + segment.p_memsz);
        } else if (segment.p_type == PT_GNU_EH_FRAME) {
            ehFrame = reinterpret_cast<void*>(begin);
        }
    }
    if (!holds) return 0;
    *search.found = dl_find_object{};
    search.found->dlfo_map_start = reinterpret_cast<void*>(start);
    search.found->dlfo_map_end = reinterpret_cast<void*>(end);
    search.found->dlfo_eh_frame = ehFrame;
    return 1;
}

}  // namespace

extern "C" {
// As _dl_find_object: 0 and the object's mapping and frame table when a
// loaded object holds the address, -1 otherwise. The link map is left null.
__attribute__((visibility("hidden"))) int __wrap__dl_find_object(void* address, dl_find_object* found) {
    ObjectSearch search{reinterpret_cast<std::uintptr_t>(address), found};
    return dl_iterate_phdr(recordObjectHolding, &search) ? 0 : -1;
}
}

#endif
