/*
 * Registers --allowable-sf and --allowable-bm as raw text and turns each given value into an
 * Allowable on demand. A text that parses as a number becomes one constant value. Any other text
 * is read as a CSV file whose named column holds the values.
 */
#include "strength_options.h"

#include <utility>

#include "cli_common.h"

namespace tavrels::cli {

namespace {

// One number over the whole length, or the CSV file of points whose header
// names `column`.
std::optional<Allowable> allowableOption(const std::string& text, const std::string& column,
                                         const std::string& option) {
    // The option's string stays empty when it was not typed, and that means no allowable.
    if (text.empty()) return std::nullopt;
    // The text is tried as a number before it is treated as a file name.
    if (const std::optional<double> v = parseDecimalNumber(text)) {
        // Written as !(v > 0) so that NaN is refused along with zero and negatives.
        if (!(*v > 0.0)) throw Refused{option + ": o valor admissível deve ser maior que 0."};
        // A single point at x = 0 carries the value over the whole length.
        return Allowable{{{0.0, *v}}};
    }
    AllowableRead r = readAllowableCsvFile(text, column);
    // The reader's error is prefixed with the option name so the message says which option failed.
    if (!r.ok()) throw Refused{option + ": " + r.error};
    return std::move(r.allowable);
}

}  // namespace

// The Option pointers are kept in `o` so callers can ask whether each option was typed.
void addAllowableOptions(CLI::App* cmd, AllowableOptions& o) {
    o.sfOpt = cmd->add_option("--allowable-sf", o.sf,
                              "Allowed shear force: one value in t over the whole length, or a CSV file with the "
                              "header x,sf and one x,value point per line (linear between them)");
    o.bmOpt = cmd->add_option("--allowable-bm", o.bm,
                              "Allowed bending moment: one value in t·m over the whole length, or a CSV file with "
                              "the header x,bm and one x,value point per line (linear between them)");
}

std::optional<Allowable> allowableSF(const AllowableOptions& o) { return allowableOption(o.sf, "sf", "--allowable-sf"); }
std::optional<Allowable> allowableBM(const AllowableOptions& o) { return allowableOption(o.bm, "bm", "--allowable-bm"); }

}  // namespace tavrels::cli
