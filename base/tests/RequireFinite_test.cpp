#include "base/KvError.h"
#include "base/RequireFinite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(RequireFinite, PassesFiniteValuesAndNamesTheOthers)
{
    using L = std::numeric_limits<double>;
    for (double finite : {0.0, -0.0, 101.325, -40.0, L::max(), L::lowest(), L::denorm_min()}) {
        SCOPED_TRACE(finite);
        EXPECT_EQ(kv::RequireFinite(finite, "Duty"), finite);
    }
    for (double bad : {L::infinity(), -L::infinity(), L::quiet_NaN()}) {
        SCOPED_TRACE(bad);
        try {
            kv::RequireFinite(bad, "Plant duty");
            ADD_FAILURE() << "passed";
        } catch (const kv::ELimitError& e) {
            EXPECT_STREQ(e.what(), "Plant duty is not a finite number and cannot be written");
        }
    }
}

} // namespace
