// Checks of the shipped help pages, manual and tutorial: every page is there in the
// sources and in the build tree, every link between them and every picture they show
// leads somewhere (a "#name" to an element of that id), the pictures stay small, and
// the Help menu's contact keys ship empty.
#include "base/ini/TMemIniFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const char* const kPages[] = {"Help/Index.htm", "Manual/Manual.htm", "Manual/Tutorial.htm"};

std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::set<std::string> idsOf(const std::string& html)
{
    static const std::regex id(R"re(\bid="([^"]+)")re");
    std::set<std::string> ids;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), id); it != std::sregex_iterator(); ++it)
        ids.insert((*it)[1]);
    return ids;
}

TEST(HelpPages, ShippedAndCopiedToTheBuildTree)
{
    for (const char* page : kPages) {
        SCOPED_TRACE(page);
        const std::string source = readText(fs::path(KV_SOURCE_DATA_DIR) / page);
        EXPECT_NE(source.find("<title>"), std::string::npos);
        EXPECT_EQ(readText(fs::path(KV_BUILD_DATA_DIR) / page), source);
    }
}

TEST(HelpPages, EveryLinkAndPictureLeadsSomewhere)
{
    static const std::regex ref(R"re(\b(?:href|src)="([^"]*)")re");
    int links = 0;
    for (const char* page : kPages) {
        const fs::path file = fs::path(KV_SOURCE_DATA_DIR) / page;
        const std::string html = readText(file);
        for (auto it = std::sregex_iterator(html.begin(), html.end(), ref); it != std::sregex_iterator();
             ++it) {
            const std::string target = (*it)[1];
            SCOPED_TRACE(std::string(page) + " -> " + target);
            ASSERT_FALSE(target.empty());
            // Pages of the program link only to each other: nothing on the web.
            EXPECT_EQ(target.find("://"), std::string::npos);
            const auto hash = target.find('#');
            const std::string path = target.substr(0, hash);
            const fs::path linked = path.empty() ? file : file.parent_path() / path;
            ASSERT_TRUE(fs::is_regular_file(linked));
            if (hash != std::string::npos) {
                EXPECT_EQ(idsOf(readText(linked)).count(target.substr(hash + 1)), 1u);
            }
            ++links;
        }
    }
    EXPECT_GT(links, 50);
}

TEST(HelpPages, PicturesStaySmall)
{
    int pictures = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(KV_SOURCE_DATA_DIR) / "Manual/images")) {
        SCOPED_TRACE(entry.path().string());
        EXPECT_EQ(entry.path().extension(), ".png");
        EXPECT_LT(entry.file_size(), 100000u);
        ++pictures;
    }
    EXPECT_GE(pictures, 4);
}

TEST(HelpPages, ContactKeysShipEmpty)
{
    TMemIniFile ini((fs::path(KV_SOURCE_DATA_DIR) / "Kelvista.ini").string());
    EXPECT_TRUE(ini.ValueExists("Help", "Enquiry"));
    EXPECT_TRUE(ini.ValueExists("Help", "WebSite"));
    EXPECT_EQ(ini.ReadString("Help", "Enquiry", "x"), "");
    EXPECT_EQ(ini.ReadString("Help", "WebSite", "x"), "");
}

} // namespace
