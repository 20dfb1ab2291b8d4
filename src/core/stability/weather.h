#pragma once
// The severe wind and rolling criterion: a steady beam wind heels the ship
// (lever lw1), a gust on top of it (lw2 = 1.5 lw1) finds her rolled to
// windward by the waves; the energy the righting arm can still give beyond the
// gust's intercept (area b) must cover what the gust put in (area a). Also the
// deck-edge immersion angle, which bounds the steady heel and is useful on its
// own.
//
// Units are the criterion's own: lengths in metres, areas in m², masses in
// tonnes, angles in degrees, areas under the curve in m·rad.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis_state.h"
#include "hydrostatics/condition.h"

namespace tavrels {

inline constexpr double kWindPressureMax = 504.0;  // Pa: unrestricted service
inline constexpr double kGravity = 9.81;           // m/s²
inline constexpr double kWeatherPhi2Max = 50.0;    // degrees
inline constexpr double kWeatherPhi0Max = 16.0;    // degrees
inline constexpr double kWeatherDeckEdgeShare = 0.8;
// The deck-edge immersion angle is found to this (degrees).
inline constexpr double kDeckEdgeResolution = 0.01;

inline constexpr const char* kMsgVentoPressao =
    "Pressão do vento inválida. Deve ser maior que 0 e no máximo 504 Pa.";
inline constexpr const char* kMsgVentoArea = "Área lateral inválida. Não pode ser menor que 0.";
inline constexpr const char* kMsgVentoAltura =
    "Altura do centro da área lateral inválida. Não pode ser menor que 0 (abaixo da linha de base).";
inline constexpr const char* kMsgVentoBolina = "Área das bolinas (Ak) inválida. Não pode ser menor que 0.";
inline constexpr const char* kMsgVentoAlagamento =
    "Ângulo de alagamento inválido. Deve ser maior que 0 e no máximo 90º.";
inline constexpr const char* kMsgVentoPasso = "Passo do critério de vento inválido. Deve ser maior que 0 e no máximo 1º.";
inline constexpr const char* kMsgVentoGM =
    "GM nulo ou negativo: o período de balanço não existe e o critério de vento não pode ser avaliado.";
inline constexpr const char* kMsgVentoZ =
    "Z nulo ou negativo: o centro da área lateral não está acima do centro do plano submerso e o critério de "
    "vento não pode ser avaliado.";
inline constexpr const char* kMsgVentoFaixa =
    "A curva de GZ não contempla os ângulos do critério de vento.";
inline constexpr const char* kMsgVentoSemPhi0 = "O braço de emborcamento lw1 não encontra a curva de GZ até 50º.";
inline constexpr const char* kMsgVentoSemCondicao = "Nenhuma condição de carregamento aplicada.";

// A superstructure or a deck cargo seen from the side.
struct WindageElement {
    std::string name;
    double area = 0.0;    // m²
    double height = 0.0;  // of its centre above the base line, m
};

struct WeatherInputs {
    double P = kWindPressureMax;          // Pa
    std::vector<WindageElement> windage;  // besides the hull's own profile
    double Ak = 0.0;                      // bilge keels and bar keel, m²
    bool sharpBilge = false;              // "Bojo em quina"
    std::optional<double> phif;           // downflooding angle, degrees
    bool zHalfDraft = false;              // Z to half the draft instead of the underwater centre
    double step = 1.0;                    // heel step of the criterion's sweep, degrees
};

// Empty when the inputs are usable, else the message to show.
std::string checkWeatherInputs(const WeatherInputs& in);

// The factors' tables, interpolated linearly and held at their ends.
double weatherX1(double BoverD);
double weatherX2(double Cb);
double weatherK(double AkPercent);  // Ak·100/(L·B)
double weatherS(double T);          // roll period, s

// The hull's side profile cut by a waterline (one height per station, hull
// axes): at each station the strip from the water up to the station's highest
// point, and from its lowest point up to the water, integrated along the
// length by the trapezoidal rule. Heights are above the base line.
struct LateralProfile {
    double above = 0.0, zAbove = 0.0;  // area and the height of its centre
    double below = 0.0, zBelow = 0.0;
};
LateralProfile lateralProfile(const Hull& Nuvem, std::span<const double> xbal, std::span<const double> waterline);

// The profile at the applied condition's floating position.
LateralProfile conditionProfile(const AnalysisState& applied);

// The least heel (degrees, a magnitude) at which the lee deck edge of some
// station reaches the water, at the condition's displacement and trim mode:
// heeling to positive angles for side >= 0 (the -Y deck edge goes under),
// to negative ones for side < 0 (the +Y deck edge). Each station's deck edge
// is its sheer point (deckEdgeIndex). Empty when it stays dry up to 90° or a
// heeled position is not found on the way.
std::optional<double> deckEdgeAngle(const AnalysisState& applied, int side = 1);

// The KG and GM the criterion uses: those of the condition, corrected for
// free surfaces.
struct WeatherStability {
    double KG = 0.0, GM = 0.0;
};
WeatherStability weatherStability(const AnalysisState& applied);

// The height (hull axes) of the keel at midship: the lowest point of the
// section at the mid-perpendicular, between the applied condition's
// perpendiculars, interpolated linearly between the stations' lowest points.
double keelAtMidship(const AnalysisState& applied);

// What the criterion reads of the condition.
struct WeatherShip {
    double displacement = 0.0;  // mass, t
    double keel = 0.0;          // height of the keel at midship (keelAtMidship)
    double d = 0.0;             // moulded draught: from the keel at midship to the waterline there
    double B = 0.0;             // moulded breadth
    double Lwl = 0.0;
    double Cb = 0.0;            // volume / (greatest submerged breadth · Lwl · d)
    double KG = 0.0, GM = 0.0;  // heights in the hull's axes, above its lowest point
    LateralProfile profile;
    std::optional<double> deckEdge;  // degrees
};
WeatherShip weatherShip(const AnalysisState& applied);

enum class Phi2Bound { fifty, phif, phic };
const char* phi2BoundKey(Phi2Bound b);  // "50", "phif", "phic"

struct WeatherResult {
    bool evaluated = false;  // false: `message` says why (the criterion then fails)
    std::string message;
    double P = 0.0, A = 0.0, Z = 0.0, lw1 = 0.0, lw2 = 0.0;
    double d = 0.0;  // the moulded draught the factors read
    double T = 0.0, C = 0.0, X1 = 0.0, X2 = 0.0, k = 0.0, r = 0.0, s = 0.0;
    double phi0 = 0.0, phi1 = 0.0, phi2 = 0.0;
    Phi2Bound phi2Bound = Phi2Bound::fifty;
    double phiGust = 0.0;       // where GZ first reaches lw2 (end of a, start of b)
    double areaA = 0.0, areaB = 0.0;  // m·rad
    std::optional<double> deckEdgeAngle;
    bool passArea = false, passPhi0 = false, passDeckEdge = false;
    bool passed = false;
    // The side of the condition's list, toward which the wind heels it
    // (upright: toward positive angles).
    ListSide side = ListSide::upright;
};

// The levers and the roll angle: everything that does not need the GZ curve.
WeatherResult weatherLevers(const WeatherShip& ship, const WeatherInputs& in);

// The criterion on a righting-arm curve (angles rising, degrees) that covers
// phi0 - phi1 to the least of 50° and phif. `levers` is weatherLevers' result.
WeatherResult evaluateWeather(const WeatherResult& levers, const WeatherShip& ship, const WeatherInputs& in,
                              std::span<const double> angles, std::span<const double> gz);

// The whole criterion on an applied condition: the levers, a heel sweep over
// the range they need at in.step, the deck-edge immersion angle and the
// checks. The wind heels the ship toward the side of its list: a condition
// that lists to negative angles is judged as its mirror image
// (stability/list_side.h). `angles` and `arms`, when given, receive the
// sweep's curve (toward the side judged).
WeatherResult weatherCriterion(const AnalysisState& applied, const WeatherInputs& in,
                               std::vector<double>* angles = nullptr, std::vector<double>* arms = nullptr);

// The report section, in the style of the six criteria' report.
std::vector<std::string> weatherReport(const WeatherResult& r, char sep = ',');

}  // namespace tavrels
