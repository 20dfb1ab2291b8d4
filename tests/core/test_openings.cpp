#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "fixtures.h"
#include "hydrostatics/condition.h"
#include "stability/openings.h"

namespace tavrels {
namespace {

// The box barge 100 x 20 x 10 at draft 4, G on the centreline: wall-sided,
// the water pivots about the centreline, and an opening at (y, z) on the
// low side reaches it at tan φf = (z - T) / |y|.
TEST(Openings, DownfloodingAngleOfAWallSidedBox) {
    AnalysisState s;
    s.hull = fixtures::boxBarge();
    ConditionInputs in;
    in.calado = 4.0;
    in.CGx = 50;
    in.CGz = 5;
    ASSERT_EQ(applyCondition(s, in).outcome, ApplyOutcome::applied);
    const std::vector<Opening> ops = {{"Alta", 30, -10, 9}, {"Suspiro", 50, -10, 7}, {"BE", 70, 10, 5}};
    const Downflooding d = downfloodingAngle(s, ops);
    ASSERT_TRUE(d.angle);
    EXPECT_NEAR(*d.angle, std::atan(3.0 / 10.0) * 180 / std::numbers::pi, 0.01);
    EXPECT_EQ(d.opening, "Suspiro");
    EXPECT_EQ(openingsImmersedAt(s, ops, 20.0), std::vector<std::string>{"Suspiro"});
    EXPECT_TRUE(openingsImmersedAt(s, ops, 10.0).empty());

    // Listed to +Y by a centre of gravity off the centreline, the heel goes
    // that way and the +Y opening is the one that floods (the waterline
    // still pivots about the centreline).
    in.CGy = 0.5;
    ASSERT_EQ(applyCondition(s, in).outcome, ApplyOutcome::applied);
    const Downflooding listed = downfloodingAngle(s, ops);
    ASSERT_TRUE(listed.angle);
    EXPECT_EQ(listed.opening, "BE");
    EXPECT_NEAR(*listed.angle, std::atan(1.0 / 10.0) * 180 / std::numbers::pi, 0.01);

    // nothing within 90º: no angle
    in.CGy = 0.0;
    ASSERT_EQ(applyCondition(s, in).outcome, ApplyOutcome::applied);
    EXPECT_FALSE(downfloodingAngle(s, {{"Mastro", 50, 0, 40}}).angle);
}

TEST(Openings, ReaderRefusesNamingOpeningAndField) {
    const std::string head = "name,x,y,z\n";
    const std::pair<const char*, const char*> cases[] = {
        {"A,1,2,\n", "Linha 2, abertura \"A\", campo z"},
        {"A,1,x,3\n", "abertura \"A\", campo y"},
        {"A,1,2,3\nA,4,5,6\n", "Linha 3, abertura \"A\", campo name"},
        {",1,2,3\n", "campo name"},
        {"A,1,2\n", "Linha 2: 3 campos"},
    };
    for (const auto& [body, expected] : cases) {
        const OpeningsCsvResult r = readOpeningsCsv(head + body);
        EXPECT_NE(r.error.find(expected), std::string::npos) << body << " -> " << r.error;
        EXPECT_TRUE(r.openings.empty());
    }
    const OpeningsCsvResult ok = readOpeningsCsv("\xEF\xBB\xBFname,x,y,z\r\n\"Porta, BB\",30,-10,9\r\n");
    ASSERT_TRUE(ok.ok()) << ok.error;
    EXPECT_EQ(ok.openings[0].name, "Porta, BB");
    EXPECT_EQ(ok.openings[0].y, -10.0);
}

}  // namespace
}  // namespace tavrels
