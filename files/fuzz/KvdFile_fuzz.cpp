// Fuzzes the whole binary project reader: any bytes must give a project or
// a read error, never a crash, a hang or an allocation beyond the input.
#include "base/KvError.h"
#include "core/CoreContext.h"
#include "core/TKelvista.h"
#include "files/KvdProject.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // KV_FUZZ_DATA_DIR names a folder with composition.dat; without one the
    // composites are simply missing.
    static CoreContext context(std::getenv("KV_FUZZ_DATA_DIR") ? std::getenv("KV_FUZZ_DATA_DIR")
                                                               : "/nonexistent");
    context.recorder().clear();
    try {
        kv::DecodeKvd(std::string_view(reinterpret_cast<const char*>(data), size), context, "fuzz");
    } catch (const EKvError&) {
    }
    return 0;
}
