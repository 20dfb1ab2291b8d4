/*
 * Registers the weather criterion's options, parses --windage texts into elements, and turns the
 * options into checked WeatherInputs. It also prints a WeatherResult as JSON and lets the
 * openings' downflooding angle shorten the IMO areas and the weather angle. addWeatherOptions must
 * run first, because toWeatherInputs and boundByDownflooding dereference the stored
 * downfloodingOpt.
 */
#include "weather_options.h"

#include <algorithm>

#include "cli_common.h"

namespace tavrels::cli {

namespace {

// Surrounding spaces are trimmed before parsing, so " 100 " counts as a number. An empty or
// all-space field does not.
bool lastFieldIsNumber(std::string_view field) {
    const std::size_t first = field.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    return parseDecimalNumber(field.substr(first, field.find_last_not_of(' ') - first + 1)).has_value();
}

// NAME,AREA,HEIGHT: the name is everything before the last two commas. A
// name may hold commas ("casa, popa") but not end in a number: "a,100,10,7"
// is a fourth field, not an element named "a,100".
WindageElement windageElement(const std::string& text) {
    // c2 is the last comma and c1 the comma before it. The c2 == 0 test keeps c2 - 1 from wrapping
    // around when the text starts with its only comma.
    const std::size_t c2 = text.rfind(',');
    const std::size_t c1 = c2 == std::string::npos || c2 == 0 ? std::string::npos : text.rfind(',', c2 - 1);
    const std::string bad = "--windage: '" + text + "' is not NAME,AREA,HEIGHT";
    if (c1 == std::string::npos) throw Refused{bad};
    // For "casa, popa,12.5,3", the area is the text between c1 and c2 (12.5) and the height is
    // what follows c2 (3).
    const auto area = parseDecimalNumber(std::string_view(text).substr(c1 + 1, c2 - c1 - 1));
    const auto height = parseDecimalNumber(std::string_view(text).substr(c2 + 1));
    if (!area || !height) throw Refused{bad};
    const std::string name = text.substr(0, c1);
    // For "a,100,10,7", the name would be "a,100", whose last comma-field "100" is a number, so
    // the text is refused as four fields. In "casa, popa" the tail " popa" is not a number, so it
    // stays a name.
    if (const std::size_t c0 = name.rfind(','); c0 != std::string::npos && lastFieldIsNumber(name.substr(c0 + 1)))
        throw Refused{"--windage: '" + text +
                      "' has more than three fields; NAME,AREA,HEIGHT takes the last two as the area and the "
                      "height, and a name that holds commas must not end in a number"};
    return {name, *area, *height};
}

}  // namespace

void addWeatherOptions(CLI::App* cmd, WeatherOptions& o) {
    cmd->add_flag("--weather", o.weather, "Also check the severe wind and rolling criterion (weather criterion)");
    cmd->add_option("--wind-pressure", o.pressure, "Wind pressure P in Pa, 0 < P <= 504 (default 504)");
    cmd->add_option("--windage", o.windage,
                    "A windage element besides the hull's own profile: NAME,AREA,HEIGHT (area in m², height of "
                    "its centre above the base line in m); repeatable");
    cmd->add_option("--bilge-keel-area", o.bilgeKeelArea, "Total area Ak of the bilge keels and bar keel, m² (default 0)");
    cmd->add_flag("--sharp-bilge", o.sharpBilge, "The ship is sharp-bilged (k = 0.7)");
    o.downfloodingOpt = cmd->add_option("--downflooding", o.downflooding,
                                        "Downflooding angle in degrees, 0 < DEG <= 90 (default: none)");
    cmd->add_flag("--z-half-draft", o.zHalfDraft,
                  "Measure Z to half the moulded draught (above the keel at midship) instead of the centre of "
                  "the underwater profile");
}

std::optional<WeatherInputs> toWeatherInputs(const WeatherOptions& o, double sweepStep) {
    if (!o.weather) return std::nullopt;
    WeatherInputs in;
    in.P = o.pressure;
    // Each windage text is parsed before checkWeatherInputs runs, so a malformed element is
    // reported first.
    for (const std::string& w : o.windage) in.windage.push_back(windageElement(w));
    in.Ak = o.bilgeKeelArea;
    in.sharpBilge = o.sharpBilge;
    // phif is set only when --downflooding was typed, so its 0.0 default never reaches the inputs.
    if (o.downfloodingOpt->count() > 0) in.phif = o.downflooding;
    in.zHalfDraft = o.zHalfDraft;
    // A 5° sweep gives a 1° criterion step, and a 0.5° sweep gives 0.5°. A step of 0 or less
    // leaves WeatherInputs' own step.
    if (sweepStep > 0.0) in.step = std::min(1.0, sweepStep);
    // checkWeatherInputs returns an empty string when the inputs are accepted, and otherwise the
    // message to refuse with.
    if (std::string m = checkWeatherInputs(in); !m.empty()) throw Refused{m};
    return in;
}

nlohmann::ordered_json weatherJson(const WeatherResult& r) {
    nlohmann::ordered_json j;
    j["P"] = jnum(r.P);
    j["A"] = jnum(r.A);
    j["Z"] = jnum(r.Z);
    j["lw1"] = jnum(r.lw1);
    j["lw2"] = jnum(r.lw2);
    // Angles and areas that depend on the evaluated curve are null when it was not evaluated. The
    // message is written only in that case.
    const bool curve = r.evaluated;
    auto onCurve = [&](double v) { return curve ? jnum(v) : nlohmann::ordered_json(nullptr); };
    j["phi0"] = onCurve(r.phi0);
    j["phi1"] = jnum(r.phi1);
    j["phi2"] = onCurve(r.phi2);
    j["phi2Bound"] = curve ? nlohmann::ordered_json(phi2BoundKey(r.phi2Bound)) : nlohmann::ordered_json(nullptr);
    j["d"] = jnum(r.d);
    j["T"] = jnum(r.T);
    j["C"] = jnum(r.C);
    j["X1"] = jnum(r.X1);
    j["X2"] = jnum(r.X2);
    j["k"] = jnum(r.k);
    j["r"] = jnum(r.r);
    j["s"] = jnum(r.s);
    j["areaA"] = onCurve(r.areaA);
    j["areaB"] = onCurve(r.areaB);
    j["deckEdgeAngle"] = r.deckEdgeAngle ? jnum(*r.deckEdgeAngle) : nlohmann::ordered_json(nullptr);
    j["side"] = r.side == ListSide::upright ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(listSideKey(r.side));
    j["passed"] = r.passed;
    j["message"] = r.evaluated ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(r.message);
    return j;
}

void boundByDownflooding(ImoInputs& in, std::optional<WeatherInputs>& weather, const Downflooding& d,
                         const WeatherOptions& o) {
    // This does nothing without a positive angle, and also when --downflooding was typed, since
    // that typed value already stands.
    if (!d.angle || !(*d.angle > 0.0) || o.downfloodingOpt->count() > 0) return;
    const double phif = *d.angle;
    // An area end beyond phif is pulled back to phif, but never below the area's start. For
    // example, with 30–40 and phif 35 the range becomes 30–35, and with phif 25 it becomes 30–30,
    // an empty range.
    for (auto [de, ate] : {std::pair{&in.cr2De, &in.cr2Ate}, std::pair{&in.cr3De, &in.cr3Ate}})
        if (ate->value > phif) *ate = *imoField(jnum(std::max(phif, de->value)).dump());
    if (weather) weather->phif = phif;
}

}  // namespace tavrels::cli
