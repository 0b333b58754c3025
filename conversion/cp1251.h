// Windows-1251, the Cyrillic code page of the device and of the maker's
// tools, to and from the UTF-8 strings the program works in on every system.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace l5 {

/// Decodes 1251 bytes. Every byte decodes: 0x98, which the code page leaves
/// unassigned, becomes U+0098, as Windows itself maps it, so that any byte
/// string survives a round trip.
std::string Cp1251ToUtf8(std::string_view bytes);

/// Encodes UTF-8 text as 1251 bytes. Returns nothing when the text holds a
/// character that 1251 has no byte for, or is not valid UTF-8; `unmappable`
/// then receives that character (U+FFFD for a malformed sequence).
std::optional<std::string> Utf8ToCp1251(std::string_view utf8, char32_t* unmappable = nullptr);

/// The character as a user reads it in a message, in UTF-8: "ü" (U+00FC);
/// a control character by its code alone.
std::string DescribeCharacter(char32_t c);

}  // namespace l5
