#pragma once
// Soundex phonetic code and the choice of a structure's class from its
// caption, for structures that older project files store without a kind.
#include <string>
#include <string_view>

namespace kv {

/// Four-character American Soundex code ("door" -> "D600"); letters only are
/// coded, H and W do not separate equal codes, vowels and other characters do.
/// An empty text gives an empty code.
std::string Soundex(std::string_view text);

/// "Door", "Window", "Roof", "Floor" or "Wall" for a caption, by the Soundex
/// code of the lower-cased caption and then by telling fragments of it.
std::string KindFromCaption(std::string_view caption);

} // namespace kv
