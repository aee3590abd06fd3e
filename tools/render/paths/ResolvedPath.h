#pragma once
// A path resolved once, part by part, to a handle on the folder that holds
// its end and the end's name there: the one place where the renderer turns
// a path into what it reads and writes through. Each folder is opened
// relative to the one before it, never through a link, so what was looked
// at is what is used. Every link met, to a folder on the way or at the end,
// is followed only as the kernel's rule for sticky folders has it
// (fs.protected_symlinks), whatever the system's setting: in a folder with
// the sticky bit that others may write (as /tmp), only the follower's own
// links and the folder owner's; another user of the folder could otherwise
// point the renderer at any file its user may read or replace.
#include "tools/render/paths/FolderHandle.h"

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace varnel::render {

struct ResolvedPath {
    FolderHandle folder;                // holds the end
    std::filesystem::path folderPath;   // how it was reached, for messages
    std::string name;                   // the end's name in it
    std::optional<struct stat> status;  // the end's, links not followed, when it exists
    bool throughLink = false;           // whether the end named was a link, followed here

    // The end as it was reached, for messages.
    std::filesystem::path endPath() const { return folderPath / name; }
};

// Why a path did not resolve, for its reader or writer to say in its words.
class UnresolvedPath : public std::system_error {
public:
    enum class Why {
        kLoop,           // more links than the kernel follows
        kChanged,        // an entry changed between looking at it and using it
        kNotEntered,     // a folder on the way that may not be searched
        kMissingFolder,  // a folder on the way that is not there or not a folder
        kNotAFolder,     // the end, named as a folder ("in.exr/."), is none
        kOther,          // what the system could not do, in its words (no descriptor left, a name too long)
    };
    UnresolvedPath(Why why, int error, std::filesystem::path where,
                   std::optional<std::filesystem::path> linkEnd = std::nullopt);

    Why why() const { return why_; }
    // For a missing folder after the end's link: the file the link leads to.
    const std::optional<std::filesystem::path>& linkEnd() const { return linkEnd_; }
    // What went wrong, after "cannot read '<path>': ".
    std::string reason() const;

private:
    Why why_;
    std::filesystem::path where_;  // the folder or entry it is about
    std::optional<std::filesystem::path> linkEnd_;
};

// The end may be missing (a file to make): it then has no status. A path
// that ends in "/" or "/." must end at a folder. Throws std::invalid_argument
// naming path, the link, its owner and its folder for a link the rule
// refuses, and UnresolvedPath for the rest.
ResolvedPath resolvePath(const std::string& path);

// The folder's text as messages show it ("." for the current folder).
std::string shownFolder(const std::filesystem::path& folder);

}  // namespace varnel::render
