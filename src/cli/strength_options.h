#pragma once
// The allowables of the longitudinal strength (strength, report --strength):
// --allowable-sf and --allowable-bm, each one number over the whole length or
// a CSV file of points.
#include <CLI/CLI.hpp>

#include <optional>
#include <string>

#include "strength/strength.h"

namespace tavrels::cli {

struct AllowableOptions {
    std::string sf, bm;  // as given: a number, else a CSV file
    CLI::Option* sfOpt = nullptr;
    CLI::Option* bmOpt = nullptr;
};

void addAllowableOptions(CLI::App* cmd, AllowableOptions& o);

// The allowable of an option (nothing when not given). A value not above 0
// or a refused file throws cli::Refused naming the option.
std::optional<Allowable> allowableSF(const AllowableOptions& o);
std::optional<Allowable> allowableBM(const AllowableOptions& o);

}  // namespace tavrels::cli
