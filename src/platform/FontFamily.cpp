// Japanese faces of the system mapped to the IPA families the set-up installs.
#include "platform/FontFamily.h"

namespace plat {

namespace {
// Sorts a Japanese face name into mincho or gothic by substrings of its UTF-8 bytes, then picks
// the proportional or fixed-width IPA family.
bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }
}  // namespace

std::string JapaneseFontFamily(const std::string& face) {
  const bool mincho = Contains(face, "明朝") || Contains(face, "Mincho") || Contains(face, "教科書") ||
                      Contains(face, "行書") || Contains(face, "楷書");
  const bool gothic = Contains(face, "ゴシック") || Contains(face, "ｺﾞｼｯｸ") || Contains(face, "Gothic") ||
                      Contains(face, "メイリオ") || Contains(face, "ﾎﾟｯﾌﾟ") || Contains(face, "ﾌﾟﾚｾﾞﾝｽ");
  if (!mincho && !gothic) return "";
  // The full-width Ｐ marks a proportional face: "ＭＳ Ｐゴシック" gives IPAPGothic, "ＭＳ ゴシック" IPAGothic.
  const bool proportional =
      Contains(face, "Ｐ") || face.rfind("HGP", 0) == 0 || Contains(face, "UI") || Contains(face, "メイリオ");
  // Tested first, so a name matching both lists counts as mincho.
  if (mincho) return proportional ? "IPAPMincho" : "IPAMincho";
  return proportional ? "IPAPGothic" : "IPAGothic";
}

}  // namespace plat
