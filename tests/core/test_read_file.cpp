// The whole-file reader the four readers of outside files share.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/read_file.h"
#include "fixtures.h"

using namespace tavrels;

namespace {

namespace fs = std::filesystem;

// The byte check for the cases that have one: any byte outside '0' to '9' is refused.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

struct TempDir : fixtures::TempDir {
    TempDir() : fixtures::TempDir("tavrels_read") {}
    // Writes the text in binary mode, so the file size equals the string's length, and returns the
    // full path.
    fs::path file(const std::string& name, const std::string& text) const {
        std::ofstream(path / name, std::ios::binary) << text;
        return path / name;
    }
};

TEST(ReadFileWhole, TheLimitTheBytesAndWhatCannotBeRead) {
    TempDir d;
    const std::string ten = "0123456789";
    struct Case {
        const char* what;
        std::string path;
        std::size_t limit;
        bool (*check)(char);
        ReadFailure failure;
    };
    const Case cases[] = {
        {"at the limit", d.file("a", ten).string(), 10, nullptr, ReadFailure::none},
        {"one byte over", d.file("b", ten + "0").string(), 10, nullptr, ReadFailure::tooLarge},
        {"empty", d.file("c", "").string(), 10, &isDigit, ReadFailure::none},
        {"a refused byte", d.file("d", "12x4").string(), 10, &isDigit, ReadFailure::badByte},
        // The bytes decide before the size: a long file of wrong bytes is
        // refused for its bytes, as a device of them is.
        {"over the limit with a refused byte", d.file("e", "x" + ten).string(), 10, &isDigit, ReadFailure::badByte},
        {"a folder", d.path.string(), 10, nullptr, ReadFailure::unreadable},
        {"no such file", (d.path / "none").string(), 10, nullptr, ReadFailure::unreadable},
        {"a device of zeros", "/dev/zero", 1 << 20, nullptr, ReadFailure::tooLarge},
        {"a device of zeros, checked", "/dev/zero", 1 << 20, &isDigit, ReadFailure::badByte},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FileRead r = readFileWhole(c.path, c.limit, c.check);
        EXPECT_EQ(r.failure, c.failure);
        // A successful read returns the whole file: the ten digits, or nothing for the empty file.
        // A failed read returns no contents at all.
        if (c.failure == ReadFailure::none)
            EXPECT_EQ(r.contents, fs::file_size(c.path) ? ten : "");
        else
            EXPECT_TRUE(r.contents.empty());
    }
}

}  // namespace
