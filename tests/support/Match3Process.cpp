/*
 * Runs the binary through a shell, collecting its standard output from a pipe and its standard
 * error from a temporary file that is deleted afterwards.
 */
#include "support/Match3Process.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

BinaryRun Match3(const std::string& args) {
    namespace fs = std::filesystem;
    static int serial = 0;
    // The process id separates parallel test processes, the counter repeated calls in one.
    const fs::path errFile = fs::temp_directory_path() / ("m3-binary-" + std::to_string(::getpid()) + "-" +
                                                         std::to_string(++serial) + ".err");
    const std::string cmd = "\"" + std::string(MATCH3_BINARY) + "\" " + args + " 2>\"" + errFile.string() + "\"";
    BinaryRun r;
    FILE* pipe = ::popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    size_t n = 0;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) r.out.append(buf.data(), n);
    // pclose waits for the shell to end, so the error file is read complete.
    const int status = ::pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    std::stringstream text;
    text << in.rdbuf();
    r.err = text.str();
    fs::remove(errFile);
    return r;
}

} // namespace testsupport
