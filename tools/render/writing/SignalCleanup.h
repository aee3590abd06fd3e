#pragma once
// What a write names on disk is removed when the program ends during the
// write: by any signal that ends a process and can be caught (each unless
// the caller ignores it), or by a library calling exit. Each name is an
// entry of a folder held open, removed relative to that handle, so a
// folder moved or swapped for a link meanwhile changes nothing elsewhere.
//
// Where the caller ignores SIGXFSZ, the file-size limit fails a write with
// EFBIG, which some writers do not pass on: the signal is counted instead
// of ignored, and the program goes on as it would.
#include <signal.h>

#include <string>

namespace varnel::render {

// A slot for an entry that a signal or an exit removes while it is named.
// The slot is taken for the life of this object, so naming and forgetting
// an entry allocate nothing (see MakingEntries).
class RemovedOnExit {
public:
    // Throws std::logic_error when every slot is taken.
    RemovedOnExit();
    ~RemovedOnExit();  // only forgets the entry: its owner removes it or keeps it
    RemovedOnExit(const RemovedOnExit&) = delete;
    RemovedOnExit& operator=(const RemovedOnExit&) = delete;

    // Names the entry of the folder (a handle of it) before it is made,
    // inside a MakingEntries scope. A name longer than a name may be is cut.
    void name(int folder, const char* name) noexcept;
    void forget() noexcept;
    bool named() const noexcept;

private:
    int slot_;
};

// While entries are named and made: the cleanup signals wait on this
// thread, and a handler running on another thread waits until the scope
// ends, so nothing is made after the handler removed what was named; a
// scope begun once the removal began never returns, and its thread waits
// for the end. Such a handler may have interrupted a thread that holds the
// allocator's lock, so nothing inside the scope may allocate (nor throw,
// which allocates).
class MakingEntries {
public:
    MakingEntries();
    ~MakingEntries();
    MakingEntries(const MakingEntries&) = delete;
    MakingEntries& operator=(const MakingEntries&) = delete;

private:
    sigset_t previous_;
};

// While this lives, a library that ends the program is followed by
// "corva-render: cannot write '<path>': its writer ended the program".
class WriteInProgress {
public:
    explicit WriteInProgress(const std::string& path);
    ~WriteInProgress();
    WriteInProgress(const WriteInProgress&) = delete;
    WriteInProgress& operator=(const WriteInProgress&) = delete;
};

// How often the file-size limit was reached so far (while SIGXFSZ is
// counted): a difference over a write says it was cut short.
unsigned long fileSizeLimitHits();

}  // namespace varnel::render
