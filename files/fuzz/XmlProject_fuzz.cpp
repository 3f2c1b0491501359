// Fuzzes the XML project import: any document must import or be refused.
#include "base/KvError.h"
#include "core/CoreContext.h"
#include "core/TKelvista.h"
#include "files/XmlProject.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static CoreContext context("/nonexistent");
    static TKelvista project(context, "fuzz");
    static const std::string path = "/tmp/kv_fuzz_xml_" + std::to_string(::getpid()) + ".kvx";
    context.recorder().clear();
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    TProjectProperties props;
    try {
        kv::ImportFromXml(project, props, path);
    } catch (const EKvError&) {
    }
    return 0;
}
