#include "tools/render/writing/SignalCleanup.h"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace varnel::render {

namespace {

// Entries named at once: the temporary name of the file being written, and
// of a trial one.
constexpr int kMostEntries = 2;

struct Entry {
    int folder;
    char name[NAME_MAX + 1];
};

// A slot is taken, then named before its entry is made, inside a
// MakingEntries scope; the handlers remove the named ones.
enum SlotState : int { kFree, kTaken, kNamed };

// Read by the handlers, so fixed storage; a slot's entry is filled before
// it is marked named.
Entry gEntries[kMostEntries];
std::atomic<int> gSlots[kMostEntries];
std::atomic<int> gMaking{0};
// Set once a handler or an exit removes the entries: a scope begun after
// it makes nothing (see MakingEntries).
std::atomic<bool> gEnding{false};
char gWritingPath[PATH_MAX];
std::atomic<bool> gWriting{false};
std::atomic<unsigned long> gFileSizeLimitHits{0};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free &&
                  std::atomic<unsigned long>::is_always_lock_free,
              "read in a signal handler");

sigset_t gCleanupSignals;

// Every signal whose default action ends the process and that a handler
// may catch (SIGKILL cannot be, nor glibc's own below SIGRTMIN).
std::vector<int> endingSignals() {
    std::vector<int> signals = {SIGHUP,  SIGINT,    SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,
                                SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU,
                                SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS};
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) signals.push_back(signal);
    return signals;
}

// The flag is set before the wait, and a scope counts itself before it
// reads the flag: so either the wait sees that scope, or that scope sees the
// flag. Nothing is named after the walk. The wait gives its processor to the
// making it waits for, which may need it.
void removeEntries() {
    gEnding = true;
    while (gMaking.load() > 0) sched_yield();
    for (int slot = 0; slot < kMostEntries; ++slot)
        if (gSlots[slot].load() == kNamed) {
            unlinkat(gEntries[slot].folder, gEntries[slot].name, 0);
            gSlots[slot] = kTaken;
        }
}

void removeEntriesAndDie(int signal) {
    removeEntries();
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigaction(signal, &fallback, nullptr);
    raise(signal);  // delivered with its default action once the handler returns
}

void countFileSizeLimit(int) { ++gFileSizeLimitHits; }

// A library's exit (libjpeg's fatal errors) during a write: the write's
// names are removed, and the renderer's message follows the library's.
void removeEntriesAtExit() {
    removeEntries();
    if (gWriting) std::fprintf(stderr, "corva-render: cannot write '%s': its writer ended the program\n", gWritingPath);
}

void install(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

// A signal the caller ignores stays ignored (nohup's SIGHUP), SIGXFSZ
// aside, which is counted.
void installOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        sigemptyset(&gCleanupSignals);
        for (int signal : endingSignals()) {
            struct sigaction inherited {};
            if (sigaction(signal, nullptr, &inherited) != 0) continue;
            if (inherited.sa_handler == SIG_IGN) {
                if (signal == SIGXFSZ) install(signal, countFileSizeLimit);
                continue;
            }
            if (inherited.sa_handler != SIG_DFL) continue;  // a library's own handler
            sigaddset(&gCleanupSignals, signal);
            install(signal, removeEntriesAndDie);
        }
        std::atexit(removeEntriesAtExit);
    });
}

}  // namespace

RemovedOnExit::RemovedOnExit() : slot_(-1) {
    installOnce();
    for (int slot = 0; slot < kMostEntries && slot_ < 0; ++slot) {
        int free = kFree;
        if (gSlots[slot].compare_exchange_strong(free, kTaken)) slot_ = slot;
    }
    if (slot_ < 0) throw std::logic_error("more entries to remove on exit than there is room for");
}

RemovedOnExit::~RemovedOnExit() { gSlots[slot_] = kFree; }

void RemovedOnExit::name(int folder, const char* name) noexcept {
    Entry& entry = gEntries[slot_];
    entry.folder = folder;
    const std::size_t length = strnlen(name, NAME_MAX);
    std::memcpy(entry.name, name, length);
    entry.name[length] = '\0';
    gSlots[slot_] = kNamed;
}

void RemovedOnExit::forget() noexcept { gSlots[slot_] = kTaken; }

bool RemovedOnExit::named() const noexcept { return gSlots[slot_].load() == kNamed; }

MakingEntries::MakingEntries() {
    installOnce();
    pthread_sigmask(SIG_BLOCK, &gCleanupSignals, &previous_);
    ++gMaking;
    if (!gEnding) return;
    // The program is ending on another thread, whose handler may have
    // walked the entries already: this thread makes nothing and waits for
    // the end, with the cleanup signals still waiting on it.
    --gMaking;
    for (;;) pause();
}

MakingEntries::~MakingEntries() {
    --gMaking;
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

WriteInProgress::WriteInProgress(const std::string& path) {
    installOnce();
    const std::size_t length = std::min(path.size(), sizeof gWritingPath - 1);
    std::memcpy(gWritingPath, path.data(), length);
    gWritingPath[length] = '\0';
    gWriting = true;
}

WriteInProgress::~WriteInProgress() { gWriting = false; }

unsigned long fileSizeLimitHits() {
    installOnce();
    return gFileSizeLimitHits.load();
}

}  // namespace varnel::render
