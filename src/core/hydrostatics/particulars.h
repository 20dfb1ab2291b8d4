#pragma once
// The hydrostatic particulars of an applied condition as named fields, and
// the table that names them once: the key the batch tool's JSON and CSV use,
// the label the window and the report show, the unit and where the value
// lives. The key and the label are the same texts today; a second language
// of the interface changes the labels only.
#include <array>
#include <cstddef>

namespace tavrels {

struct Particulars {
    // From the imported hull.
    double Loa = 0.0, Boca = 0.0, Pontal = 0.0;
    // From the applied condition.
    double rho = 0.0;
    double DeslocVol = 0.0, DeslocMassa = 0.0;
    double Lwl = 0.0, BocaMaxSub = 0.0;
    double CaladoAPP = 0.0, CaladoMN = 0.0, CaladoFPP = 0.0, CaladoLCF = 0.0, CaladoAbsoluto = 0.0;
    double LCBaep = 0.0, LCBao = 0.0;  // from the aft perpendicular, from the origin
    double LCFaep = 0.0, LCFao = 0.0;
    double TCB = 0.0;
    double VCBalb = 0.0, VCBao = 0.0;  // from the base line, from the origin
    double AreaPlanoFlut = 0.0, AreaMolhada = 0.0;
    double Cb = 0.0, Cp = 0.0, Cm = 0.0, Cwp = 0.0;
    double BMt = 0.0, GMt = 0.0;

    // The value of the table's row `row` (kParticularFields order).
    double operator[](std::size_t row) const;
    bool operator==(const Particulars&) const = default;
};

// One row of the particulars table. Units: 'x' is the length unit of the
// offsets; an empty unit is a ratio.
struct ParticularField {
    const char* key;    // JSON key and CSV column of the batch tool
    const char* label;  // the window's and the report's text
    const char* unit;
    double Particulars::*value;
};

inline constexpr int kParticularRows = 28;
inline constexpr std::array<ParticularField, kParticularRows> kParticularFields = {{
    {"Loa", "Loa", "'x'", &Particulars::Loa},
    {"Boca", "Boca", "'x'", &Particulars::Boca},
    {"Pontal", "Pontal", "'x'", &Particulars::Pontal},
    {"Dens. Água", "Dens. Água", "t/m³", &Particulars::rho},
    {"Desloc. [Vol]", "Desloc. [Vol]", "'x'³", &Particulars::DeslocVol},
    {"Desloc. [Massa]", "Desloc. [Massa]", "t", &Particulars::DeslocMassa},
    {"Lwl", "Lwl", "'x'", &Particulars::Lwl},
    {"Boca Máx. Sub.", "Boca Máx. Sub.", "'x'", &Particulars::BocaMaxSub},
    {"Calado na aPP", "Calado na aPP", "'x'", &Particulars::CaladoAPP},
    {"Calado na MN", "Calado na MN", "'x'", &Particulars::CaladoMN},
    {"Calado na fPP", "Calado na fPP", "'x'", &Particulars::CaladoFPP},
    {"Calado em LCF", "Calado em LCF", "'x'", &Particulars::CaladoLCF},
    {"Calado Absoluto", "Calado Absoluto", "'x'", &Particulars::CaladoAbsoluto},
    {"LCB a.p.E.P.", "LCB a.p.E.P.", "'x'", &Particulars::LCBaep},
    {"LCB a.p.O.", "LCB a.p.O.", "'x'", &Particulars::LCBao},
    {"LCF a.p.E.P.", "LCF a.p.E.P.", "'x'", &Particulars::LCFaep},
    {"LCF a.p.O.", "LCF a.p.O.", "'x'", &Particulars::LCFao},
    {"TCB", "TCB", "'x'", &Particulars::TCB},
    {"VCB a.p.L.B.", "VCB a.p.L.B.", "'x'", &Particulars::VCBalb},
    {"VCB a.p.O.", "VCB a.p.O.", "'x'", &Particulars::VCBao},
    {"Área Plano Flut.", "Área Plano Flut.", "'x'²", &Particulars::AreaPlanoFlut},
    {"Área Molhada", "Área Molhada", "'x'²", &Particulars::AreaMolhada},
    {"Cb", "Cb", "", &Particulars::Cb},
    {"Cp", "Cp", "", &Particulars::Cp},
    {"Cm", "Cm", "", &Particulars::Cm},
    {"Cwp", "Cwp", "", &Particulars::Cwp},
    {"BMt", "BMt", "'x'", &Particulars::BMt},
    {"GMt (Corrig.)", "GMt (Corrig.)", "'x'", &Particulars::GMt},
}};

// The rows that come from the imported hull (Loa, Boca, Pontal); the others
// are empty while no condition is applied.
inline constexpr int kParticularHullRows = 3;

// The labels in the table's order (StringGrid_DadosHid's first column).
inline constexpr std::array<const char*, kParticularRows> kParticularNames = [] {
    std::array<const char*, kParticularRows> names{};
    for (std::size_t r = 0; r < names.size(); ++r) names[r] = kParticularFields[r].label;
    return names;
}();

inline double Particulars::operator[](std::size_t row) const { return this->*kParticularFields[row].value; }

// A row the table gains beside the 28 (the items' heights, the list), with
// no field of Particulars behind it.
struct ExtraParticular {
    const char* key;
    const char* label;
    const char* unit;
};

}  // namespace tavrels
