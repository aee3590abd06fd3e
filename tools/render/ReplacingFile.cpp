#include "tools/render/ReplacingFile.h"

#include "tools/render/WriteError.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <system_error>

namespace varnel::render {

namespace {

// Fresh names tried before giving up, each taken only if nothing has it.
constexpr int kNameAttempts = 100;

// A name no one can guess, made exclusively (another is drawn when it is
// taken): the file's own name after a random part, cut to the longest name
// a folder takes, so any name that fits is written.
std::string temporaryNameFor(const std::string& name) {
    static std::mt19937 random{std::random_device{}()};
    char digits[16];
    std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(random()));
    std::string temporary = ".partial-" + std::string(digits) + "-" + name;
    if (temporary.size() > NAME_MAX) temporary.resize(NAME_MAX);
    return temporary;
}

// What openat says when the file system makes no file without a name.
bool unnamedUnsupported(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

}  // namespace

ReplacingFile::ReplacingFile(std::shared_ptr<const OutputFolder> folder, std::string name, std::string path,
                             std::optional<struct stat> replaced, Temporary temporary)
    : folder_(std::move(folder)), name_(std::move(name)), path_(std::move(path)), replaced_(replaced) {
    if (temporary == Temporary::UnnamedWherePossible) {
        file_ = openat(folder_->handle(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (file_ >= 0) return;
        if (!unnamedUnsupported(errno)) fail(errno);
    }
    makeNamed();
}

ReplacingFile::~ReplacingFile() {
    if (file_ >= 0) close(file_);
    removeTemporaryName();
}

void ReplacingFile::removeTemporaryName() {
    if (!temporaryEntry_) return;
    unlinkat(folder_->handle(), temporaryName_.c_str(), 0);
    temporaryEntry_.reset();
}

void ReplacingFile::makeNamed() {
    const MakingEntries making;
    for (int attempt = 0; file_ < 0 && attempt < kNameAttempts; ++attempt) {
        temporaryName_ = temporaryNameFor(name_);
        temporaryEntry_ = std::make_unique<RemovedOnExit>(folder_->handle(), temporaryName_);
        file_ = openat(folder_->handle(), temporaryName_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                       0666);
        if (file_ >= 0) return;
        const int error = errno;
        temporaryEntry_.reset();  // the name another has, or none could be made
        if (error != EEXIST) fail(error);
    }
    fail(EEXIST);
}

// A file without a name gets one only once it is whole and on disk: a
// rename needs a name, and a link never replaces an entry.
void ReplacingFile::nameForRename() {
    const std::string self = "/proc/self/fd/" + std::to_string(file_);
    const MakingEntries making;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        temporaryName_ = temporaryNameFor(name_);
        temporaryEntry_ = std::make_unique<RemovedOnExit>(folder_->handle(), temporaryName_);
        int linked = linkat(AT_FDCWD, self.c_str(), folder_->handle(), temporaryName_.c_str(), AT_SYMLINK_FOLLOW);
        // Without /proc, only a process that may read any file links by handle.
        if (linked != 0 && errno == ENOENT)
            linked = linkat(file_, "", folder_->handle(), temporaryName_.c_str(), AT_EMPTY_PATH);
        if (linked == 0) return;
        const int error = errno;
        temporaryEntry_.reset();
        if (error != EEXIST) fail(error);
    }
    fail(EEXIST);
}

// Owner and group first, as changing them clears set-user-ID and
// set-group-ID bits. Where the process may not give the file away (EPERM),
// it keeps at least the group where it may; the file stays the writer's,
// and so loses those bits: they would hand the writer's rights to others.
void ReplacingFile::giveOwnerAndMode() {
    const struct stat& replaced = *replaced_;
    const bool ownerAndGroupKept = fchown(file_, replaced.st_uid, replaced.st_gid) == 0;
    if (!ownerAndGroupKept) {
        if (errno != EPERM) fail(errno);
        if (fchown(file_, static_cast<uid_t>(-1), replaced.st_gid) != 0 && errno != EPERM) fail(errno);
    }
    mode_t mode = replaced.st_mode & 07777;
    if (!ownerAndGroupKept) mode &= ~(S_ISUID | S_ISGID);
    if (fchmod(file_, mode) != 0) fail(errno);
}

void ReplacingFile::write(const unsigned char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(file_, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) fail(errno);
        if (written == 0) fail(EIO);
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
}

// Whoever else may write the folder may replace the entry at any time; a
// file of theirs found there right after the rename is said, not taken for
// the one written.
void ReplacingFile::requireLanded() const {
    struct stat written;
    if (fstat(file_, &written) != 0) fail(errno);
    const std::optional<struct stat> landed = folder_->entry(name_);
    if (!landed || landed->st_dev != written.st_dev || landed->st_ino != written.st_ino)
        throw writeError(path_,
                         "another file took its place in '" + folder_->path().string() + "' as it was renamed there");
}

void ReplacingFile::commit() {
    if (replaced_) giveOwnerAndMode();
    if (fsync(file_) != 0) fail(errno);
    if (!named()) nameForRename();
    if (renameat(folder_->handle(), temporaryName_.c_str(), folder_->handle(), name_.c_str()) != 0) fail(errno);
    temporaryEntry_.reset();  // the name is the entry's now
    requireLanded();
    const int closed = close(file_);
    file_ = -1;
    if (closed != 0) fail(errno);
    try {
        folder_->flush();
    } catch (const std::system_error& e) {
        fail(e.code().value());
    }
}

void ReplacingFile::fail(int error) const { throw std::system_error(error, std::generic_category(), path_); }

}  // namespace varnel::render
