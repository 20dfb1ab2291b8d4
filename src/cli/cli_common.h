#pragma once
// Conventions shared by every subcommand of tavrels-cli: one JSON object on
// stdout; a refused input prints its message on stderr and exits with 2,
// printing nothing on stdout. Non-finite numbers are written as null.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "geometry/hull_model.h"
#include "geometry/point.h"

namespace tavrels::cli {

inline constexpr int kExitRefused = 2;

// A refusal carrying the program's own message.
struct Refused {
    std::string message;
};

// Floats are written with their shortest round-trip decimal form
// (0.1f prints as 0.1, not 0.10000000149011612).
nlohmann::ordered_json jnum(float v);
nlohmann::ordered_json jnum(double v);
nlohmann::ordered_json jpoint(const TPoint3D& p);
nlohmann::ordered_json jpoints(const TPoint3DDynArray& pts);
nlohmann::ordered_json jnums(const std::vector<double>& v);

// A copy of the hull heeled by rotCASCO "rolll" (a heel of 0 leaves it as is).
Hull heeledHull(const HullModel& h, double heelDeg, double T0);

// Parses "X,Y,Z" or "AP,FP" style lists of numbers with a decimal point.
std::vector<double> parseNumberList(const std::string& text, std::size_t count);

// Runs a subcommand body: prints the JSON it returns, or the refusal message on
// stderr with exit status 2. The status is stored for main().
void run(const std::function<nlohmann::ordered_json()>& body);
int exitStatus();

// Registration of the subcommands, one file each.
void addImportCommand(CLI::App& app);
void addHydroCommand(CLI::App& app);
void addSolveCommand(CLI::App& app);
void addApplyCommand(CLI::App& app);
void addGzCommand(CLI::App& app);
void addImoCommand(CLI::App& app);
void addGridCommand(CLI::App& app);

}  // namespace tavrels::cli
