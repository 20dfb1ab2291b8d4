#pragma once
// The analysis state the window owns: plain structs grouped by subsystem, with
// the program's field names. Operations take the parts they need and say at
// the call site what they leave behind.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "geometry/hull_model.h"
#include "geometry/point.h"
#include "hydrostatics/compartments.h"
#include "hydrostatics/integration.h"
#include "hydrostatics/particulars.h"
#include "hydrostatics/secant_jacobian.h"

namespace tavrels {

// Display copies in level-water axes and what the 3D view places.
struct DisplayState {
    Hull NuvemPlot;
    TPoint3DDynArray QuilhaPlot, BordaPlot;
    Limits limits;                        // bounding box of NuvemPlot
    MarkerLine aPPplot{}, fPPplot{}, MNplot{};
    std::array<double, 18> CoordCBeCGplot{};  // cone_CB, cyl_CB, sphere_LCB, cone_CG, cyl_CG, sphere_LCG (scene X, Y, Z each)
    std::array<double, 18> CoordCFplot{};     // [1] scene X, [2] scene Z, [3] scene Y of sphere_LCF
    bool markersVisible = false;
    double waterPlateHeight = 0.0;        // T0 of the water plate
    // The panel mesh: resampled stations in hull axes (empty while the mesh
    // is off) and in the floating position shown.
    Hull NuvemMesh, NuvemMeshPlot;
    // No view draws this state (the booklet's trials): the displayed copy of
    // the hull is not kept, which saves a copy of every point at every step.
    bool headless = false;
    // The trim and draft (of the grid's kind) at which the response analysis
    // placed the hull: a sample of the track bars or the equilibrium. Empty
    // while the view shows the loading condition's own position.
    std::optional<std::array<double, 2>> analysisPlacement;
};

// The loading condition and its floating position.
struct ConditionState {
    Hull NuvemAnalise;
    std::vector<double> LinhaDagua, LinhaDaguaProj;
    double T0 = 0.0;
    std::array<double, 2> correcao{0, 0};
    std::array<double, 2> correcaoProj{0, 0};
    double DeslocProj = 0.0;
    double LCBinicial = 0.0;
    std::array<TPoint3D, 2> CG{};         // [0] as entered, [1] working / display position
    double rho = 0.0;
    double DeslocMax = 0.0;
    double aPPcalc = 0.0, fPPcalc = 0.0;
    bool trimLivre = true;                // "Trim Livre" checked (else "Trim Fixo")
    // Results of the applied condition.
    bool applied = false;                 // a condition with results is applied
    double LCBproj = 0.0, TCBproj = 0.0, VCBproj = 0.0;
    double LCBprojPlot = 0.0, VCBprojPlot = 0.0;
    double BMt = 0.0, GMt = 0.0;           // GMt from the fluid KG (CG[0].Z)
    // The heights of the applied condition's centre of gravity: the solid
    // weight's KG, the free-surface correction and KG fluid = KGsolido + FSC,
    // which is CG[0].Z. Without items FSC is 0 and both KGs are CG[0].Z.
    bool comItens = false;                // the condition was built from weight items
    double KGsolido = 0.0, FSC = 0.0, KGfluido = 0.0;
    // The heel at which a listed condition floats in equilibrium, degrees,
    // signed as the sweep's angles (negative: the +Y side goes down); NaN
    // when no equilibrium is found up to 90º. Left empty by the apply and
    // filled by settleList (stability/list_side.h) where the condition is
    // shown; empty too while the condition floats upright.
    std::optional<double> bandaEquilibrio;
    // The slack tanks whose fluid shifts at heel in the sweep (the free
    // surface taken as "shift"); empty otherwise, and after every apply.
    std::vector<ShiftingFluid> fluidos;
    // The two result tables as the apply filled them: the particulars
    // (StringGrid_DadosHid, Loa, Boca and Pontal from the hull) and one row per
    // entry of xbal2 (StringGrid_DadosHid_Detalh: X, SAC, centroid Y, centroid
    // Z, girth).
    Particulars DadosHid{};
    std::vector<std::array<double, 5>> DadosHidDetalh;
};

// The heel sweep.
struct SweepState {
    double thetaBanda = 0.0;
    bool checkRotate = true;
    bool boolrot = true;
    bool atualiza = false;
    std::vector<double> AngleBanda, KNbanda, DeslocBanda, LCBcalcPlot, VCBcalcPlot, TrimBanda;
    TPoint3DDynArray CBbanda;
    std::int32_t Nangle = 0;
    // The angles of the sweep that runs (or ran last), degrees, as validated
    // by its start, and the tick interval in milliseconds.
    double De = 0.0, Ate = 180.0, Passo = 5.0;
    std::int32_t intervalMs = 1;
    bool running = false;  // Timer1 enabled: the next tick runs a heel step
    // The last heel step's free-trim Jacobian, for the next step's solve while
    // cond.correcao is still that step's position; cleared with the sweep.
    std::optional<SecantJacobian> jacobian;
};

// The hull viewer: camera rig (two pivots and a camera), pan and zoom
// factors, flat-view flags and the scene objects the import and the reset
// size. The viewer draws from these; the window sets them.
inline constexpr double kPanFactorStart = 0.04999750012499375;  // dh1, dv1 when the window opens

struct ViewerState {
    double dh1 = kPanFactorStart, dv1 = kPanFactorStart;
    double ZOOM_slow = 0.5, ZOOM_fast = 2.0;
    std::int32_t ScaleForSmallBoats = 1;
    bool check2DFront = false, check2DProfile = false, check2DTop = false;
    bool PlotCorpoSub = true, PlotPPs = true, PlotBase = true, PlotMN = true;
    double ax = -25.0;  // inner pivot rotation about X, degrees
    double ay = 60.0;   // outer pivot rotation about Y, degrees
    double d = -20.0;   // camera distance on the inner pivot's Z axis
    TPoint3D pivot{};   // outer pivot (centre of rotation), scene axes
    double innerPivotScale = 1.0, dummy1Scale = 1.0, dummy2Scale = 1.0;
    double sphere1Size = 0.1;  // the centre-of-rotation marker Sphere1
    // Control-volume box StrokeCube1 (scene axes) and the grid Grid3D1.
    TPoint3D strokeCubePos{};
    double strokeCubeWidth = 1.0, strokeCubeHeight = 1.0, strokeCubeDepth = 1.0;
    double gridX = 0.0, gridWidth = 50.0, gridHeight = 50.0, gridFrequency = 1.0;
};

// The draft/trim response analysis: the grid of the last run ("row" = one
// trim, "column" = one draft), what the response viewer shows of it, and the
// crossing. Kept while the mode is off.
struct ResponseState {
    double DeCal = 0.0, AteCal = 0.0, PassoCal = 0.0;
    double DeTrim = 0.0, AteTrim = 0.0, PassoTrim = 0.0;  // degrees
    double DeslocProjAnalise = 0.0;  // design displacement (mass)
    double thetaBandaREC = 0.0;      // heel of the last run (degrees)
    double T0 = 0.0;                 // reference height of the last run (Depth/2)
    double minZ2 = 0.0;              // lowest Z of the heeled hull
    double rho = 0.0;                // density of the last run
    bool lcbFromOrigin = true;       // "LCB a.p.O." at the run (else "LCB a.p.E.P.")
    std::vector<double> trimarmazena, caladoarmazena;
    std::vector<std::vector<double>> LCBarmazena, DeslArmazena;  // [row][column]
    std::array<TPoint3D, 2> CGteste{};  // [0] design CG as entered, [1] as last placed
    // The response shown ("LCB" checked, else "Deslocamento") and its design.
    bool showLCB = true;
    std::vector<double> trimprojeto, Respostaprojeto;
    double minimoLCBanalise = 0.0, maximoLCBanalise = 0.0;
    double grid3D2Min = 0.0;  // the floor grid stays at the low end found by the last run
    // The crossing.
    TPoint3DDynArray LCBcross, DESLcross;
    double TrimEquilibrio = 0.0, CaladoEquilibrio = 0.0;
    bool equilibrioEncontrado = false;
    // Centre of buoyancy of the last floating placement (level-water axes).
    double LCBcalcPlot = 0.0, VCBcalcPlot = 0.0;

    bool empty() const { return trimarmazena.empty(); }
};

struct AnalysisState {
    HullModel hull;
    DisplayState display;
    ConditionState cond;
    Integration calc;   // the last integration
    SweepState sweep;
    ViewerState viewer;
    ResponseState response;
};

}  // namespace tavrels
