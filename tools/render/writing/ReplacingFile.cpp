#include "tools/render/writing/ReplacingFile.h"

#include "tools/render/writing/WriteError.h"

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
    if (!named()) return;
    unlinkat(folder_->handle(), temporaryName_.c_str(), 0);
    temporaryEntry_.forget();
}

// Draws fresh temporary names until make(name) makes an entry under one
// (0), or fails (-1 and errno) for another reason than the name being
// taken. Each name is drawn first: the entry is named for the cleanup and
// made in a scope that may not allocate or throw.
template <typename Make>
void ReplacingFile::makeUnderFreshName(Make make) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        temporaryName_ = temporaryNameFor(name_);
        int error = 0;
        {
            const MakingEntries making;
            temporaryEntry_.name(folder_->handle(), temporaryName_.c_str());
            if (make(temporaryName_.c_str()) != 0) {
                error = errno;
                temporaryEntry_.forget();  // the name another has, or none could be made
            }
        }
        if (error == 0) return;
        if (error != EEXIST) fail(error);
    }
    fail(EEXIST);
}

// Only its owner may read it while it is written, where it replaces a file
// (which may be closed to others); a new file is made as any other, with the
// mode the output gets.
void ReplacingFile::makeNamed() {
    const mode_t mode = replaced_ ? S_IRUSR | S_IWUSR : 0666;
    makeUnderFreshName([&](const char* name) {
        file_ = openat(folder_->handle(), name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        return file_ >= 0 ? 0 : -1;
    });
}

// A file without a name gets one only once it is whole and on disk: a
// rename needs a name, and a link never replaces an entry.
void ReplacingFile::nameForRename() {
    const std::string self = "/proc/self/fd/" + std::to_string(file_);
    makeUnderFreshName([&](const char* name) {
        return linkat(AT_FDCWD, self.c_str(), folder_->handle(), name, AT_SYMLINK_FOLLOW);
    });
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

// Whoever else may write the folder may remove the temporary name too.
void ReplacingFile::renameOntoTheEntry() {
    if (renameat(folder_->handle(), temporaryName_.c_str(), folder_->handle(), name_.c_str()) == 0) {
        temporaryEntry_.forget();  // the name is the entry's now
        return;
    }
    if (errno != ENOENT) fail(errno);
    temporaryEntry_.forget();
    throw writeError(path_, "its temporary file '" + temporaryName_ + "' was removed from '" +
                                folder_->path().string() + "' by another while it was written");
}

void ReplacingFile::commit() {
    if (replaced_) giveOwnerAndMode();
    if (fsync(file_) != 0) fail(errno);
    if (!named()) nameForRename();
    renameOntoTheEntry();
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
