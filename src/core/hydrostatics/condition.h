#pragma once
// The loading condition: "Aplicar" validates the inputs of the "Dados de
// Entrada" panel, fixes the design displacement, finds the floating position
// and computes the hydrostatic particulars and the display copies; "Alterar"
// clears it all so that a new condition can be entered.
//
// The window parses its edits (decimal comma) into ConditionInputs and shows
// the returned message in an "ERRO" box; the batch tool does the same with
// its options. Everything computed lands in the AnalysisState.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "analysis_state.h"
#include "hydrostatics/items.h"
#include "hydrostatics/particulars.h"

namespace tavrels {

inline constexpr const char* kMsgDeslocNegativo = "Deslocamento Inválido. Não pode ser menor que 0.";
// Followed by DeslocMax formatted "0.0000" (decimal comma) and kMsgDeslocMaiorFim.
// Shown for a mass above rho * DeslocMax and, after the density check, for a
// draft whose design volume is above DeslocMax (at or above the deck height).
inline constexpr const char* kMsgDeslocMaior =
    "Deslocamento Inválido. Não pode ser maior do que o valor máximo volumétrico para esta embarcação: ";
inline constexpr const char* kMsgDeslocMaiorFim = " [Vol].";
inline constexpr const char* kMsgTrimFixo = "Trim Fixo Inválido. Não pode ser maior que 75º ou menor que -75º.";
inline constexpr const char* kMsgLCG = "LCG Inválido. Não pode ser maior que Loa ou menor que 0.";
// A density that is not a positive number would give negative or zero masses
// shown as results; refused after the four checks above.
inline constexpr const char* kMsgDensidade = "Densidade Negativa ou Igual a Zero.";
// A positive density far below any liquid a ship floats in (1e-320 would be
// taken) is a slip of the exponent: refused with the limit.
inline constexpr double kDensidadeMinima = 0.1;  // t/m³
inline constexpr const char* kMsgDensidadeMinima = "Densidade Inválida. Não pode ser menor que 0,1 t/m³.";
// The refusal of a water density (kMsgDensidade, kMsgDensidadeMinima), or nullptr.
const char* densityRefusal(double rho);
inline constexpr const char* kMsgNaoConvergiu =
    "Programa demorou demais ou não conseguiu convergir. Tente um CG mais razoável.";

enum class ImmersionMode {
    Calado,        // "Calado Sem Trim": a draft at zero trim fixes the displacement
    Deslocamento,  // "Deslocamento [Massa]": a displacement mass
};

// The panel's inputs as numbers. Defaults are the window's.
// How the tanks' free surface counts (hydrostatics/tank_loading.h).
enum class FreeSurfaceMode { fsm, shift, none };

// A tank (a compartment with a density) filled to a percentage of its capacity.
struct TankFill {
    std::string name;
    double percent = 0.0;
};

struct ConditionInputs {
    ImmersionMode immersion = ImmersionMode::Calado;
    double calado = 0.0;     // edit_calado (draft mode)
    double desloc = 0.0;     // edit_desloc (mass, displacement mode)
    double rho = 1.025;      // edit_dens; a positive finite number (else kMsgDensidade)
    bool trimLivre = true;   // "Trim Livre" (else "Trim Fixo")
    double trimFixo = 0.0;   // edit_trim_fixo, degrees (fixed-trim mode)
    double CGx = 0.0, CGy = 0.0, CGz = 0.0;  // edit_CGx, edit_CGy, edit_CGz
    bool ppGiven = false;    // btn_checkbox_pp (else "Fixar nos Limites do Lwl Inicial")
    double ap = 0.0, fp = 0.0;  // edit_ap, edit_fp (only with ppGiven)
    // "Usar Itens de Carga": the items make the condition. The mode becomes
    // the displacement mass and the mass and CG fields above are ignored:
    // the condition is sum(m) at (LCG, TCG, KG fluid).
    bool usarItens = false;
    std::vector<WeightItem> itens;
    // Tanks filled by percentage, with the items, and how their free surface
    // counts. applyCondition leaves them alone: applyWithTanks loads them.
    std::vector<TankFill> tanques;
    FreeSurfaceMode superficieLivre = FreeSurfaceMode::fsm;
};

enum class ApplyOutcome {
    applied,       // floating position found, results computed
    empty,         // no displacement: nothing to show, the entry panel stays enabled
    refused,       // a validation failed; `message` says which
    solverFailed,  // no equilibrium; `message` is kMsgNaoConvergiu and "Alterar" has run
};

struct ApplyResult {
    ApplyOutcome outcome = ApplyOutcome::empty;
    std::string message;  // shown in a box titled "ERRO" when not empty
};

// With usarItens the items are checked first (checkItems: the message names
// the item and the field) and their totals replace the mass and the CG;
// state.cond.KGsolido / FSC / KGfluido keep the totals' heights.
// "Aplicar". Precondition: a hull is imported (state.hull not empty).
// On a refused input only DeslocMax, rho and (with given perpendiculars)
// aPPcalc/fPPcalc have changed. On success state.cond holds the condition
// (correcaoProj, LinhaDaguaProj, T0, DeslocProj, LCBinicial, CG, trimLivre),
// state.calc the integration at the floating position (InterpCUM and WP
// turned into level-water axes), state.display the copies and markers, and
// state.cond.DadosHid / DadosHidDetalh the two tables.
ApplyResult applyCondition(AnalysisState& state, const ConditionInputs& inputs);

// The transverse metacentric radius BMt from the waterplane's outline in
// level-water axes: the trapezoidal rule on y^3 along its -Y side (as far as
// X rises), over the volume. The applied condition and the curves of form
// both take it from here, so that a draft of the curves and a condition
// applied at that draft agree. 0 for an empty outline.
double transverseRadius(const TPoint3DDynArray& level, double volume);

// "Alterar": zeroes the condition, puts the perpendicular markers back where
// the import placed them, and re-runs the apply with a draft just below the
// keel so that the empty condition results. The imported hull is untouched.
void alterar(AnalysisState& state);

// The inputs "Alterar" leaves in the panel (draft "0", the rest at defaults);
// the apply it runs uses the draft kAlterarDraft instead.
ConditionInputs defaultInputs();
inline constexpr double kAlterarDraft = -0.001;

// One row of the particulars table (StringGrid_DadosHid): the 28 of
// kParticularFields, then the rows of the items and of a list.
struct Particular {
    const char* name;             // the label the window and the report show
    std::optional<double> value;  // rows 3..27 are empty while no condition is applied
    std::string text{};           // a particular that is a word, not a number (the side of the list)
    const char* key = name;       // the batch tool's JSON key and CSV column
    const char* unit = "";
};

// The side an applied condition lists to: the side its righting arm at the
// upright position (TCG - TCB) turns it to. Positive heel angles lower the
// -Y side; a centre of gravity on +Y lists the ship to negative angles.
// Upright when that arm is within tol::kListArm x Boca of zero (or no
// condition is applied).
enum class ListSide : int { negative = -1, upright = 0, positive = 1 };
ListSide listSide(const AnalysisState& state);
// The side that goes down: "+Y" (negative angles), "-Y" (positive angles),
// "" when upright.
const char* listSideKey(ListSide side);

// The two rows a listed condition adds.
inline constexpr const char* kParticularBanda = "Banda de Equilíbrio [º]";
inline constexpr const char* kParticularLadoBanda = "Lado da Banda";
inline constexpr std::array<ExtraParticular, 2> kListParticulars = {{
    {kParticularBanda, kParticularBanda, "º"},
    {kParticularLadoBanda, kParticularLadoBanda, ""},
}};

// Rows 0..2 from the imported hull; rows 3..27 from the applied condition;
// while items make the applied condition, three more (kItemParticulars):
// the solid KG, the free-surface correction and the fluid KG; while the
// applied condition lists, two more: the equilibrium heel (bandaEquilibrio,
// empty until settleList has found it) and the side that goes down ("+Y" or
// "-Y", as text).
std::vector<Particular> particulars(const AnalysisState& state);

// The table of section data (StringGrid_DadosHid_Detalh): one row per entry
// of the extended station list of the applied condition.
inline constexpr std::array<const char*, 5> kSectionHeaders = {
    "Posição X", "SAC(X)", "Centroide Ysub", "Centroide Zsub", "Perimetro Sub."};
using SectionRow = std::array<double, 5>;  // xbal2, areabal2, centrobal2 Y, Z, perSubCUM2

// Empty while no condition is applied.
const std::vector<SectionRow>& sectionRows(const AnalysisState& state);

}  // namespace tavrels
