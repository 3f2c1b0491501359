#include "files/TProjectProperties.h"

#include <gtest/gtest.h>

namespace {

TEST(ProjectProperties, ResetTakesDefaultsAndToday)
{
    TProjectProperties p{"Old", "7", "text", "someone", "firm", 12};
    kv::ResetProperties(p, {"Store", "P-1", "ignored", "A. Engineer", "Cold Ltd", 99}, 46369);
    EXPECT_EQ(p, (TProjectProperties{"Store", "P-1", "", "A. Engineer", "Cold Ltd", 46369}));
}

TEST(ProjectProperties, DescriptionLineEnds)
{
    EXPECT_EQ(kv::DescriptionToCrLf("one\ntwo"), "one\r\ntwo\r\n");
    EXPECT_EQ(kv::DescriptionToCrLf(""), "");
    EXPECT_EQ(kv::DescriptionFromCrLf("one\r\ntwo\r\n"), "one\ntwo");
    EXPECT_EQ(kv::DescriptionFromCrLf("one\rtwo\nthree"), "one\ntwo\nthree");
    EXPECT_EQ(kv::DescriptionFromCrLf(kv::DescriptionToCrLf("a\n\nb")), "a\n\nb");
}

} // namespace
