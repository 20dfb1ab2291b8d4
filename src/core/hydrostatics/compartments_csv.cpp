// The compartments CSV reader (declared in compartments.h).
#include <array>
#include <set>

#include "hydrostatics/compartments.h"
#include "hydrostatics/csv_records.h"
#include "base/csv.h"

namespace tavrels {

namespace {

constexpr std::array<const char*, 9> kHeader = {"name",  "x_aft", "x_fwd",        "y_min",  "y_max",
                                                "z_min", "z_max", "permeability", "density"};
constexpr const char* kHeaderText = "name,x_aft,x_fwd,y_min,y_max,z_min,z_max,permeability,density";

}  // namespace

// A leading UTF-8 byte-order mark is dropped before splitting. Splitting errors and an empty file
// are refused, and the first record must pass headerIs against kHeader before any data record is
// read.
CompartmentsCsvResult readCompartmentsCsv(std::string_view text) {
    CompartmentsCsvResult res;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    detail::CsvSplit split = detail::splitRecords(text, kMaxCompartments, "compartimentos");
    if (!split.error.empty()) {
        res.error = std::move(split.error);
        return res;
    }
    if (split.records.empty()) {
        res.error = std::string("O arquivo de compartimentos está vazio: falta o cabeçalho ") + kHeaderText + ".";
        return res;
    }
    const detail::CsvRecord& header = split.records.front();
    if (!detail::headerIs(header, kHeader)) {
        res.error = "Linha " + std::to_string(header.line) + ": cabeçalho inválido. Use " + kHeaderText + ".";
        return res;
    }

    std::set<std::string> names;
    for (std::size_t r = 1; r < split.records.size(); ++r) {
        const detail::CsvRecord& rec = split.records[r];
        const std::string line = "Linha " + std::to_string(rec.line);
        // Every refusal clears the compartments already accepted, so a refused file gives only the
        // message and no list.
        const auto refuse = [&](std::string msg) {
            res.error = std::move(msg);
            res.compartments.clear();
            return res;
        };
        if (rec.fields.size() != kHeader.size())
            return refuse(line + ": " + std::to_string(rec.fields.size()) + " campos, o cabeçalho tem " +
                          std::to_string(kHeader.size()) + ".");
        Compartment c;
        // The name is trimmed and passed through validUtf8 before the empty check, so a name made
        // only of blanks is refused.
        c.name = validUtf8(detail::trimBlanks(rec.fields[0]));
        if (c.name.empty()) return refuse(line + ", campo name: o compartimento precisa de um nome.");
        const std::string where = line + ", compartimento \"" + c.name + "\", campo ";
        // v[k - 1] holds field k: v[0] is x_aft, v[1] is x_fwd, v[2] to v[5] are the y and z
        // limits, v[6] is permeability and v[7] is density.
        std::array<std::optional<double>, 8> v{};
        for (std::size_t k = 1; k < kHeader.size(); ++k) {
            const std::string_view f = detail::trimBlanks(rec.fields[k]);
            if (f.empty()) {
                // Only x_aft and x_fwd (k = 1, 2) are required; any other empty field stays
                // absent.
                if (k <= 2) return refuse(where + kHeader[k] + ": valor obrigatório.");
                continue;
            }
            v[k - 1] = detail::parseNumber(f);
            if (!v[k - 1])
                return refuse(where + kHeader[k] + ": \"" + validUtf8(f) +
                              "\" não é um número (use ponto como separador decimal).");
        }
        // Both x values are present here, because empty ones were refused above.
        c.xAft = *v[0];
        c.xFwd = *v[1];
        c.yMin = v[2];
        c.yMax = v[3];
        c.zMin = v[4];
        c.zMax = v[5];
        if (!(c.xAft < c.xFwd)) return refuse(where + "x_fwd: deve ser maior que x_aft.");
        // The limits are compared only when both are given; a single limit stands alone.
        if (c.yMin && c.yMax && !(*c.yMin < *c.yMax)) return refuse(where + "y_max: deve ser maior que y_min.");
        if (c.zMin && c.zMax && !(*c.zMin < *c.zMax)) return refuse(where + "z_max: deve ser maior que z_min.");
        if (v[6]) {
            c.permeability = *v[6];
            if (!(c.permeability > 0.0 && c.permeability <= 1.0))
                return refuse(where + "permeability: deve estar entre 0 (exclusive) e 1.");
        }
        c.density = v[7];
        if (c.density && *c.density < 0.0) return refuse(where + "density: não pode ser negativa.");
        // The name is recorded only after every other check passes, so the second record that uses
        // a name is the one refused.
        if (!names.insert(c.name).second) return refuse(where + "name: nome repetido.");
        res.compartments.push_back(std::move(c));
    }
    return res;
}

// The file is read whole, within kMaxCompartmentsCsvBytes. A read or size failure returns its
// message with no compartments.
CompartmentsCsvResult readCompartmentsCsvFile(const std::string& path) {
    const detail::FileText f = detail::readWholeFile(
        path, kMaxCompartmentsCsvBytes, "Não foi possível ler o arquivo de compartimentos: " + path,
        "O arquivo de compartimentos é grande demais (mais de 16 MiB): " + path);
    if (!f.error.empty()) {
        CompartmentsCsvResult res;
        res.error = f.error;
        return res;
    }
    return readCompartmentsCsv(f.text);
}

}  // namespace tavrels
