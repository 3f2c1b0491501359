// The size limits of a project: what the writers write at a limit reads
// back, one item beyond it is refused by every writer and by both readers
// with a message naming the limit, and the open project stays as it was.
#include "core/ReadWarnings.h"
#include "core/TBox.h"
#include "core/TStructure.h"
#include "files/FileLimits.h"
#include "files/IniExport.h"
#include "files/KvdBox.h"
#include "files/KvdProject.h"
#include "files/KvdWriter.h"
#include "files/RawRecords.h"
#include "files/XmlProject.h"

#include "ProjectFixture.h"
#include "testsupport/WholeFile.h"

#include <cmath>
#include <filesystem>
#include <malloc.h>

using kv::test::ReadFile;
using kv::test::WriteFile;

namespace {

/// Bytes the heap holds now, small blocks and mapped ones.
std::size_t heapInUse()
{
    const struct mallinfo2 m = ::mallinfo2();
    return m.uordblks + m.hblkhd;
}

/// One collection of the project with its limit: how to grow it to a size,
/// where its items sit in each file and what one more item looks like there.
struct Collection
{
    const char* what;
    std::size_t limit;
    void (*grow)(TKelvista&, std::size_t);
    /// Bytes of the binary file that hold the collection.
    std::string (*kvdBytes)(const TKelvista&);
    /// The XML element whose children are the items, and one more item.
    const char* xmlParent;
    const char* xmlItem;
};

void growStructures(TKelvista& k, std::size_t n)
{
    while (k.Box->Structures.size() < n)
        k.Box->AddStructure(std::make_unique<TWall>(*k.Box));
}

void growZones(TKelvista& k, std::size_t n)
{
    for (std::size_t i = 0; k.Box->Zones.size() < n; ++i)
        k.Box->Zones["z" + std::to_string(i)] = k.Box->RoomAir;
}

void growDims(TKelvista& k, std::size_t n)
{
    for (std::size_t i = 0; k.Box->Dims.size() < n; ++i)
        k.Box->Dims["d" + std::to_string(i)] = 1;
}

void growProducts(TKelvista& k, std::size_t n)
{
    k.Products.resize(n);
}

void growEquip(TKelvista& k, std::size_t n)
{
    k.EquipItems.resize(n);
}

std::string boxBytes(const TKelvista& k)
{
    kv::KvdWriter w;
    kv::WriteBox(w, *k.Box);
    return w.data();
}

std::string productBytes(const TKelvista& k)
{
    kv::KvdWriter w;
    w.writeListBegin();
    for (const TProductLoad& p : k.Products)
        w.writeRaw(kv::EncodeProductRecord(p));
    w.writeListEnd();
    return w.data();
}

std::string equipBytes(const TKelvista& k)
{
    kv::KvdWriter w;
    w.writeListBegin();
    for (const TEquipItem& item : k.EquipItems)
        w.writeRaw(kv::EncodeEquipRecord(item));
    w.writeListEnd();
    return w.data();
}

const Collection kCollections[] = {
    {"structures", kv::kMaxStructures, growStructures, boxBytes, "struct",
     "<item><wall type=\"Wall\"/></item>"},
    {"zones", kv::kMaxZones, growZones, boxBytes, "zones", "<zextra>32/21</zextra>"},
    {"dimensions", kv::kMaxDims, growDims, boxBytes, "dims", "<dextra>1</dextra>"},
    {"products", kv::kMaxProducts, growProducts, productBytes, "prod", "<item/>"},
    {"equipment lines", kv::kMaxEquipItems, growEquip, equipBytes, "breakdown", "<item/>"},
};

std::string limitMessage(const Collection& c)
{
    const std::string n = std::to_string(c.limit);
    return "More than " + n + " " + c.what + ": a project holds at most " + n;
}

/// `text` with one more item in the element `parent` (and its count attribute raised).
std::string oneMoreXmlItem(std::string text, const Collection& c)
{
    const std::size_t open = text.find("<" + std::string(c.xmlParent));
    const std::size_t end = text.find('>', open);
    const std::string counted = "count=\"" + std::to_string(c.limit) + "\"";
    const std::size_t count = text.find(counted, open);
    text.insert(end + 1, c.xmlItem);
    if (count < end) text.replace(count, counted.size(), "count=\"" + std::to_string(c.limit + 1) + "\"");
    return text;
}

class FileLimitsTest : public ProjectTest
{
protected:
    std::unique_ptr<TKelvista> projectOf(const Collection& c, std::size_t size)
    {
        auto k = newProject();
        k->Box->Name = "limits";
        c.grow(*k, size);
        return k;
    }
};

TEST_F(FileLimitsTest, WritersRefuseOneItemBeyondEachLimit)
{
    for (const Collection& c : kCollections) {
        SCOPED_TRACE(c.what);
        auto k = projectOf(c, c.limit + 1);
        const TProjectProperties props;
        try {
            kv::EncodeKvd(*k, props);
            ADD_FAILURE() << "encoded";
        } catch (const kv::ELimitError& e) {
            EXPECT_EQ(e.what(), limitMessage(c));
        }
        for (const char* name : {"over.kvd", "over.kvx"}) {
            const std::string path = dir.file(name);
            try {
                if (std::string(name).ends_with(".kvd"))
                    kv::WriteKvdFile(path, *k, props);
                else
                    kv::ExportToXml(*k, props, path);
                ADD_FAILURE() << "written";
            } catch (const EKvError& e) {
                EXPECT_EQ(e.what(), "Cannot write file " + path + ": " + limitMessage(c));
            }
            EXPECT_FALSE(std::filesystem::exists(path));
        }
    }
}

TEST_F(FileLimitsTest, ReadersTakeTheLimitAndRefuseOneItemMore)
{
    for (const Collection& c : kCollections) {
        SCOPED_TRACE(c.what);
        auto k = projectOf(c, c.limit);
        const TProjectProperties props;
        const std::string atLimit = kv::EncodeKvd(*k, props);
        const std::string section = c.kvdBytes(*k);
        EXPECT_NO_THROW(kv::DecodeKvd(atLimit, *context, "t"));
        const std::string kvx = dir.file("limit.kvx");
        kv::ExportToXml(*k, props, kvx);
        auto read = newProject();
        TProjectProperties readProps;
        ASSERT_TRUE(kv::ImportFromXml(*read, readProps, kvx));
        EXPECT_EQ(read->Box->Name, "limits");

        c.grow(*k, c.limit + 1);
        std::string over = atLimit;
        over.replace(over.find(section), section.size(), c.kvdBytes(*k));
        const std::string kvd = dir.file("over.kvd");
        WriteFile(kvd, over);
        try {
            kv::ReadKvdFile(kvd, *context, "t");
            ADD_FAILURE() << "read";
        } catch (const EKvError& e) {
            EXPECT_EQ(e.what(), "Error reading file " + kvd + ": " + limitMessage(c));
        }

        WriteFile(kvx, oneMoreXmlItem(ReadFile(kvx), c));
        read->Box->Name = "kept";
        try {
            kv::ImportFromXml(*read, readProps, kvx);
            ADD_FAILURE() << "read";
        } catch (const EKvError& e) {
            EXPECT_EQ(e.what(), "Error reading file " + kvx + ": " + limitMessage(c));
        }
        EXPECT_EQ(read->Box->Name, "kept");
    }
}

TEST_F(FileLimitsTest, FilesBeyondTheSizeLimitAreRefusedUnread)
{
    const std::pair<const char*, std::size_t> files[] = {{"big.kvd", kv::kMaxKvdBytes},
                                                         {"big.kvx", kv::kMaxKvxBytes}};
    for (const auto& [name, limit] : files) {
        SCOPED_TRACE(name);
        const std::string path = dir.file(name);
        // A sparse file: its size, not its bytes, is what is refused.
        WriteFile(path, "x");
        std::filesystem::resize_file(path, limit + 1);
        const std::string expected = "Error reading file " + path + ": The file is larger than " +
                                     std::to_string(limit >> 20) + " MB, the largest project file taken";
        auto project = newProject();
        TProjectProperties props;
        try {
            if (std::string(name).ends_with(".kvd"))
                kv::ReadKvdFile(path, *context, "t");
            else
                kv::ImportFromXml(*project, props, path);
            ADD_FAILURE() << "read";
        } catch (const EKvError& e) {
            EXPECT_EQ(e.what(), expected);
        }
    }
}

TEST_F(FileLimitsTest, WritersRefuseNumbersThatWouldNotReadBack)
{
    const double tiny = 5e-324;
    const std::string tinyText = kv::WarningNumber(tiny);
    struct Case
    {
        const char* name;
        void (*spoil)(TKelvista&);
        std::string xml; ///< the XML writer's message
        std::string ini; ///< the INI export's message; empty: it does not write the value
    };
    const Case cases[] = {
        {"underflowed pressure", [](TKelvista& k) { k.Box->RoomAir.Pressure = 5e-324; },
         "Barometric pressure of " + tinyText + " is too small to be written",
         "Barometer of " + tinyText + " is too small to be written"},
        {"infinite light power", [](TKelvista& k) { k.LightPower = HUGE_VAL; },
         "Light power is not a finite number and cannot be written", ""},
        {"length written as 0", [](TKelvista& k) { k.Box->Dims["length"] = 1e-4; },
         "Dimension \"length\" of 0.0001 is too small to be written",
         "Length of 0.0001 is too small to be written"},
        {"duty not a number", [](TKelvista& k) { k.PlantDuty = std::nan(""); },
         "Plant duty is not a finite number and cannot be written",
         "Duty is not a finite number and cannot be written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto k = newProject();
        c.spoil(*k);
        const std::string kvx = dir.file("spoiled.kvx");
        const std::string txt = dir.file("spoiled.txt");
        try {
            kv::ExportToXml(*k, TProjectProperties(), kvx);
            ADD_FAILURE() << "written";
        } catch (const EKvError& e) {
            EXPECT_EQ(e.what(), "Cannot write file " + kvx + ": " + c.xml);
        }
        EXPECT_FALSE(std::filesystem::exists(kvx));
        try {
            kv::ExportToIniFile(*k, TProjectProperties(), txt);
            EXPECT_TRUE(c.ini.empty()) << "written";
        } catch (const EKvError& e) {
            EXPECT_EQ(e.what(), "Cannot write file " + txt + ": " + c.ini);
        }
        std::filesystem::remove(txt);
    }
}

TEST_F(FileLimitsTest, ControlCharactersInXmlAreSaidOnce)
{
    auto k = newProject();
    k->Box->Name = std::string("cold\x01room\x02");
    k->Place = std::string("a\x1F");
    TReadWarnings warnings;
    const std::string kvx = dir.file("control.kvx");
    kv::ExportToXml(*k, TProjectProperties(), kvx, &warnings);
    EXPECT_EQ(warnings.Items(),
              std::vector<std::string>{
                  "Control characters that an XML file cannot hold were written as blanks: 3"});
    auto read = newProject();
    TProjectProperties props;
    ASSERT_TRUE(kv::ImportFromXml(*read, props, kvx));
    EXPECT_EQ(read->Box->Name, "cold room ");
}

TEST_F(FileLimitsTest, TheLargestAcceptedProjectReadsInBoundedMemory)
{
    // Every collection at its limit at once: the largest project a file can hold.
    auto k = newProject();
    for (const Collection& c : kCollections)
        c.grow(*k, c.limit);
    const std::string bytes = kv::EncodeKvd(*k, TProjectProperties());
    k.reset();
    const std::size_t before = heapInUse();
    kv::TKvdContent content = kv::DecodeKvd(bytes, *context, "t");
    const std::size_t held = heapInUse() - before;
    EXPECT_EQ(content.Project->Box->Structures.size(), kv::kMaxStructures);
    // Far below the 1 GB a read may take; about 1 KB per structure.
    EXPECT_LT(held, std::size_t(256) << 20) << held;
}

} // namespace
