#include "platform/qt_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <locale.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>

namespace cat::files {

namespace {

// The system's reason in English, like every other text of the program,
// whatever language the user's locale asks for.
std::string reason(int error) {
    static const locale_t english = newlocale(LC_ALL_MASK, "C", locale_t{});
    return english ? strerror_l(error, english) : std::strerror(error);
}

// A file descriptor, closed when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now; the error of the close, or 0. A write that the file system
    // could only refuse late (a full disk over the network) shows up here.
    int close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int fd_;
};

std::string notAFile(const std::string& path, mode_t mode) {
    const char* kind = "an unusual file";
    if (S_ISDIR(mode)) kind = "a folder";
    if (S_ISFIFO(mode)) kind = "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) kind = "a device";
    if (S_ISSOCK(mode)) kind = "a socket";
    return path + " is " + kind + ", not a file";
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes a change of the folder's entries (a new name, a removal) reach the disk.
// Should this fail, the change is made all the same, so it is not reported.
void syncFolder(const std::string& folder) {
    const Fd folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderFd.valid()) ::fsync(folderFd.get());
}

// mkdir -p; an empty result or the reason it failed.
std::string makeFolders(const std::string& folder) {
    for (std::size_t at = 1; at <= folder.size(); ++at) {
        if (at < folder.size() && folder[at] != '/') continue;
        const std::string part = folder.substr(0, at);
        if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST)
            return "the folder " + part + " cannot be created: " + reason(errno);
    }
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0)
        return "the folder " + folder + " cannot be reached: " + reason(errno);
    if (!S_ISDIR(info.st_mode)) return folder + " is not a folder";
    return {};
}

// A save in progress holds a lock on its temporary file until it has renamed
// it; the lock of a save that was killed went with its process. Only files of
// our own name pattern are looked at, and links are never followed.
void removeStaleTemporaries(const std::string& folder, const std::string& finalName) {
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir) return;
    const int at = ::dirfd(dir.get());
    while (const dirent* entry = ::readdir(dir.get())) {
        if (!isTemporaryName(entry->d_name, finalName)) continue;
        const Fd fd(::openat(at, entry->d_name,
                             O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
        struct stat opened {}, named {};
        if (!fd.valid() || ::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode)) continue;
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;
        if (::fstatat(at, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_ino == opened.st_ino && named.st_dev == opened.st_dev)
            ::unlinkat(at, entry->d_name, 0);
    }
}

std::string randomSuffix() {
    static constexpr char kChars[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device source;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kChars - 2);
    std::string suffix(".");
    for (int i = 0; i < 6; ++i) suffix += kChars[pick(source)];
    return suffix;
}

}  // namespace

bool isTemporaryName(std::string_view name, std::string_view finalName) {
    if (name.size() != finalName.size() + 7 || !name.starts_with(finalName)) return false;
    if (name[finalName.size()] != '.') return false;
    for (const char c : name.substr(finalName.size() + 1))
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

Outcome readRegularFile(const std::string& path, std::string& contents, std::size_t maxBytes) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return {"the file " + path + " does not exist"};
        return {"the file " + path + " cannot be reached: " + reason(errno)};
    }
    if (!S_ISREG(info.st_mode)) return {notAFile(path, info.st_mode)};
    const auto tooLarge = [&](const std::string& size) {
        return Outcome{"the file " + path + " is far too large (" + size + " bytes)"};
    };
    if (static_cast<std::size_t>(info.st_size) > maxBytes)
        return tooLarge(std::to_string(info.st_size));
    // Not blocking: a pipe put in the file's place after the check above
    // still cannot make the open or the read wait.
    const Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd.valid()) return {"the file " + path + " cannot be opened: " + reason(errno)};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return {notAFile(path, info.st_mode)};
    std::string bytes;
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return {"the file " + path + " cannot be read: " + reason(errno)};
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
        // A file whose size the system does not know (those of /proc say 0).
        if (bytes.size() > maxBytes) return tooLarge("more than " + std::to_string(maxBytes));
    }
    contents = std::move(bytes);
    return {};
}

