// What every subcommand shares: the rule for numbers on the command line, the
// exit statuses, the output check and text that is not UTF-8.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli_run.h"

#include <filesystem>
#include <string>

namespace {

using tavrels::clitest::CliRun;
using tavrels::clitest::runCli;
using tavrels::clitest::sample;
using tavrels::clitest::shellQuoted;

namespace fs = std::filesystem;

// Path to the sample hull shared by every case, computed once at static initialisation.
const std::string kBox = sample("box_barge.txt");

TEST(CliNumbers, EveryNumericOptionRefusesWhatIsNotAFiniteDecimal) {
    struct Case {
        std::string args;
        const char* option;
    };
    const Case cases[] = {
        {"apply " + kBox + " --draft nan", "--draft"},
        {"apply " + kBox + " --draft ''", "--draft"},
        {"apply " + kBox + " --draft inf", "--draft"},
        {"apply " + kBox + " --draft -inf", "--draft"},
        {"apply " + kBox + " --draft 0x10", "--draft"},
        {"apply " + kBox + " --draft +5", "--draft"},
        {"apply " + kBox + " --draft 1,5", "--draft"},
        {"apply " + kBox + " --draft 1e", "--draft"},
        {"apply " + kBox + " --mass 1e400", "--mass"},
        {"apply " + kBox + " --draft 4 --rho ' 1'", "--rho"},
        {"apply " + kBox + " --draft 4 --trim-fixed .", "--trim-fixed"},
        {"apply " + kBox + " --draft 4 --cg 50,0", "--cg"},
        {"apply " + kBox + " --draft 4 --cg 50,nan,6", "--cg"},
        {"apply " + kBox + " --draft 4 --cg 50,,6", "--cg"},
        {"apply " + kBox + " --draft 4 --pp 0,+100", "--pp"},
        {"hydro " + kBox + " --waterline 4 --heel nan", "--heel"},
        {"hydro " + kBox + " --waterline 4 --trim 0x1p3", "--trim"},
        {"solve " + kBox + " --volume inf --trim 0", "--volume"},
        {"solve " + kBox + " --volume 8000 --free-trim --cg 50,0,six", "--cg"},
        {"gz " + kBox + " --draft 4 --cg 50,0,6 --step nan", "--step"},
        {"imo " + kBox + " --draft 4 --cg 50,0,6 --from ''", "--from"},
    };
    // The rejected inputs are nan, empty, infinities, hex, a leading plus, a decimal comma, a bare
    // exponent and 1e400, which is past the range of double. The list ends with a leading space, a
    // lone dot, a --cg with two fields or an empty field, and hex floating point. Each must exit 2
    // with nothing on stdout.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const CliRun r = runCli(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.empty());
        // rfind at 0 checks that stderr starts with the option name followed by ': '.
        EXPECT_EQ(r.err.rfind(std::string(c.option) + ": ", 0), 0u) << r.err;
    }
}

TEST(CliNumbers, DecimalFormsThatAreAccepted) {
    // A trailing dot, a leading dot with an exponent, a capital E and a signed exponent are all
    // accepted, though a leading '+' on the number is not. '-0' is accepted for the heel.
    for (const char* waterline : {"4", "4.", "4.0", ".4e1", "40E-1", "4e+0"}) {
        SCOPED_TRACE(waterline);
        const CliRun r = runCli("hydro " + kBox + " --waterline " + waterline + " --heel -0");
        ASSERT_EQ(r.status, 0) << r.err;
        // Each form must read as exactly 4.0.
        EXPECT_EQ(nlohmann::json::parse(r.out)["T0"], 4.0);
    }
}

