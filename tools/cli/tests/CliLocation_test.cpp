// Runs the built kelvista-cli's location commands on the shipped world locations.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct CliResult
{
    int code = -1;
    std::string out;
    std::string err;
};

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string quoted(const std::string& s)
{
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::size_t count(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

class CliLocationTest : public ::testing::Test
{
protected:
    CliLocationTest()
    {
        folder =
            fs::temp_directory_path() / ("kv_cli_location_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
    }
    ~CliLocationTest() override
    {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    /// Runs the program on the data folder `data` (the shipped files by default).
    CliResult run(const std::string& args, const std::string& data = KV_BUILD_DATA_DIR)
    {
        const fs::path out = folder / "stdout.txt";
        const fs::path err = folder / "stderr.txt";
        const std::string command = "KELVISTA_DATA_DIR=" + quoted(data) + " " + quoted(KV_CLI_PATH) + " " +
                                    args + " >" + quoted(out.string()) + " 2>" + quoted(err.string());
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readAll(out), readAll(err)};
    }

    fs::path folder;
};

TEST_F(CliLocationTest, FindByName)
{
    CliResult r = run("location find BERLIN");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(count(r.out, "\n"), 4u) << r.out;
    EXPECT_NE(r.out.find("Berlin-Tempelhof, Germany (Europe): 52.47N 13.40E, 49 m, cooling 31.0/19.1 \xC2\xB0"
                         "C, "
                         "heating -11.8 \xC2\xB0"
                         "C"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("wind n/a"), std::string::npos);

    r = run("location find tempelhof --json");
    ASSERT_EQ(r.code, 0) << r.err;
    for (const char* part :
         {"\"Name\": \"Berlin-Tempelhof\"", "\"Database\": \"Europe\"", "\"Region\": \"Germany\"",
          "\"LocationText\": \"Berlin-Tempelhof, Germany\"", "\"Latitude\": 52.47", "\"Longitude\": 13.4",
          "\"Altitude\": 49", "\"CoolingDryBulb\": 31,", "\"WindSpeed\": null", "\"DailyRange\": 10.3"})
        EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;

    r = run("location find 'no such place'");
    EXPECT_EQ(r.code, 1);
}

TEST_F(CliLocationTest, FindNearACity)
{
    CliResult r = run("location find --near 'Cape Town' --count 2");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("Stations nearest to Cape Town (ZA) 33.93S 18.42E"), std::string::npos) << r.out;
    EXPECT_EQ(count(r.out, " km  "), 2u) << r.out;
    // 0.044 degrees of latitude and 0.177 of longitude at 34 S: about 17.0 km.
    EXPECT_NE(r.out.find("17.0 km  Cape Town Airport, South Africa (Africa): 33.97S 18.60E"),
              std::string::npos)
        << r.out;

    r = run("location find --near 'Paris, US' --json --count 1");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("\"Country\": \"US\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"DistanceKm\": "), std::string::npos) << r.out;
    EXPECT_EQ(count(r.out, "\"CoolingWetBulb\""), 1u);

    EXPECT_EQ(run("location find --near Xyzzyville").code, 1);
}

TEST_F(CliLocationTest, ShowAPlace)
{
    // Three places of the same name in three countries: each is shown.
    CliResult r = run("location show 'South America' concepcion");
    ASSERT_EQ(r.code, 0) << r.err;
    for (const char* part : {"Concepcion, Bolivia", "Concepcion, Chile", "Concepcion, Paraguay"})
        EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
    EXPECT_EQ(count(r.out, "Wind Speed   n/a\n"), 3u) << r.out;

    // A name of 31 characters, whole; the record numbers count from 1.
    r = run("location show +All 'Nairobi - Jomo Kenyatta Airport' --json");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("\"Name\": \"Nairobi - Jomo Kenyatta Airport\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"Database\": \"Africa\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"Region\": \"Kenya\""), std::string::npos) << r.out;

    r = run("location show Europe Berlin-Tegel");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("Location     Berlin-Tegel, Germany\nDatabase     Europe, record "),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("Latitude     52.56N\nLongitude    13.31E\nTimeZone     1E\nAltitude     37 m\n"),
              std::string::npos)
        << r.out;

    EXPECT_EQ(run("location show Europe Atlantis").code, 1);
}

TEST_F(CliLocationTest, MissingAndDamagedFiles)
{
    CliResult r = run("location show Atlantis X");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("The Atlantis Database has not been installed...\nPlease install"),
              std::string::npos)
        << r.err;

    // A cut "+All" file: its whole records are read and the rest is said; --strict refuses it.
    const std::string whole = readAll(fs::path(KV_BUILD_DATA_DIR) / "+All.wdb");
    std::ofstream(folder / "+All.wdb", std::ios::binary) << whole.substr(0, 84 * 10 + 20);
    fs::copy_file(fs::path(KV_BUILD_DATA_DIR) / "Regions.idx", folder / "Regions.idx");
    r = run("location find a", folder.string());
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("20 bytes after the last whole record ignored"), std::string::npos) << r.err;
    EXPECT_LE(count(r.out, "\n"), 10u);
    EXPECT_EQ(run("--strict location find a", folder.string()).code, 2);

    // No city list: said, exit 2.
    r = run("location find --near Paris", folder.string());
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("Cities.tsv cannot be read"), std::string::npos) << r.err;
}

TEST_F(CliLocationTest, Usage)
{
    for (const char* args :
         {"location", "location find", "location find a b", "location show Europe", "location find --near",
          "location find --near Paris --count 0", "location find --near Paris --count x", "location list",
          "location find a --bogus"}) {
        SCOPED_TRACE(args);
        const CliResult r = run(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find("usage: kelvista-cli location"), std::string::npos) << r.err;
    }
    EXPECT_NE(run("--help").out.find("location find TEXT"), std::string::npos);
}

} // namespace
