#include "files/AtomicFile.h"

#include "base/FileBytes.h"
#include "base/KvError.h"

#include <cstring>

namespace kv {

void WriteFileAtomic(const std::string& path, std::string_view content)
{
    int err = 0;
    if (!WriteFileAtomically(path, content, &err))
        throw EKvError("Cannot write file " + path + ": " + std::strerror(err));
}

bool ReadWholeFile(const std::string& path, std::string& content, std::size_t maxSize)
{
    std::string bytes;
    if (!ReadFileBytes(path, bytes, maxSize)) return false;
    content = std::move(bytes);
    return true;
}

} // namespace kv
