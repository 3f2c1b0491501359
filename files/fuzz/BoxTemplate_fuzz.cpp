// Fuzzes reading box templates from an arbitrary "boxes.dat".
#include "base/KvError.h"
#include "core/CoreContext.h"
#include "core/TBox.h"
#include "files/BoxTemplates.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static CoreContext context("/nonexistent");
    static const std::string path = "/tmp/kv_fuzz_boxes_" + std::to_string(::getpid()) + ".dat";
    context.recorder().clear();
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    std::vector<std::string> names;
    kv::ListTemplates(path, names);
    for (const std::string& name : names) {
        std::unique_ptr<TBox> box;
        try {
            kv::ReadTemplate(context, path, name, box, nullptr);
        } catch (const EKvError&) {
        }
    }
    return 0;
}
