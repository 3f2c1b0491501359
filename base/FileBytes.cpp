#include "base/FileBytes.h"

#include "base/KvError.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {

namespace {

constexpr const char* kTempSuffix = ".kvtmp";

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The file a write replaces: the target of a symbolic link, so the link survives.
std::string resolveTarget(const std::string& path)
{
    std::error_code ec;
    if (!std::filesystem::is_symlink(path, ec)) return path;
    auto target = std::filesystem::weakly_canonical(path, ec);
    return ec ? path : target.string();
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Removes the temporary files a killed save of the same target left: those whose process no
// longer runs. Temporaries of a save still running in another process are left alone.
void removeStaleTemps(const std::string& target)
{
    const std::string folder = folderOf(target);
    const std::string prefix = TempPrefixFor(target).substr(folder.size() + 1);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) continue;
        if (!name.ends_with(kTempSuffix)) continue;
        const long pid = std::strtol(std::string(name.substr(prefix.size())).c_str(), nullptr, 10);
        if (pid <= 0 || pid == ::getpid()) continue;
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            ::unlink((folder + "/" + std::string(name)).c_str());
    }
    ::closedir(dir);
}

// Creates a fresh temporary file beside `target`. open() applies the process umask itself, so
// the umask is never changed, not even for an instant another thread could create a file in.
int createTemp(const std::string& target, std::string& temp)
{
    static std::atomic<unsigned> counter{0};
    const std::string prefix = TempPrefixFor(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = prefix + std::to_string(::getpid()) + "-" + std::to_string(counter++) + kTempSuffix;
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool failRead(std::string& bytes, std::string* why, const char* reason)
{
    bytes.clear();
    if (why) *why = reason;
    return false;
}

} // namespace

std::string TempPrefixFor(const std::string& target)
{
    // FNV-1a of the name: short, and the same for every save of one target.
    const std::string folder = folderOf(target);
    const std::string_view name = std::string_view(target).substr(target.rfind('/') + 1);
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : name)
        h = (h ^ c) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return folder + "/.~" + hex + "-";
}

bool ReadFileBytes(const std::string& path, std::string& bytes, std::size_t maxSize, std::string* why)
{
    bytes.clear();
    // Non-blocking, so that opening a pipe does not wait for a writer; the check below refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return failRead(bytes, why, errno == ENOENT ? "the file does not exist" : "cannot open the file");
    struct stat st
    {
    };
    bool ok = ::fstat(fd, &st) == 0;
    const char* reason = "cannot read the file";
    if (ok && !S_ISREG(st.st_mode)) {
        ok = false;
        reason = "not a regular file";
    } else if (ok && static_cast<std::uint64_t>(st.st_size) > maxSize) {
        ok = false;
        reason = "the file is too large";
    }
    if (ok) {
        bytes.reserve(static_cast<std::size_t>(st.st_size));
        char buf[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) ok = false;
            if (n <= 0) break;
            bytes.append(buf, static_cast<std::size_t>(n));
            // A file that grows while it is read is still held to the limit.
            if (bytes.size() > maxSize) {
                ok = false;
                reason = "the file is too large";
                break;
            }
        }
    }
    ::close(fd);
    return ok || failRead(bytes, why, reason);
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, int* error)
{
    const std::string target = resolveTarget(path);
    struct stat st
    {
    };
    const bool existed = ::stat(target.c_str(), &st) == 0;
    int err = EISDIR;
    bool ok = !(existed && S_ISDIR(st.st_mode));
    std::string temp;
    int fd = -1;
    if (ok) {
        removeStaleTemps(target);
        fd = createTemp(target, temp);
        ok = fd >= 0;
        err = errno;
    }
    if (ok) {
        // A new file keeps the mode open() gave it under the umask; a replaced one its old mode.
        ok = (!existed || ::fchmod(fd, st.st_mode & 07777) == 0) && writeAll(fd, bytes) && ::fsync(fd) == 0;
        err = errno;
        if (::close(fd) != 0 && ok) {
            ok = false;
            err = errno;
        }
        if (ok && std::rename(temp.c_str(), target.c_str()) != 0) {
            ok = false;
            err = errno;
        }
        if (!ok) ::unlink(temp.c_str());
    }
    if (!ok && error) *error = err;
    return ok;
}

void SaveFileAtomically(const std::string& path, std::string_view bytes)
{
    int err = 0;
    if (!WriteFileAtomically(path, bytes, &err))
        throw EKvError("Cannot write file " + path + ": " + std::strerror(err));
}

} // namespace kv
