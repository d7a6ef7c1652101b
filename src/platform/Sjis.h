// Conversion between the data's Shift-JIS (CP932) bytes and the host's UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace plat {

// A byte that starts a two-byte Shift-JIS character.
constexpr bool IsSjisLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Bytes that cannot be converted become '?': host text is for people, never read back.
std::string SjisToUtf8(std::string_view sjis);
std::string Utf8ToSjis(std::string_view utf8);

// As SjisToUtf8, and false when some byte could not be converted.
bool SjisToUtf8Strict(std::string_view sjis, std::string& out);
// As Utf8ToSjis, and false when some character has no Shift-JIS form.
bool Utf8ToSjisStrict(std::string_view utf8, std::string& out);
// True when s is well-formed UTF-8.
bool IsValidUtf8(std::string_view s);

}  // namespace plat
