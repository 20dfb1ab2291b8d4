// --format csv on every subcommand: one table, header row, RFC 4180.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_run.h"

namespace {

using tavrels::clitest::CliRun;
using tavrels::clitest::runCli;
using tavrels::clitest::sample;
using tavrels::clitest::shellQuoted;

using Records = std::vector<std::vector<std::string>>;

// An RFC 4180 reader: records end with CR LF, quoted fields may hold commas,
// doubled quotes and line breaks. Fails the test on anything else.
Records readCsv(const std::string& text) {
    Records out;
    std::vector<std::string> rec;
    std::string field;
    bool quoted = false, wasQuoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"' && field.empty() && !wasQuoted) {
            quoted = wasQuoted = true;
        } else if (c == ',') {
            rec.push_back(field);
            field.clear();
            wasQuoted = false;
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            rec.push_back(field);
            out.push_back(rec);
            rec.clear();
            field.clear();
            wasQuoted = false;
            ++i;
        } else {
            EXPECT_FALSE(c == '\n' || c == '\r' || c == '"') << "stray character at " << i;
            field += c;
        }
    }
    EXPECT_TRUE(field.empty() && rec.empty() && !quoted) << "the last record is not ended by CR LF";
    return out;
}

Records csvOf(const std::string& args) {
    const CliRun r = runCli(args + " --format csv");
    EXPECT_EQ(r.status, 0) << args << ": " << r.err;
    const Records recs = readCsv(r.out);
    EXPECT_FALSE(recs.empty()) << args;
    for (const auto& rec : recs) EXPECT_EQ(rec.size(), recs.front().size()) << args;
    return recs;
}

TEST(CliCsv, EverySubcommandPrintsOneTable) {
    const std::string box = sample("box_barge.txt");
    struct Case {
        std::string args;
        std::vector<std::string> headStart;  // the first columns
        std::size_t rows;                     // records after the header
    };
    const std::vector<Case> cases = {
        {"import " + box, {"xbal", "qz", "perTot", "points_per_station"}, 11},
        {"hydro " + box + " --waterline 4", {"filename", "T0", "trim", "heel", "DeslocCalc"}, 1},
        {"solve " + box + " --volume 8000 --trim 0", {"filename", "mode", "T0", "heel", "correcao[0]", "correcao[1]"}, 1},
        {"apply " + box + " --draft 4 --cg 50,0,6", {"Loa", "Boca", "Pontal", "Dens. Água"}, 1},
        {"gz " + box + " --draft 4 --cg 50,0,6 --to 20", {"Ângulo [º]", "GZ", "Desloc. [Vol]"}, 5},
        {"imo " + box + " --draft 4 --cg 50,0,6 --to 60", {"criterion", "de", "ate", "area", "limit", "pass"}, 6},
        {"curves " + box + " --drafts 2,8,3", {"Calado", "Desloc. [Vol]", "Desloc. [Massa]", "LCB"}, 3},
        {"kn " + box + " --volumes 8000,9000 --angles 0,12.5", {"Desloc. [Vol]", "Desloc. [Massa]", "LCG", "KN(0)", "KN(12.5)"}, 2},
        {"maxkg " + box + " --volumes 8000 --to 60", {"Desloc. [Vol]", "Desloc. [Massa]", "LCG", "KG máx.", "Critério limitante"}, 1},
        {"grid " + box + " --drafts 2,6,2 --trims -1,1,1 --cg 50,0,3 --mass 8200",
         {"trimarmazena", "caladoarmazena", "LCBarmazena", "DeslArmazena"}, 9},
    };
    for (const auto& c : cases) {
        const Records recs = csvOf(c.args);
        if (recs.empty()) continue;
        ASSERT_GE(recs[0].size(), c.headStart.size()) << c.args;
        EXPECT_EQ(std::vector<std::string>(recs[0].begin(), recs[0].begin() + long(c.headStart.size())), c.headStart)
            << c.args;
        EXPECT_EQ(recs.size() - 1, c.rows) << c.args;
    }
}

TEST(CliCsv, SameValuesAsTheJson) {
    const std::string args = "curves " + sample("wigley.txt") + " --drafts 1,6,2.5";
    const CliRun j = runCli(args);
    ASSERT_EQ(j.status, 0) << j.err;
    const auto json = nlohmann::ordered_json::parse(j.out);
    const Records recs = csvOf(args);
    ASSERT_EQ(recs.size(), json["rows"].size() + 1);
    for (std::size_t r = 0; r < json["rows"].size(); ++r) {
        std::size_t c = 0;
        for (const auto& [key, value] : json["rows"][r].items()) {
            EXPECT_EQ(recs[0][c], key);
            if (value.is_null())
                EXPECT_EQ(recs[r + 1][c], "") << key;
            else
                EXPECT_EQ(std::stod(recs[r + 1][c]), value.get<double>()) << key;  // exact round trip
            ++c;
        }
    }
    // null in JSON is an empty field: a draft below the keel has no centres.
    const Records dry = csvOf("curves " + sample("box_barge.txt") + " --drafts -1,-1,1");
    EXPECT_EQ(dry[1][3], "");  // LCB
}

TEST(CliCsv, QuotesAFileNameWithACommaAndQuotes) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / (std::string("tavrels_csv_") += std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path odd = dir / "barca, \"velha\".txt";
    fs::copy_file(std::string(TAVRELS_SAMPLES_DIR) + "/box_barge.txt", odd, fs::copy_options::overwrite_existing);
    const CliRun r = runCli("hydro " + shellQuoted(odd.string()) + " --waterline 4 --format csv");
    ASSERT_EQ(r.status, 0) << r.err;
    std::string quoted(1, '"');
    quoted += dir.string();
    quoted += "/barca, \"\"velha\"\".txt\"";
    EXPECT_NE(r.out.find(quoted), std::string::npos) << r.out;
    const Records recs = readCsv(r.out);
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(recs[1][0], odd.string());
    fs::remove_all(dir);
}

TEST(CliCsv, UnknownFormatIsAUsageError) {
    const CliRun r = runCli("curves " + sample("box_barge.txt") + " --drafts 2,8,3 --format xml");
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find("--format"), std::string::npos) << r.err;
    // A refusal stays a refusal in CSV: nothing on stdout.
    const CliRun refused = runCli("curves " + sample("box_barge.txt") + " --drafts 2,8,0 --format csv");
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(refused.out.empty());
}

}  // namespace
