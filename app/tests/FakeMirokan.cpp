// A stand-in of the plant selection library for the tests; which one is chosen
// when it is built (KV_FAKE_NoEntry, _NullText, _EchoText, _LongText).
#include "plugins/plant/MirokanPlugin.h"

#include <charconv>
#include <string>

#if defined(KV_FAKE_EchoText) || defined(KV_FAKE_LongText)
namespace {
std::string g_answer;
}
#endif

#if defined(KV_FAKE_NoEntry)
// Exports something, but not "SelectModel".
extern "C" MIROKAN_EXPORT int SelectPlant()
{
    return 0;
}
#else
extern "C" MIROKAN_EXPORT const char* SelectModel(const char* dataFile, const char* rangeName,
                                                  const char* refrigerant, double te, double tc, double duty)
{
#if defined(KV_FAKE_NullText)
    (void)dataFile, (void)rangeName, (void)refrigerant, (void)te, (void)tc, (void)duty;
    return nullptr;
#elif defined(KV_FAKE_EchoText)
    // The arguments as they arrived, the numbers in their shortest text that reads back
    // the same double.
    const auto text = [](double x) {
        char buffer[64];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, x).ptr;
        return std::string(buffer, end);
    };
    g_answer = std::string(dataFile) + "|" + rangeName + "|" + refrigerant + "|" + text(te) + "|" + text(tc) +
               "|" + text(duty);
    return g_answer.c_str();
#elif defined(KV_FAKE_LongText)
    // 65,535 ASCII letters and then "é" (two bytes) across the 64 KB mark, then more.
    (void)dataFile, (void)rangeName, (void)refrigerant, (void)te, (void)tc, (void)duty;
    g_answer = std::string(65535, 'x') + "\xC3\xA9" + std::string(100000, 'y');
    return g_answer.c_str();
#endif
}
#endif
