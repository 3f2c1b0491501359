// Grid field descriptors: the value of a cell text.
#include "controls/TField.h"

#include <gtest/gtest.h>

namespace {

TEST(TNumField, ValueOfAnIntegerFieldStaysInTheIntegerRange)
{
    const struct
    {
        const char* format;
        const char* text;
        QVariant value;
    } cases[] = {
        {"%d", "12.5", QVariant(qlonglong(12))}, // half to even
        {"%d", "-9e18", QVariant(qlonglong(-9000000000000000000))},
        {"%d", "9.3e18", QVariant(QStringLiteral("9.3e18"))}, // beyond 2^63: no integer
        {"%d", "-1e300", QVariant(QStringLiteral("-1e300"))},
        {"%d", "abc", QVariant(QStringLiteral("abc"))},
        {"%0.1f", "9.3e18", QVariant(9.3e18)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TNumField field;
        field.Format = QString::fromLatin1(c.format);
        EXPECT_EQ(field.ValueOf(QString::fromLatin1(c.text)), c.value);
    }
}

} // namespace
