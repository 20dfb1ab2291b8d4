// `report`: the PDF read back with poppler's tools (text, pages, fonts), the
// IMO report of `imo` found line by line, refusals that write nothing.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "cli_run.h"

namespace {

namespace fs = std::filesystem;
using tavrels::clitest::CliRun;
using tavrels::clitest::runCli;
using tavrels::clitest::sample;
using tavrels::clitest::shellQuoted;
using tavrels::clitest::slurp;

// The folder lives for one test. The destructor removes it, even when an ASSERT returns early.
struct TempDir {
    fs::path path = fs::temp_directory_path() / ("tavrels_report_" + std::to_string(::getpid()));
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
};

// The output of a poppler tool run on `pdf`.
std::string tool(const std::string& cmd, const fs::path& pdf) {
    const fs::path out = pdf.string() + ".out";
    // The tool writes to stdout ("-"), which is redirected to a file beside the PDF. Its stderr is
    // discarded.
    const std::string line = cmd + " " + shellQuoted(pdf.string()) + " - >" + shellQuoted(out.string()) + " 2>/dev/null";
    EXPECT_EQ(std::system(line.c_str()), 0) << line;
    std::string text = slurp(out);
    fs::remove(out);
    return text;
}

// Only spaces are stripped. A line of spaces alone gives an empty string.
std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    const auto e = s.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// These are the shared condition and sweep, so the report and the imo run below describe the same
// case.
const std::string kBarge = "--draft 5 --cg 50,0,5 --to 60";

TEST(CliReport, BoxBargeTextPagesAndFonts) {
    TempDir dir;
    const fs::path pdf = dir.path / "Relatório - box.pdf";
    const CliRun r = runCli("report " + sample("box_barge.txt") + " " + kBarge +
                            " --curves 0,10,1 --kn 5125,10250 --maxkg 10250 --out " + shellQuoted(pdf.string()));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // ordered_json keeps the keys in the order the tool printed them.
    const auto j = nlohmann::ordered_json::parse(r.out);
    const int pages = j["pages"].get<int>();
    EXPECT_GE(pages, 3);
    EXPECT_EQ(j["sections"].back(), "KG Máximo");

    // pdfinfo's page count is the one the tool printed.
    const fs::path info = dir.path / "info.txt";
    ASSERT_EQ(std::system(("pdfinfo " + shellQuoted(pdf.string()) + " >" + shellQuoted(info.string())).c_str()), 0);
    const std::string infoText = slurp(info);
    const std::size_t at = infoText.find("Pages:");
    ASSERT_NE(at, std::string::npos) << infoText;
    // stoi skips the spaces after "Pages:" and stops at the end of the number.
    EXPECT_EQ(std::stoi(infoText.substr(at + 6)), pages) << infoText;
    EXPECT_NE(infoText.find("(A4)"), std::string::npos) << infoText;

    // Every font is embedded: pdffonts' "emb" column reads "yes" on each font line.
    const fs::path fonts = dir.path / "fonts.txt";
    ASSERT_EQ(std::system(("pdffonts " + shellQuoted(pdf.string()) + " >" + shellQuoted(fonts.string())).c_str()), 0);
    std::ifstream fl(fonts);
    std::string line;
    int fontLines = 0;
    // The first two lines, the header and its rule, are skipped. Every remaining line must have "
    // yes " in it.
    for (int n = 0; std::getline(fl, line); ++n) {
        if (n < 2) continue;  // the header and its rule
        ++fontLines;
        EXPECT_NE(line.find(" yes "), std::string::npos) << line;
    }
    EXPECT_GT(fontLines, 0);

    const std::string text = tool("pdftotext -layout", pdf);
    for (const char* expected : {"Tavrel\"s - Quilvara em Monocascos - NORVE", "box_barge.txt", "Dimensões Principais",
                                 "Condição de Carregamento", "Calado Sem Trim", "Dados Hidrostáticos", "10000,0000",
                                 "10250,0000", "6,6667", "4,1667", "Análise de Estabilidade", "Critérios da IMO",
                                 "Curvas Hidrostáticas", "Curvas Cruzadas (KN)", "KG Máximo", "KN(90º)",
                                 "Página 1 de", "Critério limitante"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;

    // Every line of the IMO report of the same condition and sweep.
    const CliRun imo = runCli("imo " + sample("box_barge.txt") + " " + kBarge);
    ASSERT_EQ(imo.status, 0) << imo.err;
    const auto report = nlohmann::ordered_json::parse(imo.out)["report"];
    ASSERT_GT(report.size(), 10u);
    // Every nonblank IMO report line must appear in the PDF text. The lines are trimmed because
    // the PDF layout pads them differently.
    for (const auto& l : report) {
        const std::string want = trimmed(l.get<std::string>());
        EXPECT_NE(text.find(want), std::string::npos) << want;
    }
}

TEST(CliReport, WeatherCriterionFollowsTheSix) {
    TempDir dir;
    const fs::path pdf = dir.path / "vento.pdf";
    const CliRun r = runCli("report " + sample("box_barge.txt") + " " + kBarge + " --weather --out " +
                            shellQuoted(pdf.string()));
    ASSERT_EQ(r.status, 0) << r.err;
    const auto sections = nlohmann::ordered_json::parse(r.out)["sections"];
    // Exactly six sections are expected, with the weather criterion last, right after the IMO
    // criteria.
    ASSERT_EQ(sections.size(), 6u);
    EXPECT_EQ(sections[4], "Critérios da IMO");
    EXPECT_EQ(sections[5], "Critério 7 - Vento e Balanço");
    const std::string text = tool("pdftotext -layout", pdf);
    EXPECT_NE(text.find("Critério 7 - Vento e Balanço (IS 2008 2.3):"), std::string::npos);
    EXPECT_NE(text.find("lw1 = "), std::string::npos);
}

// The condition is checked against the weather criterion too: so is its
// limiting KG (the limit of `maxkg --weather`), and the verdict covers it.
TEST(CliReport, WeatherCriterionInTheVerdictAndTheLimitingKg) {
    TempDir dir;
    const fs::path pdf = dir.path / "vento.pdf";
    const std::string wind = " --weather --windage casario,200,12 --downflooding 40";
    const CliRun limit = runCli("maxkg " + sample("wigley.txt") + " --masses 2000" + wind);
    ASSERT_EQ(limit.status, 0) << limit.err;
    const auto row = nlohmann::ordered_json::parse(limit.out)["rows"][0];
    // For this hull, windage and downflooding angle, the weather criterion (7) is the one that
    // sets the limit.
    ASSERT_EQ(row["Critério limitante"], 7);
    const double kgMax = row["KG máx."].get<double>();
    EXPECT_NEAR(kgMax, 4.3504, 2e-3);

    // At KG 4.45, above that limit, the six pass and the weather criterion fails.
    const CliRun r = runCli("report " + sample("wigley.txt") + " --mass 2000 --cg 50,0,4.45" + wind +
                            " --maxkg 2000 --out " + shellQuoted(pdf.string()));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string text = tool("pdftotext -layout", pdf);
    EXPECT_NE(text.find("Condição REPROVADA nos critérios: 7."), std::string::npos) << text;
    EXPECT_EQ(text.find("Condição APROVADA"), std::string::npos);
    EXPECT_NE(text.find("KG máximo que atende aos critérios 1 a 7"), std::string::npos);
    char expected[64];
    // The limit is formatted to four places and its point swapped for a comma, to match the
    // report. Three spaces are expected before "Critério 7".
    std::snprintf(expected, sizeof expected, "%.4f   Critério 7", kgMax);
    std::string want = expected;
    want[want.find('.')] = ',';
    EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;
}

TEST(CliReport, RefusalsWriteNothingAndKeepAnExistingFile) {
    TempDir dir;
    const fs::path pdf = dir.path / "r.pdf";
    const std::string out = " --out " + shellQuoted(pdf.string());
    const std::string box = sample("box_barge.txt");
    struct Case {
        std::string args;
        std::string message;
    };
    // The case with an empty message checks only the status and stdout, since every string
    // contains "".
    const std::vector<Case> cases = {
        {"report " + box + " --draft 5", "--out"},
        {"report " + shellQuoted((dir.path / "none.txt").string()) + " --draft 5" + out, ""},
        {"report " + box + " --draft 12" + out, "Deslocamento Inválido"},
        {"report " + box + " --draft 5 --curves 1,2" + out, "--curves"},
        {"report " + box + " --draft 5 --cg 50,0,5 --curves 5,1,1" + out, "Intervalo Inválido"},
        {"report " + box + " --draft 5 --cg 50,0,5 --kn 1e9" + out, "--kn"},
        {"report " + box + " --draft 5 --maxkg x" + out, "--maxkg"},
        {"report " + box + " --draft 5 --cg 50,0,5 --step 0" + out, "Ângulos Inválidos."},
        // A sweep too short for the criteria gives no verdict: no report either.
        {"report " + box + " --draft 5 --cg 50,0,5 --to 20" + out, "Algum ângulo ou intervalo de ângulos"},
    };
    for (const Case& c : cases) {
        const CliRun r = runCli(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_TRUE(r.out.empty()) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
        // No refused case may leave a PDF behind.
        EXPECT_FALSE(fs::exists(pdf)) << c.args;
    }

    // A file that cannot be written says why and leaves the old one whole.
    std::ofstream(pdf) << "old";
    // The folder is made read-only, so the PDF cannot be replaced. It is restored right after the
    // run, so the folder can still be removed.
    fs::permissions(dir.path, fs::perms::owner_read | fs::perms::owner_exec);
    const CliRun r = runCli("report " + box + " " + kBarge + out);
    fs::permissions(dir.path, fs::perms::owner_all);
    // Root ignores these permissions, so the checks only run for another user.
    if (::geteuid() != 0) {
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("Não foi possível salvar o arquivo"), std::string::npos) << r.err;
        EXPECT_EQ(slurp(pdf), "old");
    }
    const fs::path missing = dir.path / "no" / "r.pdf";
    const CliRun m = runCli("report " + box + " " + kBarge + " --out " + shellQuoted(missing.string()));
    EXPECT_EQ(m.status, 2);
    // A missing parent folder is not created: the run fails and writes nothing.
    EXPECT_FALSE(fs::exists(missing));
}

}  // namespace
