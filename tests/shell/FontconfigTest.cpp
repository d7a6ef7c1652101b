// Fontconfig started for the run's fonts must let the process end normally while another user of
// it (the dialog toolkit) still holds fonts from its caches.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "shell/Fontconfig.h"

namespace {

TEST(Fontconfig, TheProcessEndsNormallyWhileAnotherUserStillHoldsAFont) {
  EXPECT_EXIT(
      {
        if (!StartFontconfig()) std::_Exit(2);
        FcFontSet* fonts = FcConfigGetFonts(FcConfigGetCurrent(), FcSetSystem);
        if (!fonts || fonts->nfont == 0) std::_Exit(3);
        FcPatternReference(fonts->fonts[0]);  // kept as a toolkit keeps the fonts it shows
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
