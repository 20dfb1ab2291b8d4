#pragma once
// The six intact-stability criteria of the IMO checked on the righting-arm
// curve of the last heel sweep, and the report written for the user.
//
// Limits and angles arrive as the texts the user typed (they appear in the
// report exactly as typed) together with their parsed values.
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavrels {

inline constexpr const char* kMsgImoRange =
    "Algum ângulo ou intervalo de ângulos não contemplam os valores utilizados na análise de "
    "estabilidade a grandes ângulos.";
inline constexpr const char* kMsgImoDone = "Resultados abaixo.";

// 57.3 * pi / 180: the tangent GM is read per 57.3 degrees, as the IMO's
// graphical construction does.
inline constexpr double kImoTangentFactor = 1.0000736613927508;

// One criterion edit: the text as typed and the number it parses to.
struct ImoField {
    std::string text;
    double value = 0.0;
};

// Makes a field from a typed text; nullopt when the text is not a number.
std::optional<ImoField> imoField(std::string_view text);

// The thirteen edits of the panel.
struct ImoInputs {
    ImoField cr1De, cr1Ate, cr1Valor;
    ImoField cr2De, cr2Ate, cr2Valor;
    ImoField cr3De, cr3Ate, cr3Valor;
    ImoField cr4Em, cr4Valor;
    ImoField cr5Valor;
    ImoField cr6Valor;
};

// What a criterion's field is to the curve: an end of the interval whose
// area is measured, the heel a GZ is read at, or the least value the
// computed one must reach (the criterion passes when computed >= limit).
enum class ImoRelation { from, to, at, atLeast };

// One field of the criteria: `key` names it in the project file (and in the
// ImoInputs member), `label` and `unit` are the panel's words ("De" and "º"
// show as "De [º]"; 'x' is the length unit of the offsets), `defaultText`
// the IMO's value as the panel shows it.
struct ImoCriterionField {
    const char* key;
    int criterion;  // 1 to 6
    const char* label;
    const char* unit;
    const char* defaultText;
    ImoRelation relation;
    ImoField ImoInputs::*field;
};

// The thirteen fields in the panel's order (the project's and the batch
// tool's order too: --crN takes criterion N's fields in this order).
inline constexpr std::array<ImoCriterionField, 13> kImoFields = {{
    {"cr1De", 1, "De", "º", "0", ImoRelation::from, &ImoInputs::cr1De},
    {"cr1Ate", 1, "Até", "º", "30", ImoRelation::to, &ImoInputs::cr1Ate},
    {"cr1Valor", 1, "Valor", "'x'.rad", "0,055", ImoRelation::atLeast, &ImoInputs::cr1Valor},
    {"cr2De", 2, "De", "º", "0", ImoRelation::from, &ImoInputs::cr2De},
    {"cr2Ate", 2, "Até", "º", "40", ImoRelation::to, &ImoInputs::cr2Ate},
    {"cr2Valor", 2, "Valor", "'x'.rad", "0,090", ImoRelation::atLeast, &ImoInputs::cr2Valor},
    {"cr3De", 3, "De", "º", "30", ImoRelation::from, &ImoInputs::cr3De},
    {"cr3Ate", 3, "Até", "º", "40", ImoRelation::to, &ImoInputs::cr3Ate},
    {"cr3Valor", 3, "Valor", "'x'.rad", "0,030", ImoRelation::atLeast, &ImoInputs::cr3Valor},
    {"cr4Em", 4, "GZ em", "º", "30", ImoRelation::at, &ImoInputs::cr4Em},
    {"cr4Valor", 4, "Valor", "'x'", "0,20", ImoRelation::atLeast, &ImoInputs::cr4Valor},
    {"cr5Valor", 5, "theta", "º", "30", ImoRelation::atLeast, &ImoInputs::cr5Valor},
    {"cr6Valor", 6, "Valor", "'x'", "0,15", ImoRelation::atLeast, &ImoInputs::cr6Valor},
}};

// The six criteria's titles, as the panel heads them (criterion k at k - 1).
inline constexpr std::array<const char*, 6> kImoCriterionTitles = {
    "Critério 1 - Área", "Critério 2 - Área",      "Critério 3 - Área",
    "Critério 4 - GZ(theta)", "Critério 5 - max(GZ)", "Critério 6 - GM Inicial"};

// The number of fields criterion `criterion` (1 to 6) has.
constexpr std::size_t imoFieldCount(int criterion) {
    std::size_t n = 0;
    for (const ImoCriterionField& f : kImoFields) n += f.criterion == criterion ? 1 : 0;
    return n;
}

// The field of criterion `criterion` (1 to 6) with `relation` (from, to for
// the areas 1 to 3): the table's way to name one without a member.
const ImoField& imoFieldOf(const ImoInputs& in, int criterion, ImoRelation relation);

// The IMO's own values, as the window's default texts.
ImoInputs imoDefaults();

// One area criterion (1 to 3) or the GZ criterion (4).
struct ImoCheck {
    double computed = 0.0;
    double limit = 0.0;
    bool pass = false;
};

struct ImoMaxCheck {  // criterion 5
    double maxGZ = 0.0;
    double thetaMax = 0.0;  // degrees
    double limit = 0.0;
    bool pass = false;
};

struct ImoGMCheck {  // criterion 6
    std::optional<double> GMtan;  // empty with fewer than two angles above 0
    double GMt = 0.0;
    double limit = 0.0;
    bool passTangent = false;
    bool passGMt = false;
};

struct ImoResult {
    bool ok = false;
    std::string message;             // kMsgImoRange when refused
    std::vector<std::string> report; // the memo lines; empty when refused
    std::array<ImoCheck, 3> areas{}; // criteria 1, 2, 3
    ImoCheck gzAt{};                 // criterion 4
    ImoMaxCheck maximum{};           // criterion 5
    ImoGMCheck gm{};                 // criterion 6
};

// Curve: AngleBanda (degrees, rising) and KNbanda of the last sweep, same length.
// GMt: the metacentric height of the loading condition. Numbers in the
// report use four decimals and `sep` as decimal separator.
ImoResult evaluateImo(std::span<const double> AngleBanda, std::span<const double> KNbanda,
                      double GMt, const ImoInputs& inputs, char sep = ',');

}  // namespace tavrels
