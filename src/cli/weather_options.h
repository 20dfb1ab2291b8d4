#pragma once
// The weather criterion's options, shared by the imo and maxkg subcommands.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "stability/imo.h"
#include "stability/openings.h"
#include "stability/weather.h"

namespace tavrels::cli {

struct WeatherOptions {
    bool weather = false;
    double pressure = kWindPressureMax;
    std::vector<std::string> windage;  // NAME,AREA,HEIGHT each
    double bilgeKeelArea = 0.0;
    bool sharpBilge = false;
    double downflooding = 0.0;
    const CLI::Option* downfloodingOpt = nullptr;
    bool zHalfDraft = false;
};

void addWeatherOptions(CLI::App* cmd, WeatherOptions& o);

// Empty without --weather. A malformed --windage or a value out of range
// throws Refused. The criterion's heel step is 1 degree, or the sweep's
// own step when that is finer.
std::optional<WeatherInputs> toWeatherInputs(const WeatherOptions& o, double sweepStep);

nlohmann::ordered_json weatherJson(const WeatherResult& r);

// The downflooding angle of the openings bounds the IMO areas that end
// beyond it (criteria 2 and 3: to 40º or to it when less; an area left with
// no range has none, and fails) and the weather criterion's second angle,
// unless --downflooding was typed.
void boundByDownflooding(ImoInputs& in, std::optional<WeatherInputs>& weather, const Downflooding& d,
                         const WeatherOptions& o);

}  // namespace tavrels::cli
