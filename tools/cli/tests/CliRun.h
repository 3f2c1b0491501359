#pragma once
// Runs kelvista-cli as a program for the command-line tests: its standard output,
// standard error and exit code.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace kv::test {

struct CliRun
{
    int exitCode = -1;
    std::string out;
    std::string err;
};

/// Runs `command` (a shell command line that starts kelvista-cli) with its standard
/// error sent to a file of its own: ctest runs the tests in parallel, so one error file
/// per process and run.
inline CliRun RunCliCommand(const std::string& command)
{
    static int runs = 0;
    const auto errFile = std::filesystem::temp_directory_path() /
                         ("kv_cli_" + std::to_string(::getpid()) + "_" + std::to_string(runs++) + ".err");
    CliRun run;
    FILE* pipe = popen((command + " 2>'" + errFile.string() + "'").c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    std::ostringstream text;
    text << err.rdbuf();
    run.err = text.str();
    std::filesystem::remove(errFile);
    return run;
}

} // namespace kv::test
