#pragma once
// What the cross curves and the limiting KG share: a list of displacements
// (given as masses or as volumes) checked against the hull, and a loading
// condition applied for one of them exactly as the window applies it.
#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "analysis_state.h"

namespace tavrels::booklet {

inline constexpr const char* kMsgListaDeslocVazia = "Nenhum deslocamento informado.";
inline constexpr const char* kMsgListaAngulosVazia = "Nenhum ângulo informado.";
inline constexpr const char* kMsgCancelado = "Cálculo cancelado.";

// A run that someone else may stop and watch: `cancel`, when set, is read
// before each displacement (or draft) and between the sweeps of one; a
// cancelled run returns kMsgCancelado and no rows. `done`, when given, counts
// the displacements (or drafts) finished.
struct RunControl {
    const std::atomic<bool>* cancel = nullptr;
    std::atomic<std::size_t>* done = nullptr;
    bool cancelled() const { return cancel != nullptr && cancel->load(std::memory_order_relaxed); }
    void finished() const {
        if (done != nullptr) done->fetch_add(1, std::memory_order_relaxed);
    }
};

struct Displacement {
    double volume = 0.0;
    double mass = 0.0;
};

// From masses (byMass) or volumes, with rho. Refuses an empty list, a density
// that is not positive, values that are not finite, and values <= 0 or above
// the largest volume the hull holds (the apply's own messages). `loaded` is
// the state as the import leaves it.
struct DisplacementCheck {
    std::string message;  // empty when accepted
    std::vector<Displacement> list;
};
DisplacementCheck checkDisplacements(const AnalysisState& loaded, const std::vector<double>& values,
                                     bool byMass, double rho);

// The longitudinal position of the centre of gravity: given, or (when empty)
// the LCB of the upright, untrimmed floating position of the displacement.
// The height KG and the trim mode complete the condition.
struct BookletCondition {
    Displacement displacement;
    double rho = 1.025;
    std::optional<double> lcg;
    std::optional<double> trimFixed;  // degrees; free trim when empty
    double KG = 0.0;
    // Weight items' TCG and free-surface correction: the CG is applied at
    // (LCG, tcg, KG + fsc), so KG stays the solid weight's height.
    double tcg = 0.0;
    double fsc = 0.0;
};

struct BookletApplied {
    AnalysisState state;
    std::string message;  // the apply's refusal or failure; empty when applied
    double LCG = 0.0;     // the LCG the condition was applied with
};

// Applies the condition to a copy of `loaded` (displacement mode, the CG at
// (LCG, 0, KG)).
BookletApplied applyBookletCondition(const AnalysisState& loaded, const BookletCondition& c);

// Refuses a given LCG outside 0..Loa and a fixed trim outside -75..75.
std::string checkLcgAndTrim(const AnalysisState& loaded, const std::optional<double>& lcg,
                            const std::optional<double>& trimFixed);

}  // namespace tavrels::booklet
