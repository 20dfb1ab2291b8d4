/*
 * Tests the IMO intact-stability check. A 0.5·sin(2θ) righting-arm curve is tabulated like the
 * sweep and passed with a GMt to evaluateImo, using the default or edited criterion fields. The
 * returned report lines, computed values, limits and pass flags are compared with figures worked
 * out separately. Fields come from imoField, which keeps the typed text next to its parsed value.
 * Out-of-range intervals must fail with kMsgImoRange and leave the report empty, and the last test
 * checks the field table kImoFields against the ImoInputs members, the defaults and the lookups
 * imoFieldOf and imoFieldCount.
 */
#include "stability/imo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace tavrels {
namespace {

// A righting-arm curve tabulated the way the sweep tabulates it: angles by
// repeated addition of the step.
struct TestCurve {
    // angle[k] and gz[k] form one point of the curve, so both vectors always have the same length.
    std::vector<double> angle, gz;
};

TestCurve tabulate(double from, double to, double step, const std::function<double(double)>& gzOf) {
    TestCurve c;
    // Accumulating t += step, rather than computing from + k·step, carries the same rounding as
    // the sweep. The end is included only if the running sum does not overshoot it: 0 to 180 by 5
    // gives 37 points, and by 4 it gives 46.
    for (double t = from; t <= to; t += step) {
        c.angle.push_back(t);
        c.gz.push_back(gzOf(t));
    }
    return c;
}

// The angle is in degrees. The curve peaks at 0.5 at 45°, and GZ(30) = 0.5·sin 60° ≈ 0.4330, the
// figure criterion 4 reports.
double sin2(double deg) { return 0.5 * std::sin(2.0 * deg * std::numbers::pi / 180.0); }

// A refused text records a test failure naming the text, then returns a default ImoField so the
// test can go on.
ImoField field(const char* text) {
    auto f = imoField(text);
    EXPECT_TRUE(f.has_value()) << text;
    return f.value_or(ImoField{});
}

TEST(Imo, DefaultsOnFiveDegreeSweepGiveTheExactReport) {
    const TestCurve c = tabulate(0, 180, 5, sin2);
    const ImoResult r = evaluateImo(c.angle, c.gz, 1.2345, imoDefaults());
    ASSERT_TRUE(r.ok) << r.message;
    // Figures worked out separately from the single-precision curve: the area
    // to 30 degrees is the trapezoid sum over 0, 5, ..., 30 (no end
    // interpolated), GZ(30) is the tabulated value, the tangent GM comes from
    // the points at 5 and 10 degrees.
    const std::vector<std::string> expected = {
        "===========================================",
        "ANALISE DE CRITERIOS DA IMO",
        "===========================================",
        "-------------------------------------",
        "Criterio 1 - Área(0º~30º) >= 0,055:",
        "   APROVADO: Área(0º~30º) = 0,1247 >= 0,055",
        "-------------------------------------",
        "Criterio 2 - Área(0º~40º) >= 0,090:",
        "   APROVADO: Área(0º~40º) = 0,2061 >= 0,090",
        "-------------------------------------",
        "Criterio 3 - Área(30º~40º) >= 0,030:",
        "   APROVADO: Área(30º~40º) = 0,0814 >= 0,030",
        "-------------------------------------",
        "Criterio 4 - GZ(30º) >= 0,20:",
        "   APROVADO: GZ(30º) = 0,4330 >= 0,20",
        "-------------------------------------",
        "Criterio 5 - max(GZ) em theta >= 30º:",
        "   APROVADO: max(GZ) = 0,5000 em theta = 45,0000 >= 30",
        "-------------------------------------",
        "Criterio 6 - GM Inicial > 0,15:",
        "   APROVADO: GM Inicial (reta tangente no gráfico) = 0,9648 >= 0,15",
        "   APROVADO: GMt (obtido com KB + BM - KG) = 1,2345 >= 0,15",
        "-------------------------------------",
        "===========================================",
    };
    EXPECT_EQ(r.report, expected);
    // GZ(30) is read straight from the table here, so it equals the float-rounded sin2(30)
    // exactly.
    EXPECT_EQ(r.gzAt.computed, static_cast<float>(sin2(30)));
    EXPECT_NEAR(r.areas[0].computed, 0.12468253003069685, 1e-12);
    EXPECT_DOUBLE_EQ(r.areas[0].limit, 0.055);
    EXPECT_EQ(r.maximum.thetaMax, 45.0);
    ASSERT_TRUE(r.gm.GMtan.has_value());
    EXPECT_TRUE(r.gm.passTangent && r.gm.passGMt);
}

TEST(Imo, FourDegreeStepInterpolatesThirtyDegrees) {
    const TestCurve c = tabulate(0, 180, 4, sin2);
    const ImoResult r = evaluateImo(c.angle, c.gz, 1.0, imoDefaults());
    ASSERT_TRUE(r.ok);
    // With a 4° step, 30° falls halfway between 28 and 32. The interpolated GZ is the midpoint of
    // the two float-rounded neighbours, so the report shows 0,4320 rather than 0,4330.
    const double g28 = static_cast<float>(sin2(28)), g32 = static_cast<float>(sin2(32));
    const double g30 = g28 + (g32 - g28) * 0.5;
    EXPECT_DOUBLE_EQ(r.gzAt.computed, g30);
    // The area to 30 ends with the trapezoid from 28 to the interpolated 30.
    double below28 = 0.0;
    // Trapezoids over 0, 4, …, 28 (k = 1..7): each is Δθ in radians / 2 · (GZ0 + GZ1), with GZ
    // rounded to float as the curve stores it.
    for (int k = 1; k <= 7; ++k) {
        const double t0 = 4.0 * (k - 1), t1 = 4.0 * k;
        below28 += (t1 - t0) * std::numbers::pi / 180 / 2 *
                   (double(static_cast<float>(sin2(t1))) + double(static_cast<float>(sin2(t0))));
    }
    const double last = 2.0 * std::numbers::pi / 180 / 2 * (g28 + g30);
    EXPECT_NEAR(r.areas[0].computed, below28 + last, 1e-12);
    EXPECT_EQ(r.report[5], "   APROVADO: Área(0º~30º) = 0,1248 >= 0,055");
    EXPECT_EQ(r.report[14], "   APROVADO: GZ(30º) = 0,4320 >= 0,20");
    // The maximum is taken among tabulated points only, so with a 4° step it lands on 44, not 45.
    EXPECT_EQ(r.maximum.thetaMax, 44.0);
}

TEST(Imo, OutOfRangeIntervalsAreRefusedAndWriteNothing) {
    struct Case {
        const char* what;
        double from;
        std::function<void(ImoInputs&)> edit;
    };
    // Each case breaks a different bound. A sweep starting at 10 leaves criterion 1's start of 0
    // outside it, and 40 to 30 runs backwards. 180,5 and 181 lie past the last angle of 180, and
    // -1 lies below the first angle of 0.
    const Case cases[] = {
        {"sweep from 10, criterion 1 from 0", 10, [](ImoInputs&) {}},
        {"backwards interval", 0, [](ImoInputs& in) { in.cr3De = field("40"), in.cr3Ate = field("30"); }},
        {"criterion 2 beyond the sweep", 0, [](ImoInputs& in) { in.cr2Ate = field("180,5"); }},
        {"criterion 4 below the sweep", 0, [](ImoInputs& in) { in.cr4Em = field("-1"); }},
        {"criterion 5 beyond the sweep", 0, [](ImoInputs& in) { in.cr5Valor = field("181"); }},
    };
    for (const auto& k : cases) {
        const TestCurve c = tabulate(k.from, 180, 5, sin2);
        ImoInputs in = imoDefaults();
        k.edit(in);
        const ImoResult r = evaluateImo(c.angle, c.gz, 1.0, in);
        EXPECT_FALSE(r.ok) << k.what;
        EXPECT_EQ(r.message, kMsgImoRange) << k.what;
        EXPECT_TRUE(r.report.empty()) << k.what;
    }
    // An empty curve is refused with the same message as an out-of-range interval.
    const ImoResult empty = evaluateImo({}, {}, 1.0, imoDefaults());
    EXPECT_FALSE(empty.ok);
    EXPECT_EQ(empty.message, kMsgImoRange);
}

TEST(Imo, IntervalBetweenTwoTabulatedAnglesIsIntegratedBetweenItsEnds) {
    // GZ linear in the angle: the interpolated ends and the trapezoid are exact.
    const TestCurve c = tabulate(0, 180, 5, [](double deg) { return 0.01 * deg; });
    ImoInputs in = imoDefaults();
    in.cr3De = field("31");
    in.cr3Ate = field("34");
    const ImoResult r = evaluateImo(c.angle, c.gz, 1.0, in);
    ASSERT_TRUE(r.ok);
    // The integral of 0.01θ from 31 to 34 is 0.01·(1156 − 961)/2 = 0.975 degree-metres, converted
    // to metre-radians by π/180.
    const double exact = 0.01 * (34.0 * 34.0 - 31.0 * 31.0) / 2.0 * std::numbers::pi / 180.0;
    EXPECT_NEAR(r.areas[2].computed, exact, 1e-8);
    // The heading echoes the edited ends, so the report follows the fields rather than fixed
    // angles.
    EXPECT_EQ(r.report[10], "Criterio 3 - Área(31º~34º) >= 0,030:");

    // A zero-width interval has zero area, tabulated or not.
    in.cr3De = field("32");
    in.cr3Ate = field("32");
    EXPECT_EQ(evaluateImo(c.angle, c.gz, 1.0, in).areas[2].computed, 0.0);
}

TEST(Imo, EqualMaximaReportTheLowerAngle) {
    // The curve is a tent rising to 0.4 at 40° and falling afterwards. Index 8 is 40° and index 10
    // is 50°.
    TestCurve c = tabulate(0, 90, 5, [](double deg) { return deg <= 40 ? deg / 100 : 0.8 - deg / 100; });
    c.gz[10] = c.gz[8];  // 50 degrees equals the maximum at 40
    ImoInputs in = imoDefaults();
    in.cr5Valor = field("40");
    const ImoResult r = evaluateImo(c.angle, c.gz, 1.0, in);
    ASSERT_TRUE(r.ok);
    // Of two equal maxima, the one at the lower angle is reported: 40 rather than 50.
    EXPECT_EQ(r.maximum.thetaMax, 40.0);
    // A limit equal to the computed value passes.
    EXPECT_EQ(r.report[17], "   APROVADO: max(GZ) = 0,4000 em theta = 40,0000 >= 40");
}

TEST(Imo, LimitsAppearAsTypedAndFailuresSayReprovado) {
    const TestCurve c = tabulate(0, 180, 5, sin2);
    ImoInputs in = imoDefaults();
    in.cr1Valor = field("0.2");       // a point, kept as typed
    in.cr4Em = field("30,0");
    in.cr4Valor = field("0,5000");
    in.cr6Valor = field("2");
    const ImoResult r = evaluateImo(c.angle, c.gz, 1.2345, in);
    ASSERT_TRUE(r.ok);
    // Limits are echoed with their typed text, so "0.2" keeps its point and "0,5000" its zeros.
    // Computed figures here are printed with a comma and four decimals.
    EXPECT_EQ(r.report[4], "Criterio 1 - Área(0º~30º) >= 0.2:");
    EXPECT_EQ(r.report[5], "   REPROVADO: Área(0º~30º) = 0,1247 < 0.2");
    EXPECT_EQ(r.report[13], "Criterio 4 - GZ(30,0º) >= 0,5000:");
    EXPECT_EQ(r.report[14], "   REPROVADO: GZ(30,0º) = 0,4330 < 0,5000");
    // Both GM checks fail against a limit of 2: the tangent value 0,9648 and the given GMt 1,2345.
    EXPECT_EQ(r.report[20], "   REPROVADO: GM Inicial (reta tangente no gráfico) = 0,9648 < 2");
    EXPECT_EQ(r.report[21], "   REPROVADO: GMt (obtido com KB + BM - KG) = 1,2345 < 2");
    EXPECT_FALSE(r.areas[0].pass);
    EXPECT_TRUE(r.areas[1].pass);
    EXPECT_FALSE(r.gzAt.pass);
    EXPECT_DOUBLE_EQ(r.gzAt.limit, 0.5);
}

TEST(Imo, TangentGMUnavailableWithFewerThanTwoAnglesAboveZero) {
    // Only 0 and 5 degrees are tabulated, so every interval end is moved into 0..5 to pass the
    // range check.
    const TestCurve c = tabulate(0, 5, 5, [](double deg) { return 0.02 * deg; });
    ImoInputs in = imoDefaults();
    for (ImoField* f : {&in.cr1De, &in.cr2De, &in.cr3De}) *f = field("0");
    for (ImoField* f : {&in.cr1Ate, &in.cr2Ate, &in.cr3Ate, &in.cr4Em, &in.cr5Valor}) *f = field("5");
    const ImoResult r = evaluateImo(c.angle, c.gz, 0.5, in);
    ASSERT_TRUE(r.ok);
    // With one angle above zero no tangent can be fitted. GMtan stays empty and the tangent line
    // reads "indisponível" and fails, while the GMt line still judges the given 0.5. The report
    // keeps its full 24 lines.
    EXPECT_FALSE(r.gm.GMtan.has_value());
    EXPECT_FALSE(r.gm.passTangent);
    EXPECT_EQ(r.report[20], "   REPROVADO: GM Inicial (reta tangente no gráfico) = indisponível");
    EXPECT_EQ(r.report[21], "   APROVADO: GMt (obtido com KB + BM - KG) = 0,5000 >= 0,15");
    EXPECT_EQ(r.report.size(), 24u);
}

TEST(Imo, NonNumericFieldIsRefusedByTheParser) {
    // Two decimal commas or a word are refused, while a single comma is read as the decimal
    // separator.
    EXPECT_FALSE(imoField("0,0,55").has_value());
    EXPECT_FALSE(imoField("trinta").has_value());
    const auto f = imoField("0,055");
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->text, "0,055");
    EXPECT_DOUBLE_EQ(f->value, 0.055);
}

}  // namespace
// The criteria's table names each field once, in the panel's order, and
// its defaults are the IMO's values.
TEST(ImoCriteria, TheTableNamesEachFieldOnceInThePanelsOrder) {
    const auto named = [](const ImoInputs& in) {
        return std::vector<const ImoField*>{&in.cr1De,    &in.cr1Ate,   &in.cr1Valor, &in.cr2De,  &in.cr2Ate,
                                            &in.cr2Valor, &in.cr3De,    &in.cr3Ate,   &in.cr3Valor, &in.cr4Em,
                                            &in.cr4Valor, &in.cr5Valor, &in.cr6Valor};
    };
    ImoInputs in;
    // Each table entry's member pointer is given a field whose value is its index. Reading the
    // members back in panel order and finding 0, 1, 2, … shows that the table names each member
    // once, in that order.
    for (std::size_t k = 0; k < kImoFields.size(); ++k) in.*kImoFields[k].field = ImoField{kImoFields[k].key, double(k)};
    const auto fields = named(in);
    ASSERT_EQ(fields.size(), kImoFields.size());
    for (std::size_t k = 0; k < fields.size(); ++k) EXPECT_EQ(fields[k]->value, double(k)) << kImoFields[k].key;

    const ImoInputs d = imoDefaults();
    // The expected default texts, in the same order as the named members.
    const std::vector<std::string> texts = {"0",  "30",    "0,055", "0",    "40", "0,090", "30",
                                            "40", "0,030", "30",    "0,20", "30", "0,15"};
    const auto defaults = named(d);
    for (std::size_t k = 0; k < texts.size(); ++k) EXPECT_EQ(defaults[k]->text, texts[k]) << kImoFields[k].key;
    EXPECT_DOUBLE_EQ(d.cr2Valor.value, 0.09);

    // The areas' ends and limits as the evaluation finds them.
    for (int c = 1; c <= 3; ++c) {
        EXPECT_EQ(imoFieldOf(in, c, ImoRelation::from).value, double(3 * (c - 1)));
        EXPECT_EQ(imoFieldOf(in, c, ImoRelation::to).value, double(3 * (c - 1) + 1));
        EXPECT_EQ(imoFieldOf(in, c, ImoRelation::atLeast).value, double(3 * (c - 1) + 2));
    }
    // Criterion 1 has from, to and limit; criterion 4 has its angle and limit; criterion 6 has
    // only its limit.
    EXPECT_EQ(imoFieldCount(1), 3u);
    EXPECT_EQ(imoFieldCount(4), 2u);
    EXPECT_EQ(imoFieldCount(6), 1u);
}

}  // namespace tavrels
