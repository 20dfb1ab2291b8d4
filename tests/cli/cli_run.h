#pragma once
// Runs the built tavrels-cli as a user's script would, capturing its exit
// status, stdout and stderr.
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tavrels::clitest {

struct CliRun {
    int status = -1;
    std::string out, err;
};

inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Single-quoted for the shell.
inline std::string shellQuoted(const std::string& text) {
    std::string q = "'";
    for (char c : text) {
        if (c == '\'')
            q += "'\\''";
        else
            q += c;
    }
    return q + "'";
}

inline std::string sample(const std::string& name) {
    return shellQuoted(std::string(TAVRELS_SAMPLES_DIR) + "/" + name);
}

// `args` is appended to the tool's path as shell words.
inline CliRun runCli(const std::string& args) {
    namespace fs = std::filesystem;
    static std::atomic<int> counter{0};
    const fs::path dir = fs::temp_directory_path() /
                         ("tavrels_cli_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    fs::create_directories(dir);
    const fs::path out = dir / "out.txt", err = dir / "err.txt";
    const std::string cmd = shellQuoted(TAVRELS_CLI_PATH) + " " + args + " >" + shellQuoted(out.string()) + " 2>" +
                            shellQuoted(err.string());
    const int raw = std::system(cmd.c_str());
    CliRun r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = slurp(out);
    r.err = slurp(err);
    fs::remove_all(dir);
    return r;
}

}  // namespace tavrels::clitest
