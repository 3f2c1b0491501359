#include "app/LoadsClipboard.h"

#include <gtest/gtest.h>

namespace {

TEST(LoadsClipboard, ExampleLines)
{
    TLoadFigures loads;
    loads.TotalLoad = 150.5;
    loads.FabricLoad = 12.34;
    const std::string text = kv::LoadsClipboardText(loads);
    EXPECT_EQ(text.rfind("Kelvista Load Summary\r\n\r\nDescription\tkW\t%\r\n\r\nFabric\r\n", 0), 0u);
    EXPECT_NE(text.find("\r\n  Transmission\t12.340\t8.2\r\nOutside Air\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n  BlowerFan\t0.000\t0.0\r\n\r\nTotal Load\t150.5\tkW"), std::string::npos);
    EXPECT_NE(text.back(), '\n');
}

TEST(LoadsClipboard, LoadFormats)
{
    struct Case
    {
        double kW;
        const char* text;
    };
    for (const Case& c : {Case{100.0, "100.000"}, Case{100.04, "100"}, Case{1234.5, "1234"},
                          Case{0.0005, "0.001"}, Case{-2.5, "-2.500"}, Case{123456.0, "1.235e+05"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(kv::ClipboardLoadText(c.kW), c.text);
    }
}

TEST(LoadsClipboard, ZeroTotalHasNoNaN)
{
    const std::string text = kv::LoadsClipboardText(TLoadFigures{});
    EXPECT_EQ(text.find("nan"), std::string::npos);
    EXPECT_NE(text.find("  People\t0.000\t0.0\r\n"), std::string::npos);
}

} // namespace
