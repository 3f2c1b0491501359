// Reading the rating catalogue: what is skipped, what is read, and the bad lines
// named with their line number.
#include "PlantCatalogue.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

// Tests the catalogue reader on in-memory text named "cat.csv", so every expected message begins
// "Line N of cat.csv: ". read wraps the text in a stream for ReadPlantCatalogue, and the file
// reader is exercised only with a missing path.
std::vector<TRatingPoint> read(const std::string& text)
{
    std::istringstream in(text);
    return kv::ReadPlantCatalogue(in, "cat.csv");
}

} // namespace

TEST(PlantCatalogue, ReadsPointsSkippingHeaderCommentsAndBlankLines)
{
    const auto points = read("\xEF\xBB\xBFRange, Refrigerant, Model, te, tc, kW\r\n"
                             "# a comment\r\n"
                             "\r\n"
                             " Alpha , R404A , A 10 , -10.5 , 45 , 12.25 \r\n"
                             "Alpha,R404A,A 10,-10.5,50,1e1\n");
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].Range, "Alpha");
    EXPECT_EQ(points[0].Refrigerant, "R404A");
    EXPECT_EQ(points[0].Model, "A 10");
    EXPECT_DOUBLE_EQ(points[0].Te, -10.5);
    EXPECT_DOUBLE_EQ(points[0].Tc, 45);
    EXPECT_DOUBLE_EQ(points[0].Capacity, 12.25);
    EXPECT_EQ(points[0].Line, 4);
    EXPECT_EQ(points[1].Line, 5);
    EXPECT_DOUBLE_EQ(points[1].Capacity, 10);
}

TEST(PlantCatalogue, BadLinesAreNamedWithTheirNumber)
{
    const std::string good = "Alpha,R404A,A-10,-10,45,12\n";
    const struct
    {
        std::string line;
        std::string message;
    } cases[] = {
        {"Alpha,R404A,A-10,-10,45", "Line 2 of cat.csv: 6 fields expected"},
        {"Alpha,R404A,A-10,-10,5,45,12",
         "Line 2 of cat.csv: 6 fields expected"}, // a comma as decimal separator
        {"Alpha,R404A,A-10,-10,45,twelve", "Line 2 of cat.csv: capacity \"twelve\" is not a number"},
        {"Alpha,R404A,A-10,,45,12", "Line 2 of cat.csv: evaporating temperature \"\" is not a number"},
        {"Alpha,R404A,A-10,-10,45x,12", "Line 2 of cat.csv: condensing temperature \"45x\" is not a number"},
        {"Alpha,R404A,A-10,-10,nan,12", "Line 2 of cat.csv: condensing temperature \"nan\" is not a number"},
        {"Alpha,R404A,,-10,45,12", "Line 2 of cat.csv: range, refrigerant and model must not be empty"},
        {"Alpha,R404A,A-10,45,-10,12", "Line 2 of cat.csv: evaporating temperature not below condensing"},
        {"Alpha,R404A,A-10,-300,45,12", "Line 2 of cat.csv: temperature outside -273.15 to 500"},
        {"Alpha,R404A,A-10,-10,50,0", "Line 2 of cat.csv: capacity must be above 0 kW"},
        {"Alpha,R404A,A-10,-10,45,13",
         "Line 2 of cat.csv: model A-10 already rated at these temperatures on line 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        try {
            // The trailing newline keeps the case line complete. An error must be thrown, else
            // ADD_FAILURE records one.
            read(good + c.line + "\n");
            ADD_FAILURE() << "no error";
        } catch (const EPlantCatalogue& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

// The second line fails because its field "te" is not a number.
TEST(PlantCatalogue, HeaderIsOnlyTheFirstLine)
{
    // A later line starting with "range" is a bad rating line, not a second header.
    EXPECT_THROW(read("Alpha,R404A,A-10,-10,45,12\nrange,refrigerant,model,te,tc,kW\n"), EPlantCatalogue);
}

TEST(PlantCatalogue, MissingFileIsSaid)
{
    try {
        kv::ReadPlantCatalogueFile("/nonexistent/cat.csv");
        ADD_FAILURE() << "no error";
    } catch (const EPlantCatalogue& e) {
        // The message carries the path exactly as given, with no line prefix.
        EXPECT_STREQ(e.what(), "Cannot open the plant catalogue /nonexistent/cat.csv");
    }
}
