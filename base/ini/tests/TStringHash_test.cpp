#include "base/ini/THashedStringList.h"
#include "base/ini/TStringHash.h"

#include <gtest/gtest.h>

namespace {

TEST(TStringHash, HashValues)
{
    // Reference values of h = rotl2(h) ^ c over the bytes; the 26-letter key wraps bits round.
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"", 0u}, {"A", 65u}, {"AB", 326u}, {"REGIONS", 287963u}, {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 1821726023u},
    };
    for (const auto& [key, hash] : cases) {
        SCOPED_TRACE(key);
        EXPECT_EQ(TStringHash::HashOf(key), hash);
    }
}

TEST(TStringHash, LastAddedAnswers)
{
    TStringHash hash;
    EXPECT_EQ(hash.ValueOf("x"), -1);
    hash.Add("key", 1);
    hash.Add("other", 2);
    hash.Add("key", 3);
    EXPECT_EQ(hash.ValueOf("key"), 3);
    EXPECT_EQ(hash.ValueOf("KEY"), -1); // exact comparison
    hash.Remove("key");
    EXPECT_EQ(hash.ValueOf("key"), 1);
    EXPECT_TRUE(hash.Modify("other", 7));
    EXPECT_EQ(hash.ValueOf("other"), 7);
    EXPECT_FALSE(hash.Modify("none", 7));
    // Keys of one bucket ("AE" hashes to 321 = 65 + 256) and of one full hash are told apart.
    hash.Add("A", 10);
    hash.Add("AE", 11);
    hash.Add("\x10\x01", 12);
    EXPECT_EQ(TStringHash::HashOf("\x10\x01"), TStringHash::HashOf("A"));
    EXPECT_EQ(hash.ValueOf("A"), 10);
    EXPECT_EQ(hash.ValueOf("AE"), 11);
    EXPECT_EQ(hash.ValueOf("\x10\x01"), 12);
    hash.Clear();
    EXPECT_EQ(hash.ValueOf("other"), -1);
}

TEST(THashedStringList, IndexesFollowChanges)
{
    THashedStringList list({"Alpha=1", "beta", "ALPHA=2", "Gamma=3"});
    EXPECT_EQ(list.IndexOfName("alpha"), 2); // last duplicate answers
    EXPECT_EQ(list.IndexOf("BETA"), 1);
    EXPECT_EQ(list.IndexOfName("beta"), -1); // no "=": not a name
    EXPECT_EQ(list.Names(1), "");
    EXPECT_EQ(list.ValueFromIndex(3), "3");

    list.Delete(0);
    EXPECT_EQ(list.IndexOfName("gamma"), 2);
    EXPECT_EQ(list.Add("alpha=9"), 3);
    EXPECT_EQ(list.IndexOfName("ALPHA"), 3);
    list.Insert(0, "delta=4");
    EXPECT_EQ(list.IndexOfName("Delta"), 0);
    EXPECT_EQ(list.IndexOfName("alpha"), 4);
    list.Put(4, "omega=5");
    EXPECT_EQ(list.IndexOfName("alpha"), 2);

    list.SetCaseSensitive(true);
    EXPECT_EQ(list.IndexOfName("alpha"), -1);
    EXPECT_EQ(list.IndexOfName("ALPHA"), 2);
}

TEST(THashedStringList, IgnoresCaseOfAccentedLetters)
{
    THashedStringList list({"K\xC3\xA4ltemittel=R404A"});
    EXPECT_EQ(list.IndexOfName("K\xC3\x84LTEMITTEL"), 0);
}

} // namespace
