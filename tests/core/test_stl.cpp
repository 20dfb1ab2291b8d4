/*
 * Checks the STL reader on in-memory contents and on files. Binary and text encodings of one box
 * must give the same corners in order. Each malformed input in a table must be refused with an
 * error that starts with a given message and must leave no corners. A file larger than
 * kMaxStlFileBytes must be refused on its size alone. The text reader is also held to accept
 * signs, upper-case exponents, CR LF line ends and several solids in one file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <unistd.h>

#include "geometry/stl.h"
#include "mesh_fixtures.h"

namespace tavrels {
namespace {

TEST(StlReader, BinaryAndTextGiveTheSameCorners) {
    const meshes::Corners box = meshes::box(100, 20, 10);
    // The third header begins with the word a text file begins with, so the reader must tell the
    // two forms apart by more than that first word.
    for (const std::string& file : {meshes::binaryStl(box), meshes::textStl(box),
                                    // a binary header that begins like a text file
                                    meshes::binaryStl(box, "solid but binary")}) {
        const StlMesh m = readStl(file);
        ASSERT_TRUE(m.ok()) << m.error;
        // A box has 6 faces of 2 triangles each; corners are compared in the order the fixture
        // wrote them.
        ASSERT_EQ(m.triangles(), 12u);
        for (std::size_t i = 0; i < box.size(); ++i) {
            EXPECT_EQ(m.corners[i].X, box[i].X);
            EXPECT_EQ(m.corners[i].Y, box[i].Y);
            EXPECT_EQ(m.corners[i].Z, box[i].Z);
        }
    }
    // Writers' habits: signs on the numbers, upper-case exponents, CR LF, several solids.
    const StlMesh m = readStl(
        "solid a\r\nfacet normal +0 -0 1E+0\r\nouter loop\r\nvertex +1.5E+1 0 0\r\nvertex 0 1 0\r\nvertex 0 0 1\r\n"
        "endloop\r\nendfacet\r\nendsolid a\r\nsolid b\nendsolid\n");
    ASSERT_TRUE(m.ok()) << m.error;
    EXPECT_EQ(m.corners[0].X, 15.0f);
}

struct Hostile {
    const char* name;
    std::string contents;
    std::string expected;  // the start of the refusal
};

TEST(StlReader, HostileFilesAreRefusedWithTheirReason) {
    const std::string good = meshes::binaryStl(meshes::box(100, 20, 10));
    // 12 triangles take 80 + 4 + 12 × 50 = 684 bytes; cutting 7 leaves the 677 that the message
    // names.
    std::string truncated = good.substr(0, good.size() - 7);
    std::string huge = good;  // a header claiming 40 million triangles, 2 GB
    // Bytes 80 to 83 hold the binary triangle count, while the body still holds only 12 triangles.
    huge[80] = 0x00, huge[81] = 0x5a, huge[82] = 0x62, huge[83] = 0x02;
    meshes::Corners nan = meshes::box(100, 20, 10);
    nan[5].Y = std::numeric_limits<float>::quiet_NaN();
    meshes::Corners inf = meshes::box(100, 20, 10);
    inf[7].Z = std::numeric_limits<float>::infinity();
    const std::string text = meshes::textStl(meshes::box(100, 20, 10));

    // 1e39 lies beyond the largest float, so it is refused as non-finite, as NaN and infinity are.
    const Hostile cases[] = {
        {"empty", "", kMsgStlEmpty},
        {"no triangles (binary)", std::string(80, ' ') + std::string(4, '\0'), kMsgStlNoTriangles},
        {"no triangles (text)", "solid x\nendsolid x\n", kMsgStlNoTriangles},
        {"shorter than a header", "abc", "O arquivo STL está truncado: 3 bytes"},
        {"truncated binary", truncated, "O arquivo STL binário declara 12 triângulos, mas o seu tamanho (677 bytes)"},
        {"a count larger than the file", huge, "O arquivo STL binário declara 40000000 triângulos"},
        {"NaN vertex (binary)", meshes::binaryStl(nan), kMsgStlNotFinite},
        {"infinite vertex (binary)", meshes::binaryStl(inf), kMsgStlNotFinite},
        {"NaN vertex (text)", "solid\nfacet normal 0 0 0 outer loop vertex nan 0 0 vertex 0 1 0 vertex 0 0 1 "
                              "endloop endfacet endsolid", kMsgStlNotFinite},
        {"beyond a float (text)", "solid\nfacet normal 0 0 0 outer loop vertex 1e39 0 0 vertex 0 1 0 vertex 0 0 1 "
                                  "endloop endfacet endsolid", kMsgStlNotFinite},
        {"text cut short", text.substr(0, text.size() / 2), "O arquivo STL (texto) não pôde ser lido"},
        {"a word out of place", "solid\nfacet normal 0 0 0\nouter loop\nvertex 0 0 0\nvertex 0 1 0\nendloop\n",
         "O arquivo STL (texto) não pôde ser lido na linha 6: esperava-se \"vertex\""},
        {"a decimal comma", "solid\nfacet normal 0 0 0 outer loop vertex 0,5 0 0", "O arquivo STL (texto) não pôde"},
    };
    for (const Hostile& c : cases) {
        const StlMesh m = readStl(c.contents);
        EXPECT_FALSE(m.ok()) << c.name;
        EXPECT_TRUE(m.corners.empty()) << c.name;
        // rfind at position 0 tests for a prefix, so any detail after the expected start may vary.
        EXPECT_EQ(m.error.rfind(c.expected, 0), 0u) << c.name << ": " << m.error;
    }
}

TEST(StlReader, AFilePastTheLimitIsRefusedBeforeItIsRead) {
    namespace fs = std::filesystem;
    // The process id keeps concurrent test runs from sharing one file.
    const fs::path p = fs::temp_directory_path() / ("tavrels_big_" + std::to_string(::getpid()) + ".stl");
    { std::ofstream(p, std::ios::binary) << "solid"; }
    fs::resize_file(p, kMaxStlFileBytes + 1);  // sparse: nothing is written
    const StlMesh m = readStlFile(p.string());
    // The file is removed before the checks, so the large file is gone even when an expectation
    // fails.
    fs::remove(p);
    EXPECT_EQ(m.error, kMsgStlTooLarge);

    const StlMesh missing = readStlFile((fs::temp_directory_path() / "tavrels_no_such.stl").string());
    // A missing file's error names the path that was tried.
    EXPECT_NE(missing.error.find("tavrels_no_such.stl"), std::string::npos);
}

}  // namespace
}  // namespace tavrels
