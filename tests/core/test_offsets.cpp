/*
 * Exercises the offsets importer end to end: text or a file goes through importOffsets or
 * importOffsetsFile, which yields an ImportResult holding either an ImportedHull or an error
 * message, and loadImport then moves that hull into an AnalysisState. The tests check the parsed
 * stations and their mirroring to both sides, the derived main dimensions, girths and limits, and
 * the plot and analysis working copies. They also cover the file layouts that are accepted and
 * refused, rounding to four decimals, and that a hull given on -Y equals its mirror. Small helpers
 * unwrap a successful import, compare point arrays exactly and build mirrored inputs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/load_import.h"
#include "geometry/offsets.h"
#include "geometry/stations.h"
#include "hydrostatics/integration.h"

namespace tavrels {
namespace {

// Records a failed expectation with the importer's message and then throws, so a test never
// dereferences an empty imported hull; the returned reference lives only as long as r.
const ImportedHull& importOk(const ImportResult& r) {
    EXPECT_TRUE(r.ok()) << r.error;
    if (!r.ok()) throw std::runtime_error("import refused: " + r.error);
    return *r.imported;
}

bool samePoints(const TPoint3DDynArray& a, const TPoint3DDynArray& b) {
    if (a.size() != b.size()) return false;
    // Plain float equality per coordinate, so -0 and +0 count as equal here; the expected arrays
    // write -0.0f only to show where the mirrored keel point lands.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].X != b[i].X || a[i].Y != b[i].Y || a[i].Z != b[i].Z) return false;
    return true;
}

// Hulls match when they have the same number of stations and each station matches point for point
// in order.
bool sameHull(const Hull& a, const Hull& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!samePoints(a[i], b[i])) return false;
    return true;
}

// Two stations, X = 0 and X = 1, with two half-section points each, written with semicolons,
// commas, spaces and comma-plus-space to show that every one of these separators is read.
const char* const kFourLines = "0;0;0\n0,1,1\n1 0 0\n1, 1.5, 2\n";

TEST(OffsetsImport, FourLineFile) {
    const ImportResult r = importOffsets(kFourLines, "four.txt");
    const ImportedHull& imp = importOk(r);
    const HullModel& h = imp.hull;
    EXPECT_EQ(h.filename, "four.txt");
    EXPECT_EQ(h.xbal, (std::vector<double>{0, 1}));
    ASSERT_EQ(h.Nuvem.size(), 2u);
    // Two points per half station, mirrored to four.
    EXPECT_TRUE(samePoints(h.Nuvem[0], {{0, -1, 1}, {0, -0.0f, 0}, {0, 0, 0}, {0, 1, 1}}));
    EXPECT_TRUE(samePoints(h.Nuvem[1], {{1, -1.5f, 2}, {1, -0.0f, 0}, {1, 0, 0}, {1, 1.5f, 2}}));
    // Loa is the X span 1 - 0; Boca is the mirrored breadth 2 × 1.5; Depth is the highest Z, 2,
    // because the lowest point already sits at 0.
    EXPECT_EQ(h.Loa, 1.0);
    EXPECT_EQ(h.Boca, 3.0);
    EXPECT_EQ(h.Depth, 2.0);
    // qz holds each station's lowest Z after the vertical shift, and Quilha puts one centreline
    // point per station at that height.
    EXPECT_EQ(h.qz, (std::vector<double>{0, 0}));
    EXPECT_TRUE(samePoints(h.Quilha, {{0, 0, 0}, {1, 0, 0}}));
    // Half sheer line [(0,0,1), (0,1,1), (1,1.5,2), (1,0,2)] mirrored.
    EXPECT_TRUE(samePoints(h.Borda, {{1, -0.0f, 2}, {1, -1.5f, 2}, {0, -1, 1}, {0, -0.0f, 1},
                                     {0, 0, 1}, {0, 1, 1}, {1, 1.5f, 2}, {1, 0, 2}}));
    ASSERT_EQ(h.perTot.size(), 2u);
    EXPECT_NEAR(h.perTot[0], 2 * std::sqrt(2.0), 1e-12);  // twice the half girth
    // Station 1 runs from (0,0) to (1.5,2), a 1.5-2-2.5 triangle, so its half girth is 2.5 and the
    // full girth 5.
    EXPECT_NEAR(h.perTot[1], 2 * 2.5, 1e-12);
    // iter is the number of stations less one, as the sample tests also require.
    EXPECT_EQ(h.iter, 1);
    // Cotas holds four entries here, as many as the points the file gives.
    EXPECT_EQ(h.Cotas.size(), 4u);

    // The limits span the mirrored hull: X from 0 to Loa, Y from -1.5 to +1.5, Z from 0 to Depth.
    const Limits& L = imp.limits;
    EXPECT_EQ(L.LimXneg, 0.0);
    EXPECT_EQ(L.LimXpos, 1.0);
    EXPECT_EQ(L.LimYneg, -1.5);
    EXPECT_EQ(L.LimYpos, 1.5);
    EXPECT_EQ(L.LimZneg, 0.0);
    EXPECT_EQ(L.LimZpos, 2.0);
}

TEST(OffsetsImport, WorkingCopiesMarkersAndDraftRange) {
    const ImportResult r = importOffsets(kFourLines, "four.txt", 0.75);
    const ImportedHull& imp = importOk(r);
    const HullModel& h = imp.hull;
    // The plot copies start equal to the model, while the analysis cloud keeps the model's shape
    // per station with every point zeroed.
    EXPECT_TRUE(sameHull(imp.NuvemPlot, h.Nuvem));
    EXPECT_TRUE(samePoints(imp.QuilhaPlot, h.Quilha));
    EXPECT_TRUE(samePoints(imp.BordaPlot, h.Borda));
    ASSERT_EQ(imp.NuvemAnalise.size(), h.Nuvem.size());
    for (std::size_t s = 0; s < h.Nuvem.size(); ++s) {
        ASSERT_EQ(imp.NuvemAnalise[s].size(), h.Nuvem[s].size());
        for (const TPoint3D& p : imp.NuvemAnalise[s]) EXPECT_TRUE(p.X == 0 && p.Y == 0 && p.Z == 0);
    }
    // Every station gets the draft passed as the third argument, 0.75, in both the projected and
    // the current waterline.
    EXPECT_EQ(imp.LinhaDaguaProj, (std::vector<double>{0.75, 0.75}));
    EXPECT_EQ(imp.LinhaDagua, imp.LinhaDaguaProj);

    // Marker lines stand 1.1 × Depth tall: 1.1 × 2 computed in double and then narrowed to float,
    // which is the value compared exactly below.
    const float top = static_cast<float>(1.1 * 2.0);
    EXPECT_TRUE(samePoints({imp.aPPplot.begin(), imp.aPPplot.end()}, {{0, 0, 0}, {0, 0, top}}));
    EXPECT_TRUE(samePoints({imp.fPPplot.begin(), imp.fPPplot.end()}, {{1, 0, 0}, {1, 0, top}}));
    // The MN marker stands midway between the aft marker at X = 0 and the forward one at Loa = 1.
    EXPECT_TRUE(samePoints({imp.MNplot.begin(), imp.MNplot.end()}, {{0.5f, 0, 0}, {0.5f, 0, top}}));
    // The proposed draft range runs from -Depth to +Depth in steps of 1.998 × Depth / 12, so -2 to
    // 2 in steps of 0.333 for Depth 2.
    EXPECT_EQ(imp.proposedDraftRange.de, -2.0);
    EXPECT_EQ(imp.proposedDraftRange.ate, 2.0);
    EXPECT_DOUBLE_EQ(imp.proposedDraftRange.passo, 1.998 * 2.0 / 12.0);
}

TEST(OffsetsImport, ShiftsFirstStationAndLowestPointToZero) {
    // Stations come out of order, at X 14.5 and 12.5, with the lowest point at Z = -0.3, so both X
    // and Z must be shifted to start at zero.
    const ImportResult r = importOffsets("14.5 0 0\n12.5 0 -0.3\n14.5 2 1.7\n12.5 1 0.7\n", "s.txt");
    const HullModel& h = importOk(r).hull;
    // 12.5 becomes station 0 and 14.5 becomes 2; the stations are sorted by X.
    EXPECT_EQ(h.xbal, (std::vector<double>{0, 2}));
    EXPECT_EQ(h.Loa, 2.0);
    EXPECT_EQ(h.qz[0], 0.0);
    // Station 14.5 had its lowest point at 0 before the shift, so after raising everything by 0.3
    // its keel sits at 0.3.
    EXPECT_FLOAT_EQ(static_cast<float>(h.qz[1]), 0.3f);
    EXPECT_FLOAT_EQ(static_cast<float>(h.Depth), 2.0f);
    // The shift is computed wider and stored as float: exactly what float(-0.3) gives.
    EXPECT_EQ(h.Depth, double(static_cast<float>(static_cast<long double>(1.7f) - static_cast<long double>(-0.3f))));
    // Both lower limits follow the shift to zero.
    EXPECT_EQ(importOk(r).limits.LimXneg, 0.0);
    EXPECT_EQ(importOk(r).limits.LimZneg, 0.0);
}

TEST(OffsetsImport, RoundingToFourDecimalsDecidesStations) {
    // 1.00001 and 0.99999 both become 1.0000: one station. 1.00006 becomes 1.0001.
    const HullModel same = importOk(importOffsets("0 0 0\n1.00001 0 0\n0.99999 1 1\n", "r.txt")).hull;
    EXPECT_EQ(same.Nuvem.size(), 2u);
    EXPECT_EQ(same.Nuvem[1].size(), 4u);
    // Here 1.00004 rounds to 1.0000 and 1.00006 to 1.0001, so the two points fall in separate
    // stations besides X = 0.
    const HullModel apart = importOk(importOffsets("0 0 0\n1.00004 0 0\n1.00006 1 1\n", "r.txt")).hull;
    EXPECT_EQ(apart.Nuvem.size(), 3u);
    // xbal keeps the rounded X as a float widened to double, so the comparison uses float(1.0001)
    // rather than the double literal.
    EXPECT_EQ(apart.xbal[1], double(1.0f));
    EXPECT_EQ(apart.xbal[2], double(1.0001f));
}

TEST(OffsetsImport, LayoutVariantsReadTheSameHull) {
    // Every variant below must give exactly these stations.
    const Hull reference = importOk(importOffsets(kFourLines, "f.txt")).hull.Nuvem;
    const char* const variants[] = {
        "0;0;0\n\n0,1,1\n1 0 0\n1, 1.5, 2\n\n\n",                 // blank lines between and at the end
        "0;0;0\r\n0,1,1\r\n  ,;  \r\n1 0 0\r\n1, 1.5, 2",          // CR LF, a separators-only line, no final end
        "0 0 0 7\n0 1 1 1.2.3\n1 0 0\n1 1.5 2 -\n",                // numbers after the third are ignored
        "0e0 0 0\n0 1E0 10e-1\n1 0 0\n1 15e-1 2.0000\n",           // exponents
        ";;0,,,0  ;0;\n0 1 1\n1 0 0\n1 1.5 2\n",                   // runs of separators count as one
        "1 1.5 2\n1 0 0\n0 1 1\n0 0 0\n",                          // any line order
    };
    for (const char* text : variants) {
        SCOPED_TRACE(text);
        const ImportResult r = importOffsets(text, "v.txt");
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_TRUE(sameHull(r.imported->hull.Nuvem, reference));
    }
    // A single station with one point: 2.5e-1 is 0.25 and mirrors to a breadth of 0.5.
    const HullModel e = importOk(importOffsets("0 0 0\n0 2.5e-1 1\n", "e.txt")).hull;
    EXPECT_EQ(e.Boca, 0.5);  // 2.5e-1 read as 0.25
}

TEST(OffsetsImport, RefusedFilesLeaveNoHull) {
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    // Messages about points on both sides start with this text and go on to name the station and
    // line.
    const std::string bothSides = kMsgBothSides;
    const auto badNumber = [](int line) {
        return std::string(kMsgInvalidNumber) + " Linha " + std::to_string(line) + ".";
    };
    // Characters are checked over the whole file before any number is read: the malformed number
    // case still reports the invalid character on a later line. Spans too wide for a float report
    // the bad-number message with no line.
    const Case cases[] = {
        {"tab", "0 0 0\n0\t1 1\n", kMsgInvalidCharacter},
        {"plus sign", "0 0 0\n0 +1 1\n", kMsgInvalidCharacter},
        {"letter", "0 0 0\nx 1 1\n", kMsgInvalidCharacter},
        {"byte beyond ASCII", "0 0 0\n0 1 1\xC2\xA0\n", kMsgInvalidCharacter},
        {"invalid character after a malformed number", "1..2 0 0\n0 1 1 #\n", kMsgInvalidCharacter},
        {"two decimal points", "0 0 0\n1.2.3 0 0\n", badNumber(2)},
        {"lone minus", "0 0 0\n- 0 0\n", badNumber(2)},
        {"lone exponent letter", "0 0 0\n0 e 0\n", badNumber(2)},
        {"dangling exponent", "0 0 0\n1e 0 0\n", badNumber(2)},
        {"minus inside a number", "0 0 0\n1-2 0 0\n", badNumber(2)},
        {"two numbers on a line", "0 0 0\n1 2\n1 2 3\n", badNumber(2)},
        {"beyond a double", "0 0 0\n1e999 0 0\n", badNumber(2)},
        {"beyond a float", "0 0 0\n0 1e39 0\n", badNumber(2)},
        {"a bad number further down, after a CR LF", "0 0 0\r\n1 1 1\r\n\r\n2 1.. 1\n", badNumber(4)},
        {"an exponent's plus sign is no character of the file", "0 0 0\n1e+05 0 0\n", kMsgInvalidCharacter},
        {"lengths spanning more than a float", "3e38 0 0\n-3e38 1 1\n", kMsgInvalidNumber},
        {"heights spanning more than a float", "0 0 3e38\n0 1 -3e38\n", kMsgInvalidNumber},
        // named by the station's X as in the file and the line of the odd point out
        {"both sides in one station", "0 0 0\n0 -5 0\n0 5 10\n10 0 0\n10 5 0\n10 5 10\n",
         bothSides + " Estação X = 0, linha 2."},
        {"both sides, a later station", "0 0 0\n0 5 10\n10 0 0\n10 -5 0\n10 5 10\n",
         bothSides + " Estação X = 10, linha 4."},
        {"a centreline point typed as -0.0001", "5 0 0\n5 3 1\n5 4 2\n\n7.5 -0.0001 0\n7.5 3 1\n7.5 4 2\n",
         bothSides + " Estação X = 7.5, linha 5."},
        {"a -Y station with one point on +Y", "5 0 0\n5 -3 1\n5 0.0001 2\n5 -4 3\n",
         bothSides + " Estação X = 5, linha 3."},
        {"empty file", "", kMsgNoPoints},
        {"blank lines only", "\n  \r\n,;\n", kMsgNoPoints},
    };
    // Every refusal must leave the result without a hull and carry exactly the expected message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportResult r = importOffsets(c.text, "bad.txt");
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.error, c.message);
        // Stations that keep their order name the same place.
        if (c.message.starts_with(bothSides)) {
            // The keepOrder path must report the same station and line as the sorting path.
            EXPECT_EQ(importOffsets(c.text, "bad.txt", 0.0, {.keepOrder = true}).error, c.message);
        }
    }
}

TEST(OffsetsImport, BreadthIsTheSpanOfTheLimits) {
    // Degenerate files given on -Y: equal heights at both ends, single points.
    // Each station is mirrored to +Y, so Boca is what the limits span.
    struct Case {
        const char* text;
        double Boca;
    };
    // In the last case the widest |Y| is 2.5, so the mirrored breadth is 5.
    const Case cases[] = {{"0 -1 0\n0 -2 0\n", 4}, {"0 -3 0\n", 6}, {"0 -1 0\n5 -2.5 1\n", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ImportResult r = importOffsets(c.text, "n.txt");
        const ImportedHull& imp = importOk(r);
        EXPECT_EQ(imp.hull.Boca, c.Boca);
        // Boca equals the width spanned by the Y limits.
        EXPECT_EQ(imp.hull.Boca, imp.limits.LimYpos - imp.limits.LimYneg);
    }
    const HullModel h = importOk(importOffsets("0 -1 0\n0 -2 0\n", "n.txt")).hull;
    // The station's points are sorted by Y and mirrored: -2 and -1 given, then their mirrors 1 and
    // 2.
    EXPECT_TRUE(samePoints(h.Nuvem[0], {{0, -2, 0}, {0, -1, 0}, {0, 1, 0}, {0, 2, 0}}));
}

// Reads the whole file in binary so CR LF endings reach the importer unchanged; a file that cannot
// be opened gives an empty string.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The same offsets with the sign of every Y turned (the second number of each line).
std::string negateY(const std::string& text) {
    std::string out;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Skips leading separators, then the first number, then the separators before the second;
        // with fewer than two numbers i becomes npos and the line is copied as it is.
        std::size_t i = line.find_first_not_of(" ,;");
        i = line.find_first_of(" ,;", i);
        i = line.find_first_not_of(" ,;", i);
        if (i != std::string::npos) {
            // A leading minus is removed and any other start gets one, so -0 and 0 swap too.
            if (line[i] == '-')
                line.erase(i, 1);
            else
                line.insert(i, 1, '-');
        }
        // Each line gets a newline, even a last one that had none; a trailing CR stays in place
        // before it.
        out += line + "\n";
    }
    return out;
}

// Integrates the hull with the water at level T at every station and the perpendiculars at 0 and
// Loa, returning the displaced volume.
double volumeAt(const HullModel& h, double T) {
    IntegrationContext ctx;
    ctx.xbal = h.xbal;
    ctx.Loa = h.Loa;
    ctx.T0 = T;
    ctx.aPPcalc = 0.0;
    ctx.fPPcalc = h.Loa;
    const std::vector<double> level(h.stations(), T);
    return integraCASCO(h.Nuvem, level, ctx).DeslocCalc;
}

TEST(OffsetsImport, NegativeSideGivesExactlyTheHullOfItsMirror) {
    for (const char* file : {"box_barge.txt", "kcs.txt"}) {
        SCOPED_TRACE(file);
        const std::string text = readText(std::string(TAVRELS_SAMPLES_DIR) + "/" + file);
        const std::string mirrored = negateY(text);
        // Guards against a file whose Y values would all stay as they are.
        ASSERT_NE(mirrored, text);
        const ImportResult ra = importOffsets(text, "a.txt");
        const ImportResult rb = importOffsets(mirrored, "b.txt");
        const ImportedHull& a = importOk(ra);
        const ImportedHull& b = importOk(rb);
        // Exact equality: a hull given on -Y must be the same hull, not a close one.
        EXPECT_TRUE(sameHull(a.hull.Nuvem, b.hull.Nuvem));
        EXPECT_TRUE(samePoints(a.hull.Borda, b.hull.Borda));
        EXPECT_EQ(a.hull.perTot, b.hull.perTot);
        EXPECT_EQ(a.hull.Boca, b.hull.Boca);
        EXPECT_EQ(a.limits.LimYneg, b.limits.LimYneg);
        EXPECT_EQ(a.limits.LimYpos, b.limits.LimYpos);
        // A draft at 40% of the depth; the positive-volume check keeps the equality from passing
        // as 0 = 0.
        const double T = a.hull.Depth * 0.4;
        EXPECT_EQ(volumeAt(a.hull, T), volumeAt(b.hull, T));
        EXPECT_GT(volumeAt(b.hull, T), 0.0);
    }
}

TEST(OffsetsImport, NegativeFlatBottomedBoxInAnyPointOrder) {
    // Each end station: keel, bilge, deck edge on -Y; the bottom is level, so
    // the ends of the Y-sorted station lie at one height.
    const std::vector<std::string> lines{"0 0 0", "0 -10 0", "0 -10 10", "100 0 0", "100 -10 0", "100 -10 10"};
    // The orders start as the identity and next_permutation steps through them in lexicographic
    // order; the count stops the loop at 240 of the 720 orders.
    std::vector<std::size_t> order(lines.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    int orders = 0;
    do {
        std::string text;
        for (std::size_t k : order) text += lines[k] + "\n";
        SCOPED_TRACE(text);
        const HullModel h = importOk(importOffsets(text, "box.txt")).hull;
        EXPECT_EQ(h.Boca, 20.0);
        // A box 100 long and 20 wide at draft 4 displaces 100 × 20 × 4 = 8000.
        EXPECT_NEAR(volumeAt(h, 4.0), 8000.0, 1e-6);
        ++orders;
    } while (std::next_permutation(order.begin(), order.end()) && orders < 240);
}

TEST(OffsetsFile, ReadErrorsAndEndlessDevicesAreRefusedAtOnce) {
    struct Case {
        const char* path;
        std::string message;
    };
    const Case cases[] = {
        {"/dev/zero", kMsgInvalidCharacter},     // would never end
        {"/dev/urandom", kMsgInvalidCharacter},  // nor this
        {"/proc/self/mem", std::string("Não foi possível ler o arquivo das cotas: /proc/self/mem")},  // read error
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Paths absent on this system are skipped rather than failed.
        if (!std::filesystem::exists(c.path)) continue;
        // The bytes these devices give are not accepted characters, so reading stops at once;
        // reading /proc/self/mem fails and the message names the path.
        const ImportResult r = importOffsetsFile(c.path);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.error, c.message);
    }
}

TEST(OffsetsFile, FileOfValidCharactersPastTheLimitIsRefused) {
    // The process id in the name keeps parallel runs from sharing one file.
    const std::filesystem::path big =
        std::filesystem::temp_directory_path() / ("tavrels_big_" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream f(big, std::ios::binary);
        f << "0 0 0\n0 1 1\n";
        const std::string blanks(std::size_t{1} << 20, ' ');
        // Writes one MiB more than the whole MiB count of the limit, so the file passes the limit
        // even when the limit is not a multiple of 1 MiB.
        for (std::size_t mib = 0; mib <= (kMaxOffsetsFileBytes >> 20); ++mib) f << blanks;
    }
    const ImportResult r = importOffsetsFile(big.string());
    // The file is removed before the checks, so a failing assertion leaves nothing behind.
    std::filesystem::remove(big);
    EXPECT_FALSE(r.ok());
    // Every character is valid, so only the size can cause this refusal.
    EXPECT_EQ(r.error, kMsgFileTooLarge);
}

TEST(OffsetsImport, TinyNumbersReadAsZero) {
    // 1e-999 underflows to zero and is accepted, while 1e999 above is refused.
    const HullModel h = importOk(importOffsets("0 0 1e-999\n0 1 1\n", "t.txt")).hull;
    EXPECT_EQ(h.Depth, 1.0);
}

TEST(OffsetsImport, RoundTo4LikeTheTextRoundTrip) {
    struct Case {
        double in, out;
    };
    const Case cases[] = {
        {0.03125, 0.0313},   {-0.03125, -0.0313},  // exact binary ties go away from zero
        {0.09375, 0.0938},   {0.15625, 0.1563},     {1.96875, 1.9688},
        {0.12345, 0.1235},   // the double is a hair above the tie
        {0.30005, 0.3},      // the double is a hair below the tie
        {2.71828, 2.7183},   {-2.71828, -2.7183},   {0.00004, 0.0},
        {1e20, 1e20},        {0.1, 0.1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(roundTo4(c.in), c.out) << c.in;
    }
    EXPECT_FALSE(std::signbit(roundTo4(-0.00004)));  // "-0.0000" reads back as zero
    EXPECT_FALSE(std::signbit(roundTo4(-0.0)));
}

// points counts the half-section points in the file; the mirrored cloud holds twice as many.
struct SampleCase {
    const char* file;
    double Loa, Boca, Depth;
    std::size_t stations, points;
};

class SampleImport : public ::testing::TestWithParam<SampleCase> {};

TEST_P(SampleImport, MainDimensions) {
    const SampleCase& c = GetParam();
    const std::string path = std::string(TAVRELS_SAMPLES_DIR) + "/" + c.file;
    const ImportResult r = importOffsetsFile(path);
    const ImportedHull& imp = importOk(r);
    const HullModel& h = imp.hull;
    // The model's filename is the absolute form of the path given.
    EXPECT_EQ(h.filename, std::filesystem::absolute(path).string());
    EXPECT_NEAR(h.Loa, c.Loa, 1e-4);
    EXPECT_NEAR(h.Boca, c.Boca, 1e-4);
    EXPECT_NEAR(h.Depth, c.Depth, 1e-4);
    EXPECT_EQ(h.stations(), c.stations);
    std::size_t points = 0;
    for (const auto& s : h.Nuvem) points += s.size();
    EXPECT_EQ(points, 2 * c.points);
    // Two sheer points per station and four more, as in the four-line hull where 2 stations give
    // 8.
    EXPECT_EQ(h.Borda.size(), 2 * c.stations + 4);
    EXPECT_EQ(h.Quilha.size(), c.stations);
    EXPECT_EQ(h.iter, static_cast<std::int32_t>(c.stations) - 1);

    // Every full station is its half mirrored, and its girth is perTot.
    for (std::size_t s = 0; s < h.Nuvem.size(); ++s) {
        const TPoint3DDynArray& st = h.Nuvem[s];
        double girth = 0;
        for (std::size_t k = 0; k < st.size(); ++k) {
            // m is the point the same distance from the far end, which must be st[k] with Y
            // negated.
            const TPoint3D& m = st[st.size() - 1 - k];
            EXPECT_TRUE(st[k].X == m.X && st[k].Y == -m.Y && st[k].Z == m.Z) << "station " << s;
            if (k > 0)
                girth += std::hypot(double(st[k].X) - st[k - 1].X, double(st[k].Y) - st[k - 1].Y,
                                    double(st[k].Z) - st[k - 1].Z);
        }
        // The tolerance grows with the girth, so long stations are allowed the same relative
        // error.
        EXPECT_NEAR(h.perTot[s], girth, 1e-9 * (1 + girth)) << "station " << s;
    }
    EXPECT_EQ(imp.limits.LimXneg, 0.0);
    EXPECT_EQ(imp.limits.LimZneg, 0.0);
    // The Y limits are symmetric because every station is mirrored.
    EXPECT_EQ(imp.limits.LimYneg, -imp.limits.LimYpos);
    EXPECT_NEAR(imp.limits.LimYpos, c.Boca / 2, 1e-4);
    // The import writes nothing beside the user's files.
    EXPECT_FALSE(std::filesystem::exists("DeleteEsteArquivo.txt"));
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleImport,
                         ::testing::Values(SampleCase{"box_barge.txt", 100, 20, 10, 11, 33},
                                           SampleCase{"wigley.txt", 100, 10, 10, 41, 902},
                                           SampleCase{"series60_cb060.txt", 121.92, 16.256, 9.7536, 25, 214},
                                           // X from -6.0 to 237.5; the data stop at 23.5 m at the bow.
                                           SampleCase{"kcs.txt", 243.5, 32.236, 23.5, 63, 10068}),
                         [](const ::testing::TestParamInfo<SampleCase>& p) {
                             // Test names are the sample file names without extension, such as
                             // box_barge.
                             std::string n = p.param.file;
                             return n.substr(0, n.find('.'));
                         });

TEST(OffsetsImport, BoxBargeStationsAreOrderedKeelToSheer) {
    const HullModel h = importOk(importOffsetsFile(std::string(TAVRELS_SAMPLES_DIR) + "/box_barge.txt")).hull;
    for (const auto& st : h.Nuvem) {
        // Each station runs from the -Y deck edge down the side, across the keel and up to the +Y
        // deck edge.
        const float x = st[0].X;
        EXPECT_TRUE(samePoints(st, {{x, -10, 10}, {x, -10, 0}, {x, -0.0f, 0}, {x, 0, 0}, {x, 10, 0}, {x, 10, 10}}));
    }
    // Each half girth is 10 across the bottom and 10 up the side, so each station's girth is 40.
    for (double g : h.perTot) EXPECT_EQ(g, 2 * (10 + 10));
}

TEST(OffsetsImport, UnreadableFileIsRefusedWithItsPath) {
    const std::string path = std::string(TAVRELS_SAMPLES_DIR) + "/no_such_hull.txt";
    const ImportResult r = importOffsetsFile(path);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find(path), std::string::npos);
    // A folder path must fail too, not be read as an empty file.
    EXPECT_FALSE(importOffsetsFile(TAVRELS_SAMPLES_DIR).ok());  // a folder is not a file
}

TEST(LoadImport, FreshStateKeepsOnlyTheDraft) {
    AnalysisState state;
    state.cond.T0 = 0.75;
    state.cond.rho = 1.025;
    state.cond.applied = true;
    state.cond.correcao = {1, 2};
    state.sweep.AngleBanda = {0, 5, 10};
    state.display.markersVisible = true;
    state.hull.Nuvem = {{{9, 9, 9}}};

    // The copy is taken before the move so the state can be compared with what was imported.
    ImportedHull imp = importOk(importOffsets(kFourLines, "four.txt", 0.75));
    const ImportedHull copy = imp;
    loadImport(state, std::move(imp));

    // Only the draft survives: density, the applied flag, corrections, the heel sweep and marker
    // visibility are reset, while the hull, display copies and waterlines come from the import.
    EXPECT_EQ(state.cond.T0, 0.75);
    EXPECT_EQ(state.cond.rho, 0.0);
    EXPECT_FALSE(state.cond.applied);
    EXPECT_EQ(state.cond.correcao[0], 0.0);
    EXPECT_TRUE(state.sweep.AngleBanda.empty());
    EXPECT_FALSE(state.display.markersVisible);

    EXPECT_TRUE(sameHull(state.hull.Nuvem, copy.hull.Nuvem));
    EXPECT_EQ(state.hull.Loa, 1.0);
    EXPECT_TRUE(sameHull(state.display.NuvemPlot, copy.NuvemPlot));
    EXPECT_TRUE(samePoints(state.display.BordaPlot, copy.BordaPlot));
    EXPECT_TRUE(samePoints(state.display.QuilhaPlot, copy.QuilhaPlot));
    EXPECT_EQ(state.display.limits.LimYpos, 1.5);
    EXPECT_EQ(state.display.fPPplot[0].X, 1.0f);
    EXPECT_TRUE(sameHull(state.cond.NuvemAnalise, copy.NuvemAnalise));
    EXPECT_EQ(state.cond.LinhaDaguaProj, (std::vector<double>{0.75, 0.75}));
    EXPECT_EQ(state.cond.LinhaDagua, (std::vector<double>{0.75, 0.75}));
}

}  // namespace
}  // namespace tavrels
