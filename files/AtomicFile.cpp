#include "files/AtomicFile.h"

#include "services/ini/KvError.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {

namespace {

std::string tempNameFor(const std::string& path, int attempt)
{
    static std::atomic<unsigned> counter{0};
    return path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
           std::to_string(attempt);
}

/// Opens a fresh temporary file beside `path`; the mode follows the umask.
int createTemp(const std::string& path, std::string& tempName)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempName = tempNameFor(path, attempt);
        const int fd = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool writeAll(int fd, std::string_view content)
{
    while (!content.empty()) {
        const ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        content.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

[[noreturn]] void failSave(const std::string& path, int err)
{
    throw EKvError("Cannot write file " + path + ": " + std::strerror(err));
}

} // namespace

void WriteFileAtomic(const std::string& path, std::string_view content)
{
    std::string temp;
    const int fd = createTemp(path, temp);
    if (fd < 0) failSave(path, errno);
    struct stat old
    {
    };
    if (::stat(path.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
    bool ok = writeAll(fd, content) && ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        failSave(path, err);
    }
}

bool ReadWholeFile(const std::string& path, std::string& content, std::size_t maxSize)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<std::uint64_t>(size) > maxSize) return false;
    in.seekg(0, std::ios::beg);
    std::string data(static_cast<std::size_t>(size), '\0');
    if (!in.read(data.data(), size)) return false;
    content = std::move(data);
    return true;
}

} // namespace kv
