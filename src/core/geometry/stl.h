#pragma once
// Reading STL surface meshes (binary and text). The reader is strict and
// bounded: the file's size is limited, a binary file's triangle count must
// match its size before anything is allocated, and every coordinate must be
// a finite number.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/point.h"

namespace tavrels {

inline constexpr const char* kMsgStlEmpty = "O arquivo STL está vazio.";
inline constexpr const char* kMsgStlNoTriangles = "O arquivo STL não contém triângulos.";
inline constexpr const char* kMsgStlTooLarge = "O arquivo STL é grande demais: o limite é de 512 MiB.";
inline constexpr const char* kMsgStlNotFinite = "O arquivo STL contém coordenadas que não são números finitos.";
// Some ten million triangles in binary, twice a fine hull's; short of exhausting the memory.
inline constexpr std::size_t kMaxStlFileBytes = std::size_t{512} << 20;

// The triangles, three corners each, as the file gives them (normals are not kept).
struct StlMesh {
    std::vector<TPoint3D> corners;
    std::string error;  // set (and corners empty) when refused
    bool ok() const { return error.empty(); }
    std::size_t triangles() const { return corners.size() / 3; }
};

// A binary file is one whose size is exactly 84 bytes plus 50 per triangle of
// its count; otherwise a file starting with "solid" is read as text, and any
// other is refused with the count it claims and the count its size holds.
StlMesh readStl(std::string_view contents);

// Reads the file (refused past kMaxStlFileBytes, before reading it) and parses it.
StlMesh readStlFile(const std::string& path);

}  // namespace tavrels
