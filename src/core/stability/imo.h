#pragma once
// The six intact-stability criteria of the IMO checked on the righting-arm
// curve of the last heel sweep, and the report written for the user.
//
// Limits and angles arrive as the texts the user typed (they appear in the
// report exactly as typed) together with their parsed values.
#include <array>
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
