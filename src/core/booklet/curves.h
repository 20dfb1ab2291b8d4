#pragma once
// Curves of form: the hydrostatic particulars of the upright hull over a
// series of drafts, each from one integration at a waterline through the
// draft at Loa/2 (sloped by a fixed trim when one is given). Positions are
// in the hull's axes as imported: X from the aftmost station, Z from the
// lowest point.
#include <array>
#include <string>
#include <vector>

#include "booklet/displacements.h"
#include "geometry/hull_model.h"

namespace tavrels::booklet {

inline constexpr const char* kMsgPassoInvalido = "Passo Inválido. Deve ser maior que 0.";
inline constexpr const char* kMsgIntervaloInvalido =
    "Intervalo Inválido. O valor final não pode ser menor que o inicial.";
inline constexpr const char* kMsgValorInvalido = "Valor Inválido. Todos os valores devem ser números finitos.";
inline constexpr const char* kMsgMuitosCalados =
    "Passo muito pequeno: a tabela passaria de 100000 calados.";
inline constexpr std::size_t kMaxDrafts = 100000;
inline constexpr const char* kMsgPassoArredondado = "Passo Inválido. É pequeno demais para mudar o calado.";

inline constexpr std::size_t kCurvesColumns = 18;
inline constexpr std::array<const char*, kCurvesColumns> kCurvesKeys = {
    "Calado", "Desloc. [Vol]", "Desloc. [Massa]", "LCB", "VCB", "LCF", "Área Plano Flut.",
    "Massa por Unid. Imersão", "BMt", "BMl", "KMt", "KMl", "Momento Trim 1º", "Área Molhada",
    "Cb", "Cp", "Cm", "Cwp"};
// Each column's unit, for a file in metres (empty for the coefficients).
inline constexpr std::array<const char*, kCurvesColumns> kCurvesUnits = {
    "m", "m³", "t", "m", "m", "m", "m²", "t/m", "m", "m", "m", "m", "t·m/º", "m²", "", "", "", ""};
// A column's name as a chart's axis names it: "LCB [m]", "Cb".
inline std::string curvesAxisName(std::size_t column) {
    if (column >= kCurvesColumns) return {};
    const std::string unit = kCurvesUnits[column];
    return std::string(kCurvesKeys[column]) + (unit.empty() ? "" : " [" + unit + "]");
}
using CurvesRow = std::array<double, kCurvesColumns>;

struct CurvesRequest {
    double De = 0.0, Ate = 0.0, Passo = 0.0;  // drafts De + i*Passo up to Ate (inclusive)
    double trim = 0.0;                        // degrees, bow up positive
    double rho = 1.025;
    unsigned threads = 0;                     // 0: the machine's cores
    RunControl control{};
};

// A value that does not exist at a draft is NaN in its row (shown as a
// dash, an empty CSV field, a JSON null): at a draft with nothing under the
// water, everything measured per unit of volume (LCB, VCB, BMt, BMl, KMt,
// KMl) and the form coefficients; without a waterplane, LCF and Cwp.
inline constexpr std::size_t kFirstCoefficient = 14;  // Cb, Cp, Cm, Cwp to the end

struct CurvesResult {
    bool ok = false;
    std::string message;  // the refusal, when not ok
    std::vector<CurvesRow> rows;
    // One per row: the water passes over the top of some station's data
    // (a deck at its side, an end lower than the depth). Such a row gives
    // the hull as its data close it, which is what the heeled sweep uses;
    // its form coefficients, which assume a hull piercing the water over its
    // length, do not exist there.
    std::vector<bool> aboveData;
    bool anyAboveData() const;
    // The inputs the table was computed for, as a report states them.
    double De = 0.0, Ate = 0.0, Passo = 0.0, trim = 0.0, rho = 1.025;
};

inline constexpr const char* kMsgAcimaDosDados =
    "Calados marcados com * passam do topo dos dados do casco em alguma baliza: ali os coeficientes de forma não "
    "existem (—).";

// De + i*Passo for i = 0, 1, ... while it does not pass Ate; a last draft
// that misses Ate only by the rounding of the division still counts.
// Empty when the series is invalid (see curvesOfForm for the messages).
std::vector<double> draftSeries(double De, double Ate, double Passo);

// One row at `draft` (level-water height at Loa/2) and `trim`.
CurvesRow curvesRow(const HullModel& hull, double draft, double trim, double rho);

// The water at `draft` and `trim` passes over the highest point of a station.
bool aboveHullData(const HullModel& hull, double draft, double trim);

// Refuses non-finite values, Passo <= 0, Ate < De, a trim outside -75..75,
// rho <= 0, more than kMaxDrafts drafts and a step lost to rounding (two
// drafts alike), each with its own message.
// checkCurvesRequest gives that message (empty when accepted) without any work.
std::string checkCurvesRequest(const CurvesRequest& request);
CurvesResult curvesOfForm(const HullModel& hull, const CurvesRequest& request);

}  // namespace tavrels::booklet
