#include "base/KvError.h"
#include "files/TXMLFile.h"

#include "testsupport/TempFolder.h"
#include "testsupport/WholeFile.h"

#include <gtest/gtest.h>

using kv::test::ReadFile;
using kv::test::TempFolder;
using kv::test::WriteFile;

namespace {

TEST(TXMLFile, HeaderPathsAndTypedValuesRoundTrip)
{
    TempFolder dir;
    const std::string path = dir.file("a.kvx");
    {
        TXMLFile xml(path);
        EXPECT_EQ(xml.ReadStatus, xrsRead);
        auto root = xml.WriteHeader("datafile", "Kelvista", "4.0.0.0");
        auto site = xml.FindPath({}, {"DATAFILE", "site"}, true);
        ASSERT_TRUE(site);
        xml.SetAttr(site, "place", "Nowhere");
        xml.WriteFloat(site, "pa", false, 3, 101.325);
        xml.WriteInt(root, "n", false, -42);
        xml.WriteBool(root, "flag", false, true);
        xml.WriteText(root, "text", false, "first");
        xml.WriteText(root, "text", true, "a < b & \"c\"");
        EXPECT_EQ(xml.WriteStatus, xwsWritten);
        xml.Save();
    }
    const std::string saved = ReadFile(path);
    EXPECT_NE(saved.find("<pa>101.325</pa>"), std::string::npos);
    EXPECT_NE(saved.find("generator=\"Vantorel Software\""), std::string::npos);

    TXMLFile xml(path);
    ASSERT_EQ(xml.ReadStatus, xrsRead);
    auto root = xml.Document.document_element();
    auto site = xml.FindPath({}, {"datafile", "site"}, false);
    EXPECT_EQ(xml.GetAttrText(site, "place", ""), "Nowhere");
    EXPECT_EQ(xml.ReadFloat(site, "pa", 0), 101.325);
    EXPECT_EQ(xml.ReadInt(root, "n", 0), -42);
    EXPECT_TRUE(xml.ReadBool(root, "flag", false));
    EXPECT_EQ(xml.ReadText(root, "text", ""), "a < b & \"c\"");
    EXPECT_FALSE(xml.FindPath({}, {"datafile", "missing"}, false));
}

struct StatusCase
{
    const char* name;
    const char* xml;
    int what; // 0 ReadFloat("v"), 1 ReadInt("v"), 2 ReadBool("v"), 3 GetAttrFloat("a"), 4 GetAttrBool("a")
    double expected;
    int status;
};

TEST(TXMLFile, TextsWithControlCharactersReadBack)
{
    TempFolder dir;
    const std::string path = dir.file("c.kvx");
    const std::string caption("Room\x01 A\0B\tC", 11);
    {
        TXMLFile xml(path);
        auto root = xml.WriteHeader("datafile", "Kelvista", "4.0.0.0");
        xml.SetAttr(root, "caption", caption);
        xml.WriteText(root, "name", false, caption);
        EXPECT_EQ(xml.ReplacedCharacters, 4u);
        xml.Save();
    }
    TXMLFile back(path);
    ASSERT_EQ(back.ReadStatus, xrsRead) << back.LoadError;
    auto root = back.Document.document_element();
    EXPECT_EQ(back.GetAttrText(root, "caption", ""), "Room  A B\tC");
    EXPECT_EQ(back.ReadText(root, "name", ""), "Room  A B\tC");
}

TEST(TXMLFile, ReadStatusAndDefaults)
{
    const StatusCase cases[] = {
        {"float read", "<r><v> 2.5 </v></r>", 0, 2.5, xrsRead},
        {"float missing", "<r/>", 0, 9, xrsNotFound},
        {"float comma", "<r><v>2,5</v></r>", 0, 9, xrsNoConvert},
        {"int not whole", "<r><v>2.5</v></r>", 1, 9, xrsNoConvert},
        {"bool T", "<r><v>T</v></r>", 2, 1, xrsRead},
        {"bool yes", "<r><v>YES</v></r>", 2, 1, xrsRead},
        {"bool No", "<r><v>no</v></r>", 2, 0, xrsRead},
        {"bool other keeps default", "<r><v>1</v></r>", 2, 0, xrsNoConvert},
        {"attr float", "<r a=\"1e3\"/>", 3, 1000, xrsRead},
        {"attr missing", "<r/>", 3, 9, xrsNoAttribute},
        {"attr garbage", "<r a=\"x\"/>", 3, 9, xrsNoConvert},
        {"attr bool 1", "<r a=\"1\"/>", 4, 1, xrsRead},
        {"attr bool TRUE", "<r a=\"TRUE\"/>", 4, 1, xrsRead},
        {"attr bool 0", "<r a=\"0\"/>", 4, 0, xrsRead},
        {"attr bool yes is not a number", "<r a=\"yes\"/>", 4, 0, xrsNoConvert},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TXMLFile xml("");
        ASSERT_TRUE(xml.Document.load_string(c.xml));
        auto r = xml.Document.document_element();
        double got = 0;
        switch (c.what) {
        case 0:
            got = xml.ReadFloat(r, "v", 9);
            break;
        case 1:
            got = xml.ReadInt(r, "v", 9);
            break;
        case 2:
            got = xml.ReadBool(r, "v", false);
            break;
        case 3:
            got = xml.GetAttrFloat(r, "a", 9);
            break;
        default:
            got = xml.GetAttrBool(r, "a", false);
            break;
        }
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(xml.ReadStatus, c.status);
    }
}

TEST(TXMLFile, NoParentAndBadFiles)
{
    TXMLFile xml("");
    EXPECT_EQ(xml.ReadText({}, "x", "d"), "d");
    EXPECT_EQ(xml.ReadStatus, xrsNoParent);
    xml.WriteText({}, "x", false, "y");
    EXPECT_EQ(xml.WriteStatus, xwsNoParent);
    EXPECT_THROW(xml.Save(), EKvError);

    TempFolder dir;
    const std::string path = dir.file("bad.kvx");
    WriteFile(path, "<datafile><unclosed></datafile>");
    TXMLFile bad(path);
    EXPECT_EQ(bad.ReadStatus, xrsNotLoaded);
    EXPECT_FALSE(bad.LoadError.empty());
    EXPECT_FALSE(bad.Document.document_element());

    TXMLFile::Node root;
    WriteFile(path, "<datafile program=\"x\"><a/></datafile>");
    TXMLFile cleared(path, root, true);
    EXPECT_FALSE(root);
    TXMLFile kept(path, root, false);
    ASSERT_TRUE(root);
    EXPECT_STREQ(root.name(), "datafile");
}

TEST(XmlName, ValidNames)
{
    for (const char* good : {"length", "Ambient", "_x", "h2", "a-b.c", "K\xC3\xBChlraum"}) {
        SCOPED_TRACE(good);
        EXPECT_TRUE(kv::IsXmlName(good));
    }
    for (const char* bad : {"", "door height", "2nd", "-a", "a:b", "a/b", "\xC3", "a\"b", ".x"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(kv::IsXmlName(bad));
    }
}

} // namespace
