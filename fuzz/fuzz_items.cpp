// libFuzzer target: any bytes as a weight-items CSV file. The reader must
// refuse them with a message naming where, or give items whose numbers are
// finite and whose names are UTF-8; the items it gives are then checked and,
// when the check passes, applied to a small box barge, which must end in a
// condition or a refusal; a condition gives finite shear forces and bending
// moments along the length.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "analysis_state.h"
#include "app/load_import.h"
#include "base/csv.h"
#include "geometry/offsets.h"
#include "hydrostatics/condition.h"
#include "hydrostatics/items.h"
#include "strength/strength.h"

namespace {

void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

const tavrels::AnalysisState& barge() {
    static const tavrels::AnalysisState s = [] {
        std::string text;
        for (int x = 0; x <= 20; x += 5)
            for (const char* yz : {" 0 0\n", " 4 0\n", " 4 3\n"}) text += std::to_string(x) + yz;
        tavrels::ImportResult r = tavrels::importOffsets(text, "barge.txt");
        require(r.ok(), "the fixture imports");
        tavrels::AnalysisState st;
        tavrels::loadImport(st, std::move(*r.imported));
        return st;
    }();
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view contents(reinterpret_cast<const char*>(data), size);
    const tavrels::ItemsCsvResult r = tavrels::readItemsCsv(contents);
    if (!r.ok()) {
        require(r.items.empty(), "a refusal gives no items");
        return 0;
    }
    for (const tavrels::WeightItem& it : r.items) {
        require(tavrels::validUtf8(it.name) == it.name, "names are UTF-8");
        require(std::isfinite(it.mass) && std::isfinite(it.lcg) && std::isfinite(it.tcg) && std::isfinite(it.vcg) &&
                    std::isfinite(it.fsm) && std::isfinite(it.l) && std::isfinite(it.b) && std::isfinite(it.rhoL) &&
                    std::isfinite(it.xAft) && std::isfinite(it.xFwd),
                "finite numbers");
    }
    tavrels::AnalysisState s = barge();
    if (!tavrels::checkItems(r.items, s.hull).empty()) return 0;
    tavrels::ConditionInputs in;
    in.usarItens = true;
    in.itens = r.items;
    const tavrels::ApplyResult a = tavrels::applyCondition(s, in);
    require(a.outcome != tavrels::ApplyOutcome::empty, "items with mass never make an empty condition");
    if (a.outcome == tavrels::ApplyOutcome::applied) {
        require(s.cond.comItens && s.cond.KGfluido == s.cond.KGsolido + s.cond.FSC, "the heights are kept");
        require(std::isfinite(s.cond.GMt), "a finite GMt");
        const tavrels::StrengthResult st = tavrels::longitudinalStrength(s, r.items);
        require(st.ok(), "an applied condition of items has its strength");
        for (const tavrels::StrengthRow& row : st.rows)
            require(std::isfinite(row.SF) && std::isfinite(row.BM), "finite SF and BM");
    }
    return 0;
}
