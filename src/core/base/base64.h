#pragma once
// Base64 (RFC 4648, the standard alphabet, with padding) for binary content
// kept in a text file, such as a project's STL hull.
#include <optional>
#include <string>
#include <string_view>

namespace tavrels {

std::string encodeBase64(std::string_view bytes);

// The bytes, or nothing when the text is not base64 as encodeBase64 writes
// it (a character outside the alphabet, a length not a multiple of 4, a
// padding anywhere but at the end). Line breaks and spaces are not taken.
std::optional<std::string> decodeBase64(std::string_view text);

// The length of the text encodeBase64 gives for `bytes` bytes.
constexpr std::size_t base64Length(std::size_t bytes) { return (bytes + 2) / 3 * 4; }

}  // namespace tavrels
