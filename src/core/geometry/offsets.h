#pragma once
// The offsets import: a text file of X Y Z points of one side of the hull
// becomes the hull model with its working copies.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "geometry/hull_model.h"

namespace tavrels {

inline constexpr const char* kMsgInvalidCharacter =
    "Algum caractere inválido no arquivo das cotas (.txt).";
// A token of the allowed characters that is not a number (two decimal points,
// a lone minus sign, a lone exponent letter), a line of one or two numbers,
// or a value beyond a float; the refusal names the line after it.
inline constexpr const char* kMsgInvalidNumber = "Número inválido no arquivo das cotas (.txt).";
inline constexpr const char* kMsgNoPoints = "O arquivo das cotas não contém pontos.";
inline constexpr const char* kMsgFileTooLarge =
    "O arquivo das cotas é grande demais: o limite é de 256 MiB.";
// Far beyond any hull (some sixteen million points), short of exhausting the memory.
inline constexpr std::size_t kMaxOffsetsFileBytes = std::size_t{256} << 20;

// The draft range proposed to the response-surface analysis (the GUI formats it).
struct DraftRange {
    double de = 0.0;     // -Depth
    double ate = 0.0;    // Depth
    double passo = 0.0;  // 1.998 * Depth / 12
};

// Everything a successful import writes.
struct ImportedHull {
    HullModel hull;
    Limits limits;                   // bounding box of Nuvem
    MarkerLine aPPplot{}, fPPplot{}, MNplot{};
    Hull NuvemPlot;                  // deep copy of Nuvem
    TPoint3DDynArray QuilhaPlot, BordaPlot;
    Hull NuvemAnalise;               // shape of Nuvem, all zero
    std::vector<double> LinhaDaguaProj, LinhaDagua;  // one T0 per station
    DraftRange proposedDraftRange;
};

struct ImportResult {
    std::optional<ImportedHull> imported;  // empty when refused
    std::string error;                     // the message when refused
    bool ok() const { return imported.has_value(); }
};

// How the points of a file become stations.
struct ImportOptions {
    // Each station's points are its outline in the order given (from the keel
    // over the deck to the centreline), not re-ordered from the keel outwards.
    bool keepOrder = false;
};

// Parses the contents of an offsets file. T0 is the current reference draft
// (0 before any condition is applied). Never throws on bad input.
ImportResult importOffsets(std::string_view contents, const std::string& filename, double T0 = 0.0,
                           const ImportOptions& options = {});

// The import from the points on: sorting into stations, the shift to X = 0
// and Z = 0, the stations, the hull and its working copies. With keepOrder the
// points of each station keep their order in Cotas. Z = 0 is the lowest point
// unless zOrigin gives it (a surface's lowest point, which its stations may miss).
ImportResult importPoints(TPoint3DDynArray Cotas, const std::string& filename, double T0, bool keepOrder,
                          std::optional<float> zOrigin = std::nullopt);

// Reads the file and imports it; an unreadable file (a folder, a read error)
// is refused with a message naming it. The characters are checked while
// reading: an invalid byte refuses the file at once, and a file past
// kMaxOffsetsFileBytes is refused with kMsgFileTooLarge.
ImportResult importOffsetsFile(const std::string& path, double T0 = 0.0, const ImportOptions& options = {});

// Rounds to four decimals the way the "0.0000" text round trip does
// (half away from zero on the decimal digits).
double roundTo4(double v);

}  // namespace tavrels
