#pragma once
// A path's links followed to the file they end at, as the renderer follows
// them itself for the files it reads and writes. In a sticky folder that
// others may write (as /tmp), a link is followed only when it is its
// follower's or the folder owner's, the kernel's rule for such folders
// (fs.protected_symlinks), whatever the system's setting: another user of
// the folder could otherwise point the renderer at any file its user may
// read or replace. The folders on the way are opened by the kernel.
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

namespace varnel::render {

struct FollowedLinks {
    std::filesystem::path file;         // the end of the links
    bool throughLink = false;           // whether path was a link
    std::optional<struct stat> status;  // the end's, links not followed, when it exists
};

// Throws std::invalid_argument naming path, the link, its owner and its
// folder for a link that rule refuses; std::system_error with the system's
// reason for a loop of links or a link that cannot be read. A path that
// cannot be looked at is left for its open to name its error.
FollowedLinks followLinks(const std::string& path);

}  // namespace varnel::render
