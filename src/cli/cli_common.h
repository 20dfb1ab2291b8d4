#pragma once
// Conventions shared by every subcommand of tavrels-cli: one JSON object on
// stdout; a refused input (a usage error included) prints its message on
// stderr and exits with 2, printing nothing on stdout. Non-finite numbers are
// written as null; text that is not UTF-8 (a file name in Latin-1) is written
// with U+FFFD in place of each byte that does not decode.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "csv_output.h"
#include "geometry/hull_model.h"
#include "geometry/hull_file.h"
#include "geometry/point.h"

namespace tavrels::cli {

inline constexpr int kExitRefused = 2;
// The output could not be written (a full disk, a closed stream).
inline constexpr int kExitOutputFailed = 1;
// With --format csv, the heel sweep of gz or imo stopped at the trim limit:
// the rows up to it are printed, the abort message goes to stderr.
inline constexpr int kExitSweepAborted = 3;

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

// A copy of the hull heeled by rotCASCO about RotationAxis::roll (a heel of 0 leaves it as is).
Hull heeledHull(const HullModel& h, double heelDeg, double T0);

// The one rule for numbers on the command line: a finite decimal number
// written with a point: an optional "-", digits with an optional fraction
// (".5" and "5." too), an optional exponent ("1e9", "2.5E-3"). Refused: "",
// "nan", "inf", hex, a leading "+", a comma, a value beyond a double.
// Returns the reason for a refusal, or nothing when the text is a number.
std::optional<std::string> decimalNumberError(std::string_view text);
// The value of a text that passed the rule above (nullopt otherwise).
std::optional<double> parseDecimalNumber(std::string_view text);

// Parses "X,Y,Z" or "AP,FP" style lists of numbers, each under the rule above.
// Throws CLI::ValidationError naming `option` on a malformed list.
std::vector<double> parseNumberList(const std::string& text, std::size_t count, const std::string& option = "");

// Puts the rule above on every floating-point and integer option of `app`
// and of its subcommands and option groups, and on the number lists "--cg"
// (X,Y,Z) and "--pp" (AP,FP), so that a bad number is a usage error naming
// its option, refused before any file is read. Call after every subcommand is
// registered.
void checkNumericOptions(CLI::App& app);

// Parses the command line and runs the chosen subcommand. Exit status: 0 on
// success and for --help; 2 (kExitRefused) for any refusal: a usage error, a
// refused input, and anything unexpected (no exception leaves this function);
// 1 (kExitOutputFailed) when stdout cannot be written, with a message on stderr.
int runCommandLine(CLI::App& app, int argc, const char* const* argv);

// Runs a subcommand body: prints the JSON it returns (or, with --format csv,
// its table: `table` when given, else defaultTable), or the refusal message
// on stderr with exit status 2. The status is stored for main().
void run(const std::function<nlohmann::ordered_json()>& body, const TableOf& table = {});

// An array member too large to hold whole as a JSON value (a hull's points):
// `items` passes its elements one at a time to the function it is given.
struct StreamedArray {
    std::string key;
    std::function<void(const std::function<void(const nlohmann::ordered_json&)>&)> items;
};
// As run, with `tail` printed as the object's last member, element by
// element, in the same text the whole document would have. The CSV table
// never reads it.
void run(const std::function<nlohmann::ordered_json()>& body, const TableOf& table, const StreamedArray& tail);

// --format json|csv on every subcommand (json by default). Called by
// runCommandLine before the parse.
void addFormatOption(CLI::App& app);
int exitStatus();

// --keep-order (offsets) and --stations, --spacing, --scale (STL) on every
// subcommand that reads a hull. Called by runCommandLine before the parse.
void addImportOptions(CLI::App& app);
// The options given, and the hull file (offsets, or STL by its extension)
// imported with them.
HullFileOptions importOptions();
// The import options given on the command line, each in place of the one a
// project records (those not given leave the project's own).
struct ImportOverrides {
    std::optional<bool> keepOrder;
    std::optional<int> stations;
    std::optional<StationSpacing> spacing;
    std::optional<double> scale;
};
ImportOverrides importOverrides();
ImportResult importHullFile(const std::string& file);
// Prints the text the body returns as it is (not JSON), or its refusal.
void runText(const std::function<std::string()>& body);

// Registration of the subcommands, one file each.
void addImportCommand(CLI::App& app);
void addHydroCommand(CLI::App& app);
void addSolveCommand(CLI::App& app);
void addApplyCommand(CLI::App& app);
void addGzCommand(CLI::App& app);
void addImoCommand(CLI::App& app);
void addCurvesCommand(CLI::App& app);
void addKnCommand(CLI::App& app);
void addMaxKgCommand(CLI::App& app);
void addGridCommand(CLI::App& app);
void addReportCommand(CLI::App& app);
void addSliceCommand(CLI::App& app);
void addTanksCommand(CLI::App& app);
void addDamageCommand(CLI::App& app);
void addStrengthCommand(CLI::App& app);
void addBookletCommand(CLI::App& app);

// The Qt application the PDF's fonts need (offscreen, no display), made once.
void ensureGuiApplication();

}  // namespace tavrels::cli