TEST(CliExitStatus, UsageErrorsAreRefusalsAndHelpIsNot) {
    const std::string usage[] = {
        "",                                          // no subcommand
        "float " + kBox,                             // unknown subcommand
        "apply " + kBox,                             // neither --draft nor --mass
        "apply " + kBox + " --draft 4 --mass 8000",  // both
        "apply " + kBox + " --draft 4 --cg",         // option without its value
        "apply " + kBox + " --draft 4 extra",        // one word too many
        "hydro " + kBox + " --waterline 4 --bogus 1",
        "imo " + kBox + " --draft 4 --cr1 0 30",     // a criterion short of a value
    };
    // Usage errors exit 2 like refusals, with nothing on stdout and a message on stderr.
    for (const std::string& args : usage) {
        SCOPED_TRACE(args);
        const CliRun r = runCli(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.empty());
        EXPECT_FALSE(r.err.empty());
    }
    // Help, at top level and per subcommand, long or short, exits 0 and prints to stdout.
    for (const char* help : {"--help", "apply --help", "imo -h"}) {
        SCOPED_TRACE(help);
        const CliRun r = runCli(help);
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.out.find("Usage:"), std::string::npos);
    }
}

TEST(CliExitStatus, OutputThatCannotBeWrittenIsAFailure) {
    // Every write to /dev/full fails for lack of space; systems without it skip the test.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    const fs::path err = fs::temp_directory_path() / ("tavrels_full_" + std::to_string(::getpid()) + ".txt");
    for (const std::string& args : {"import " + kBox, std::string("--help")}) {
        SCOPED_TRACE(args);
        // The tool is run through the shell directly, bypassing runCli, so stdout can go to
        // /dev/full and stderr to a file.
        const std::string cmd =
            shellQuoted(TAVRELS_CLI_PATH) + " " + args + " >/dev/full 2>" + shellQuoted(err.string());
        const int raw = std::system(cmd.c_str());
        // WEXITSTATUS has meaning only after a normal exit.
        ASSERT_TRUE(WIFEXITED(raw));
        // The status is 1, distinct from the 2 of refusals, even for --help, which otherwise exits
        // 0.
        EXPECT_EQ(WEXITSTATUS(raw), 1);
        // The whole of stderr is exactly that one line.
        EXPECT_EQ(tavrels::clitest::slurp(err), "tavrels-cli: the output could not be written\n");
    }
    fs::remove(err);
}

TEST(CliText, PathsThatAreNotUtf8AreWrittenWithTheReplacementCharacter) {
    // A Latin-1 "ç" in a folder and in a file name.
    const fs::path dir = fs::temp_directory_path() / ("tavrels_latin1_" + std::to_string(::getpid()) + "_\xe7");
    fs::create_directories(dir);
    // Two more Latin-1 bytes in the file name, neither valid UTF-8.
    const fs::path file = dir / "barca\xe7\xe3o.txt";
    fs::copy_file(std::string(TAVRELS_SAMPLES_DIR) + "/box_barge.txt", file, fs::copy_options::overwrite_existing);
    // Each invalid byte becomes U+FFFD, EF BF BD in UTF-8, so the file name's two bytes turn into
    // two replacement characters.
    const std::string want = (fs::temp_directory_path() / ("tavrels_latin1_" + std::to_string(::getpid()) +
                                                           "_\xef\xbf\xbd") / "barca\xef\xbf\xbd\xef\xbf\xbdo.txt")
                                 .string();
    for (const std::string& args : {"import " + shellQuoted(file.string()),
                                    "gz " + shellQuoted(file.string()) + " --draft 4 --cg 50,0,6 --to 10",
                                    "imo " + shellQuoted(file.string()) + " --draft 4 --cg 50,0,6 --to 60"}) {
        SCOPED_TRACE(args);
        const CliRun r = runCli(args);
        ASSERT_EQ(r.status, 0) << r.err;
        // Each subcommand reports the path in its JSON filename field.
        EXPECT_EQ(nlohmann::json::parse(r.out)["filename"], want);
    }
    // A refusal names the file as its bytes are: stderr is not JSON.
    const CliRun missing = runCli("import " + shellQuoted((dir / "n\xe3o.txt").string()));
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("n\xe3o.txt"), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