namespace {

// The file to write: a link to a file kept elsewhere stands for that file,
// which is replaced while the link stays. Anything but a regular file, and a
// file whose owner may not write it, is refused and left as it is.
std::string destinationOf(const std::string& requested, std::string& path, mode_t& mode,
                          bool& exists) {
    path = requested;
    struct stat old {};
    if (::lstat(path.c_str(), &old) == 0 && S_ISLNK(old.st_mode)) {
        const std::unique_ptr<char, void (*)(void*)> target(::realpath(path.c_str(), nullptr),
                                                            std::free);
        if (!target) return "the link " + path + " leads nowhere: " + reason(errno);
        path = target.get();
    }
    exists = ::stat(path.c_str(), &old) == 0;
    if (!exists) return {};
    if (!S_ISREG(old.st_mode)) return notAFile(requested, old.st_mode) + "; it was left as it is";
    // Also for root, whom the system would let write it: the user marked it.
    if ((old.st_mode & S_IWUSR) == 0)
        return requested + " is marked read-only; it was left as it is";
    mode = old.st_mode & 07777;
    return {};
}

}  // namespace

SaveFile::SaveFile(std::string path) : requested_(std::move(path)) {
    if (std::string failed = makeFolders(folderOf(requested_)); !failed.empty()) {
        fail(failed);
        return;
    }
    mode_t mode = 0;
    bool exists = false;
    if (std::string refused = destinationOf(requested_, path_, mode, exists); !refused.empty()) {
        fail(refused);
        return;
    }
    const std::string folder = folderOf(path_);
    removeStaleTemporaries(folder, path_.substr(path_.rfind('/') + 1));
    if (!createTemporary()) return;
    if (exists && ::fchmod(fd_, mode) != 0) failWith(errno);  // the old file's permissions
}

SaveFile::~SaveFile() { discard(); }

// A new temporary file beside the destination, locked so that no other
// save's clean-up takes it for one left by a killed save. Where the file
// system cannot lock, no clean-up can lock it either, and it goes unlocked.
bool SaveFile::createTemporary() {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary_ = path_ + randomSuffix();
        const int fd =
            ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            temporary_.clear();
            failWith(errno);
            return false;
        }
        int locked;
        do locked = ::flock(fd, LOCK_EX);
        while (locked != 0 && errno == EINTR);
        struct stat info {};
        // Another save's clean-up may have removed it before we locked it.
        if (::fstat(fd, &info) == 0 && info.st_nlink > 0) {
            fd_ = fd;
            return true;
        }
        ::close(fd);
    }
    temporary_.clear();
    fail("no free name for a temporary file beside " + path_);
    return false;
}

bool SaveFile::write(std::string_view bytes) {
    if (!ok()) return false;
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return failWith(errno);
        if (written == 0) return failWith(EIO);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool SaveFile::commit() {
    if (!ok()) return false;
    if (::fsync(fd_) != 0) return failWith(errno);
    // A write that the file system could only refuse late (a full disk over
    // the network) shows up at the close. The lock stays with the second
    // descriptor until the file has its final name.
    const int lock = ::dup(fd_);
    if (lock < 0) return failWith(errno);
    const int closed = ::close(fd_) == 0 ? 0 : errno;
    fd_ = lock;
    if (closed != 0) return failWith(closed);
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) return failWith(errno);
    temporary_.clear();
    ::close(fd_);
    fd_ = -1;
    syncFolder(folderOf(path_));  // the rename itself reaches the disk with the folder
    committed_ = true;
    return true;
}

bool SaveFile::failWith(int error) {
    fail(reason(error));
    return false;
}

void SaveFile::fail(std::string error) {
    if (error_.empty()) error_ = std::move(error);
    discard();
}

// The temporary file goes while it is still locked: no other save can have
// taken its name meanwhile.
void SaveFile::discard() {
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

Outcome replaceFile(const std::string& path, std::string_view bytes) {
    SaveFile file(path);
    file.write(bytes);
    file.commit();
    return {file.error()};
}

bool exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

Outcome removeFile(const std::string& path) {
    if (::unlink(path.c_str()) != 0) {
        if (errno == ENOENT) return {};
        return {"the file " + path + " cannot be removed: " + reason(errno)};
    }
    syncFolder(folderOf(path));
    return {};
}

Outcome renameWithoutReplacing(const std::string& from, const std::string& to) {
    const std::string failed = "the file " + from + " cannot be renamed to " + to;
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
        if (errno != EINVAL) return {failed + ": " + reason(errno)};
        // A file system without the no-replace flag: look first, then rename.
        if (exists(to)) return {failed + ": the new name is taken"};
        if (::rename(from.c_str(), to.c_str()) != 0) return {failed + ": " + reason(errno)};
    }
    syncFolder(folderOf(to));
    return {};
}

std::string userDataFolder(const std::string& appName) {
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (home && *home)
            base = home;
        else if (const passwd* user = ::getpwuid(::getuid()))
            base = user->pw_dir;
        base += "/.local/share";
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return (base == "/" ? "" : base) + "/" + appName;
}

}  // namespace cat::files
