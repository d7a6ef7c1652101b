// The installed font family that stands for a Japanese face name of the system.
#pragma once

#include <string>

namespace plat {

// The matching IPA gothic or mincho family (proportional or fixed) for a Japanese face of the
// system given in UTF-8, or "" for a name that is not one.
std::string JapaneseFontFamily(const std::string& faceUtf8);

}  // namespace plat
