// Fuzzes the tagged value reader: the first byte chooses the value kinds read.
#include "files/KvdReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const std::uint8_t plan = data[0];
    kv::KvdReader r(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    try {
        for (int step = 0; r.remaining() > 0; ++step) {
            switch ((plan >> (step % 4 * 2)) & 3) {
            case 0:
                r.readString();
                break;
            case 1:
                r.readFloat();
                break;
            case 2:
                r.readInteger();
                break;
            default:
                r.readListBegin();
                while (!r.endOfList())
                    r.readRaw(1);
                r.readListEnd();
            }
        }
    } catch (const kv::EReadError&) {
    }
    return 0;
}
