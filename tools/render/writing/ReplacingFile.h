#pragma once
// A new file for one entry of an output folder, which holds the old file
// or the whole new one, never part of it. Where the file system can, the
// file is made without a name (O_TMPFILE), written and flushed to disk, and
// only then linked under a fresh temporary name and renamed onto the entry,
// so nothing named is left beside it while it is written, whatever ends the
// program; between the link and the rename, a signal that cannot be
// caught (SIGKILL) leaves the whole file under that name.
// Elsewhere it is made under a fresh temporary name, exclusively and never
// through a link, which is removed when the write fails or a signal or an
// exit ends the program; while it has that name and is written, only its
// owner may read it, where it replaces a file that others may not. Every
// step goes relative to the folder's handle, and the file that lands is
// checked to be the one written.
#include "tools/render/paths/OutputFolder.h"
#include "tools/render/writing/SignalCleanup.h"

#include <sys/stat.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace varnel::render {

class ReplacingFile {
public:
    enum class Temporary { UnnamedWherePossible, Named };

    // path: the target as the user named it, for messages. replaced: the
    // file the entry holds, whose permission bits and, where the process
    // may, owner and group the new file gets (set-user-ID and set-group-ID
    // only when both are kept, as cp does). A failed step throws
    // std::system_error with the system's reason; a file found in place of
    // the one written or the temporary name removed by another, std::runtime_error
    // "cannot write '<path>': ...".
    ReplacingFile(std::shared_ptr<const OutputFolder> folder, std::string name, std::string path,
                  std::optional<struct stat> replaced, Temporary temporary = Temporary::UnnamedWherePossible);
    ~ReplacingFile();  // removes what an uncommitted write named
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Writes every byte, whatever the system takes per call.
    void write(const unsigned char* bytes, std::size_t size);

    // Gives the file its owner and mode, flushes it to disk, renames it onto
    // the entry, checks that the entry holds it, and flushes the folder.
    void commit();

private:
    // Whether the file has a name yet (before commit: the file system
    // cannot make it without one).
    bool named() const { return temporaryEntry_.named(); }
    template <typename Make>
    void makeUnderFreshName(Make make);
    void makeNamed();
    void nameForRename();
    void giveOwnerAndMode();
    void renameOntoTheEntry();
    void requireLanded() const;
    void removeTemporaryName();
    [[noreturn]] void fail(int error) const;

    std::shared_ptr<const OutputFolder> folder_;
    std::string name_;
    std::string path_;
    std::optional<struct stat> replaced_;
    int file_ = -1;
    std::string temporaryName_;
    RemovedOnExit temporaryEntry_;
};

}  // namespace varnel::render
