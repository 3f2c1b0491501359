// Fuzzes loading an XML document through TXMLFile and reading typed values.
#include "files/TXMLFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TXMLFile xml("");
    if (!xml.Document.load_buffer(data, size)) return 0;
    auto root = xml.FindPath({}, {"datafile"}, false);
    for (auto child : root.children()) {
        xml.ReadFloat(child, "v", 0);
        xml.ReadBool(child, "b", false);
        xml.GetAttrInt(child, "count", 0);
        xml.GetAttrBool(child, "sunlit", false);
        kv::IsXmlName(child.name());
    }
    return 0;
}
