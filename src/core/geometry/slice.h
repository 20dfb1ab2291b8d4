#pragma once
// Cutting a closed triangle mesh of a hull into stations: planes x = const,
// each cut chained into one outline of the starboard half section, from the
// keel on the centreline over the deck back to the centreline (the stations
// that keep their order). The mesh may be the whole hull or one side, closed
// on the centre plane or open there.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/offsets.h"
#include "geometry/point.h"

namespace tavrels {

enum class StationSpacing {
    even,  // equal intervals
    ends,  // closer towards both ends, where the section area changes fastest (cosine spacing)
};

inline constexpr int kDefaultSliceStations = 101;
inline constexpr int kMaxSliceStations = 2001;

struct SliceOptions {
    int stations = kDefaultSliceStations;
    StationSpacing spacing = StationSpacing::even;
    double scale = 1.0;  // the mesh's unit in the hull's unit (0.001 for a mesh in mm)
};

inline constexpr const char* kMsgSliceScale = "A escala da malha deve ser um número positivo.";
// The least hull the import takes, in the hull's unit (m): below it the
// tolerances of the stations and the four decimals of the offsets leave
// nothing of the shape (a mesh in metres read with the scale of one in mm, a
// mesh of coordinates near 1e-39).
inline constexpr double kMinHullSize = 0.1;
inline constexpr const char* kMsgSliceSmall =
    "A malha é pequena demais: na escala dada, sua maior dimensão fica abaixo de 0,1 m, o menor casco aceito. "
    "Verifique a escala.";
inline constexpr const char* kMsgSliceLarge =
    "A escala é grande demais: as coordenadas da malha passariam de 3,4e38, o maior número que o programa "
    "guarda. Verifique a escala.";
inline constexpr const char* kMsgSliceStations = "O número de balizas deve ser um inteiro de 2 a 2001.";
inline constexpr const char* kMsgSliceAxis =
    "A maior dimensão da malha não está na direção X: o eixo X deve correr ao longo do navio (popa no menor X), "
    "com Z para cima.";
inline constexpr const char* kMsgSliceDense =
    "As balizas estão próximas demais para o comprimento da malha: use menos balizas.";

struct SlicedHull {
    // Every station's half outline in order, stations in ascending X; the
    // points in the mesh's axes, scaled.
    TPoint3DDynArray Cotas;
    std::vector<float> xbal;
    // The mesh's lowest vertex, scaled: the hull's Z = 0, which the cuts may
    // pass above. And the hull's zero (that vertex's height at the mesh's aft
    // end, on the centre plane) in the file's own coordinates and unit.
    float zLow = 0.0f;
    std::array<double, 3> origin{};
    std::string error;  // set (and the rest empty) when refused
    bool ok() const { return error.empty(); }
};

// X of the n stations from x0 to x1 (n >= 2).
std::vector<double> stationPositions(double x0, double x1, int n, StationSpacing spacing);

// corners: three per triangle, as readStl gives them.
SlicedHull sliceMesh(std::vector<TPoint3D> corners, const SliceOptions& options);

// The ordered offsets text of a sliced hull ("X Y Z" per line), which imports
// with the stations keeping their order into the same hull.
std::string offsetsText(const SlicedHull& sliced);

// Reads, slices and imports an STL file, as importOffsets does an offsets file.
// The hull's zero is the mesh's aft end and lowest vertex, whatever the stations.
ImportResult importStl(std::string_view contents, const std::string& filename, double T0,
                       const SliceOptions& options);
ImportResult importStlFile(const std::string& path, double T0, const SliceOptions& options);

}  // namespace tavrels
