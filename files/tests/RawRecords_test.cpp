#include "files/KvdReader.h"
#include "files/RawRecords.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>

namespace {

double doubleAt(const std::string& r, std::size_t offset)
{
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | static_cast<unsigned char>(r[offset + i]);
    return std::bit_cast<double>(bits);
}

bool zeros(const std::string& r, std::size_t from, std::size_t to)
{
    for (std::size_t i = from; i < to; ++i)
        if (r[i] != 0) return false;
    return true;
}

TEST(RawRecords, ProductLayout)
{
    const TProductLoad p{"Fruit", "Apples 5\xC2\xB0", 18.5, 2000, -7, 350, -1.5, 85.33, 0.67, 3};
    const std::string r = kv::EncodeProductRecord(p);
    ASSERT_EQ(r.size(), 576u);
    EXPECT_EQ(r.substr(0, 6), "\x05"
                              "Fruit");
    EXPECT_TRUE(zeros(r, 6, 256));
    EXPECT_EQ(r.substr(256, 10), "\x09"
                                 "Apples 5\xB0"); // Windows-1252 degree sign
    EXPECT_EQ(doubleAt(r, 512), 18.5);
    EXPECT_EQ(doubleAt(r, 520), 2000);
    EXPECT_EQ(r.substr(528, 4), "\xF9\xFF\xFF\xFF");
    EXPECT_TRUE(zeros(r, 532, 536));
    EXPECT_EQ(doubleAt(r, 536), 350);
    EXPECT_EQ(doubleAt(r, 544), -1.5);
    EXPECT_EQ(doubleAt(r, 552), 85.33);
    EXPECT_EQ(doubleAt(r, 560), 0.67);
    EXPECT_EQ(r[568], 3);
    EXPECT_TRUE(zeros(r, 569, 576));

    const TProductLoad back = kv::DecodeProductRecord(r);
    EXPECT_EQ(back.Name, p.Name);
    EXPECT_EQ(back.StoredMass, -7);
    EXPECT_EQ(back.Category, 3);
}

TEST(RawRecords, EquipmentLayout)
{
    const std::string r = kv::EncodeEquipRecord({"Charger", 1200.5, 6});
    ASSERT_EQ(r.size(), 272u);
    EXPECT_EQ(r.substr(0, 8), "\x07"
                              "Charger");
    EXPECT_EQ(doubleAt(r, 256), 1200.5);
    EXPECT_EQ(r.substr(264, 4), std::string("\x06\0\0\0", 4));
    EXPECT_TRUE(zeros(r, 268, 272));
    const TEquipItem back = kv::DecodeEquipRecord(r);
    EXPECT_EQ(back.Caption, "Charger");
    EXPECT_EQ(back.Power, 1200.5);
    EXPECT_EQ(back.Usage, 6);
}

TEST(RawRecords, EmptyFirstTextNeverStartsWithZero)
{
    const std::string product = kv::EncodeProductRecord({"", "", 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(product.substr(0, 2), "\x01 ");
    EXPECT_EQ(product[256], 0); // the name is not first: it may stay empty
    EXPECT_EQ(kv::DecodeProductRecord(product).Group, "");
    const std::string item = kv::EncodeEquipRecord({"", 100, 2});
    EXPECT_EQ(item.substr(0, 2), "\x01 ");
    EXPECT_EQ(kv::DecodeEquipRecord(item).Caption, "");
}

TEST(RawRecords, LongTextsAreCutAndBadNumbersRefused)
{
    const std::string r = kv::EncodeEquipRecord({std::string(300, 'x'), 1, 1});
    EXPECT_EQ(static_cast<unsigned char>(r[0]), 255);
    EXPECT_EQ(kv::DecodeEquipRecord(r).Caption, std::string(255, 'x'));
    std::string nan = r;
    std::memset(nan.data() + 256, 0xFF, 8);
    EXPECT_THROW(kv::DecodeEquipRecord(nan), kv::EReadError);
    EXPECT_THROW(kv::DecodeEquipRecord(r.substr(1)), kv::EReadError);
}

} // namespace
