#include "cli_common.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <system_error>

#include "hydrostatics/rotation.h"

namespace tavrels::cli {

namespace {
int g_status = 0;
}

nlohmann::ordered_json jnum(float v) {
    if (!std::isfinite(v)) return nullptr;
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    double d = v;
    if (ec == std::errc{}) std::from_chars(buf, end, d);
    return d;
}

nlohmann::ordered_json jnum(double v) {
    if (!std::isfinite(v)) return nullptr;
    return v;
}

nlohmann::ordered_json jpoint(const TPoint3D& p) { return nlohmann::ordered_json::array({jnum(p.X), jnum(p.Y), jnum(p.Z)}); }

nlohmann::ordered_json jpoints(const TPoint3DDynArray& pts) {
    auto a = nlohmann::ordered_json::array();
    for (const auto& p : pts) a.push_back(jpoint(p));
    return a;
}

nlohmann::ordered_json jnums(const std::vector<double>& v) {
    auto a = nlohmann::ordered_json::array();
    for (double d : v) a.push_back(jnum(d));
    return a;
}

Hull heeledHull(const HullModel& h, double heelDeg, double T0) {
    Hull hull = h.Nuvem;
    const RotationAxes axes{h.Depth, T0, h.Loa};
    for (auto& station : hull) rotCASCO(station, heelDeg, "rolll", axes);
    return hull;
}

std::vector<double> parseNumberList(const std::string& text, std::size_t count) {
    std::vector<double> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        const char* b = text.data() + start;
        const char* e = text.data() + comma;
        double v = 0.0;
        auto [ptr, ec] = std::from_chars(b, e, v);
        if (ec != std::errc{} || ptr != e) throw CLI::ValidationError("'" + text + "' is not a list of " + std::to_string(count) + " numbers");
        out.push_back(v);
        start = comma + 1;
    }
    if (out.size() != count) throw CLI::ValidationError("'" + text + "' is not a list of " + std::to_string(count) + " numbers");
    return out;
}

void run(const std::function<nlohmann::ordered_json()>& body) {
    try {
        nlohmann::ordered_json j = body();
        std::cout << j.dump(2) << '\n';
        g_status = 0;
    } catch (const Refused& r) {
        std::cerr << r.message << '\n';
        g_status = kExitRefused;
    }
}

int exitStatus() { return g_status; }

}  // namespace tavrels::cli
