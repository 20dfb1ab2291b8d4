#pragma once
// Large-angle stability: the heel step RotAnalise (heel the upright hull,
// find the floating position that carries the condition's displacement,
// integrate it, refresh the display copies) and the sweep that drives it one
// angle at a time, recording the righting arm GZ = CG[1].Y - TCBcalc.
//
// The sweep is a small state machine with no timer of its own: the window
// starts it, calls tickSweep from its timer until the sweep is no longer
// running, and may stop it in between. A batch run just ticks in a loop.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis_state.h"
#include "geometry/point.h"
#include "hydrostatics/floating_position.h"
#include "hydrostatics/rotation.h"

namespace tavrels {

inline constexpr const char* kMsgAngulosInvalidos = "Ângulos Inválidos.";
inline constexpr const char* kMsgDeslocamentoNulo = "Deslocamento Nulo.";
inline constexpr const char* kMsgTempoInvalido =
    "O tempo [milissegundos] deve ser valor inteiro e maior ou igual a 1.";
inline constexpr const char* kMsgTrimLimite = "Trim maior que 75º ou menor que -75º.";
inline constexpr const char* kMsgMuitosAngulos = "Passo muito pequeno: a análise passaria de 100000 ângulos.";

// The most angles one sweep records: a step so fine that a sweep would run
// for hours is a typing slip, refused up front by the window and the batch
// tool alike.
inline constexpr std::size_t kMaxSweepAngles = 100000;

// ---------------------------------------------------------------------------
// The heel step.

enum class RotStep : std::uint8_t {
    heel,       // a heel step (boolrot true); atualiza tells whether it aborted
    completed,  // the angle passed Ate: the loading condition is back (boolrot false)
};

// One call: advance thetaBanda by Passo (from De - Passo on the first call),
// then either complete the sweep or heel, solve, integrate and refresh the
// display copies. Reads the angles from state.sweep. On a solve whose trim
// leaves -75..75 (in either trim mode) the loading condition is put back,
// thetaBanda becomes 0 and state.sweep.atualiza is set; state.calc and the
// display then describe the loading condition.
// Precondition: a condition is applied (state.cond, hull imported).
RotStep RotAnalise(AnalysisState& state);

// Puts the model back into the loading condition: correcao := correcaoProj,
// thetaBanda := 0, NuvemAnalise lowered by correcaoProj[0], LinhaDagua :=
// LinhaDaguaProj, state.calc from the integration there, CG[1] := CG[0], and
// the display copies refreshed (heel 0, correcaoProj).
void restoreLoadingCondition(AnalysisState& state);

// refreshScene and meshPlot (the display of a heeled position) live in
// hydrostatics/floating_position.h.

// ---------------------------------------------------------------------------
// The sweep.

// The angles De, De + Passo, ... up to Ate that a sweep records. Refused
// (kMsgAngulosInvalidos) when a value is not finite, the step is not positive,
// the range is shorter than one step (unless De = Ate), or the step is lost to
// rounding anywhere in the range, so that the angle would stop moving; refused
// with kMsgMuitosAngulos beyond kMaxSweepAngles angles. Every sweep (the
// window's, the batch tool's, the limiting KG's trials) goes through it.
struct SweepAngles {
    const char* message = nullptr;  // nullptr: accepted
    std::size_t count = 0;          // the number of angles when accepted
};
SweepAngles checkSweepAngles(double De, double Ate, double Passo);

// True when adding `step` moves every value of magnitude up to `magnitude`:
// the step is at least the spacing of doubles there (where it is widest).
bool stepMovesUpTo(double magnitude, double step);

// The panel's four edits, parsed.
struct SweepRequest {
    double De = 0.0;
    double Ate = 180.0;
    double Passo = 5.0;
    double tempo = 1.0;  // timer interval, milliseconds
};

struct SweepStartResult {
    bool ok = false;
    std::string message;       // the refusal shown in an "ERRO" box
    bool uncheckMesh = false;  // the angles were refused: the mesh box is unchecked
};

// Validates (angles by checkSweepAngles, displacement, interval, in this
// order); a refused start changes nothing. Otherwise discards the previous results, runs the first
// step at De, records row 0 and places the markers, and leaves the sweep
// running with the given interval.
SweepStartResult startSweep(AnalysisState& state, const SweepRequest& request);

enum class SweepTick : std::uint8_t {
    idle,       // no sweep runs: nothing was done
    step,       // one more row recorded; the sweep goes on
    completed,  // the sweep ended after its last angle; the loading condition is back
    aborted,    // the solve failed: the rows so far remain; show sweepAbortMessage
};

// The message of an aborted sweep: in free trim the trim left -75..75
// (kMsgTrimLimite); in fixed trim the trim cannot leave it, so the sinkage
// solve failed (the solver's own kMsgNaoConvergiu).
const char* sweepAbortMessage(const AnalysisState& state);

// One timer tick.
SweepTick tickSweep(AnalysisState& state);

// "Parar": discards the angles (AngleBanda empty), puts the loading condition
// back with its markers, and stops the sweep.
void stopSweep(AnalysisState& state);

// The stability table (StringGrid_Analise_Estabil), one row per AngleBanda entry.
inline constexpr std::array<const char*, 9> kStabilityHeaders = {
    "Ângulo [º]", "GZ",         "Desloc. [Vol]", "Desloc. [Massa]", "LCB a.p.E.P.",
    "LCB a.p.O.", "TCB",        "VCB a.p.O.",    "Trim [º]"};
using StabilityRow = std::array<double, 9>;
std::vector<StabilityRow> stabilityRows(const AnalysisState& state);

// The labels over the 3D view.
std::string bandaLabel(double thetaBanda, char sep = ',');  // "Banda: 5,00º"
std::string trimLabel(double trim, char sep = ',');         // "Trim: 0,1234º"
inline constexpr const char* kBandaLabelZero = "Banda: 0º";  // after a stop

}  // namespace tavrels
