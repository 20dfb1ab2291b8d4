#pragma once
// The draft/trim response grid ("Rodar"). The hull is held at one heel; each
// sample sinks it so that the waterline at Loa/2 stands `draft` above its
// lowest point and slopes the waterline by the sample's trim (the hull itself
// is never trimmed), integrates it and keeps the LCB and the displacement.
//
// The samples are independent, so the sweep spreads the rows over threads;
// each thread has its own copy of the hull and its own integration buffers,
// and the tables come out identical to a serial run.
#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "analysis_state.h"
#include "geometry/hull_model.h"
#include "hydrostatics/condition.h"  // kMsgDensidade, kMsgDeslocMaiorFim

namespace tavrels {

inline constexpr const char* kMsgVariacaoInvalida = "Valores de Variação de Calado e/ou Trim são Inválidos.";
inline constexpr const char* kMsgDeslocProjNegativo = "Deslocamento de Projeto Inválido. Não pode ser menor que 0.";
// Followed by DeslocMax formatted "0.0000" and kMsgDeslocMaiorFim (" [Vol].").
inline constexpr const char* kMsgDeslocProjMaior =
    "Deslocamento de Projeto Inválido. Não pode ser maior do que o valor máximo volumétrico para esta embarcação: ";
inline constexpr const char* kMsgLCGProjeto = "LCG de Projeto Inválido. Não pode ser maior que Loa ou menor que 0.";

// A grid this large would keep the window busy for minutes (every sample is a
// whole integration); a step that small is a typing slip.
inline constexpr std::size_t kMaxGridSamples = 250000;
inline constexpr const char* kMsgGradeGrande =
    "Grade muito grande: a análise passaria de 250000 pontos. Aumente os passos.";

// The panel's inputs, parsed. Defaults are the texts of the form.
struct GridInputs {
    double DeCal = 0.0, AteCal = 20.0, PassoCal = 0.5;
    double DeTrim = -40.0, AteTrim = 40.0, PassoTrim = 2.0;  // degrees
    double banda = 0.0;                                       // heel, degrees
    double rho = 1.025;
    double LCG = 0.0, TCG = 0.0, VCG = 0.0;                   // design CG
    double DeslocProjAnalise = 0.0;                           // design displacement (mass)
    bool lcbFromOrigin = true;                                // "LCB a.p.O." (else "LCB a.p.E.P.")
};

// The values first + i*step, i = 0, 1, ..., up to `last` inclusive. A value
// that overshoots `last` by less than 1e-9*step still belongs to the grid, so
// 0 to 0.3 by 0.1 gives four values. Empty when step is not positive or the
// range is not finite; at most `cap` + 1 values are produced.
std::vector<double> gridValues(double first, double last, double step, std::size_t cap = kMaxGridSamples);

// The checks of "Rodar" in order; an empty text means the run may go on.
// The largest volume is measured on the way (state.cond.DeslocMax), the
// density is stored (state.cond.rho) and the integration's accumulated outputs
// are emptied; these stay even when a later check refuses. Nothing of the
// previous grid changes.
std::string validateGrid(AnalysisState& state, const GridInputs& in);

// What one run needs to know about the grid.
struct GridPlan {
    std::vector<double> trims, drafts;  // rows and columns
    double heel = 0.0;                  // degrees
    double T0 = 0.0;                    // reference height (Depth/2 in the analysis)
    double rho = 1.0;
    bool lcbFromOrigin = true;
};

struct GridTables {
    double minZ2 = 0.0;
    std::vector<std::vector<double>> LCB, Desl;  // [row][column]
};

// Lowest Z of the hull heeled by `heel` (NaN points passed over; 0 when none).
double lowestHeeledZ(const Hull& heeled);

// What a grid running on another thread shares with the one waiting for it:
// the drafts (columns) done so far, and a request to stop early (the tables
// are then incomplete and must be thrown away).
struct GridProgress {
    std::atomic<std::size_t> columnsDone{0};
    std::atomic<bool> cancel{false};
};

// The sweep. threads = 0 uses every core; 1 runs serially.
GridTables computeGrid(const HullModel& hull, const GridPlan& gridIn, unsigned threads = 0,
                       GridProgress* progress = nullptr);

// "Rodar" in the three parts a caller can spread over threads: the checks
// and the grid's values (on the state's thread; a non-empty message is the
// refusal, as runGrid's), the sweep (computeGrid, anywhere, with a hull that
// does not change meanwhile), and the storing of its tables.
struct PreparedGrid {
    std::string message;
    GridPlan plan;
};
PreparedGrid prepareGrid(AnalysisState& state, const GridInputs& in);
void storeGrid(AnalysisState& state, const GridInputs& in, GridPlan plan, GridTables tables);

// "Rodar": validates, then fills state.response with the new grid (the
// crossing emptied, the display data of the response shown), sets the heel
// of the whole analysis, resets the loading condition ("Alterar") and puts
// the reference height back at Depth/2. An empty text means success; a
// refusal leaves the previous grid as it was.
std::string runGrid(AnalysisState& state, const GridInputs& in, unsigned threads = 0);

}  // namespace tavrels
