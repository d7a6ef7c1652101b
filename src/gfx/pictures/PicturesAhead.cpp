// The pictures made ahead: one set at a time, shared with the threads taking from it so that
// dropping it never pulls a picture from under a load that waits for it.
#include "gfx/pictures/PicturesAhead.h"

#include <mutex>
#include <set>

#include "gfx/device/Device.h"
#include "gfx/pictures/BitmapPicture.h"
#include "gfx/soft/SoftSurface.h"
#include "platform/Prefetch.h"

namespace {

struct Made {
  std::shared_ptr<const BitmapImage> picture;
  std::unique_ptr<SoftSurface> pixels;
};

struct Ahead {
  Ahead(const std::vector<std::string>& files, const TextureRecipe& textureRecipe)
      : recipe(textureRecipe),
        untaken(files.begin(), files.end()),
        work(files, [textureRecipe](const std::string& file) -> std::shared_ptr<void> {
          // Straight from the file where it can be; run-length data is decoded whole first.
          auto made = std::make_shared<Made>();
          auto size = std::make_shared<BitmapImage>();
          made->pixels = ReadTexturePixels(file, textureRecipe, *size);
          made->picture = std::move(size);
          if (!made->pixels) {
            made->picture = DecodeBmpAhead(file);
            if (!made->picture) return nullptr;
            made->pixels = MakeTexturePixels(textureRecipe, *made->picture);
          }
          return made;
        }) {}

  const TextureRecipe recipe;
  std::set<std::string, std::less<>> untaken;  // guarded by g_mutex
  plat::PrefetchBase work;
};

std::mutex g_mutex;
std::shared_ptr<Ahead> g_ahead;  // guarded by g_mutex

}  // namespace

void DDMakePicturesAhead(const std::vector<std::string>& files) {
  DDDropPicturesAhead();
  if (!lpDTCon || files.empty()) return;
  auto ahead = std::make_shared<Ahead>(files, CurrentTextureRecipe(nBpp));
  std::lock_guard lock(g_mutex);
  g_ahead = std::move(ahead);
}

void DDDropPicturesAhead() {
  std::shared_ptr<Ahead> dropped;
  {
    std::lock_guard lock(g_mutex);
    dropped = std::move(g_ahead);
  }
  // The workers are joined here, outside the lock, unless a taker still holds the set.
}

bool DDPictureAhead(std::string_view file) {
  std::lock_guard lock(g_mutex);
  return g_ahead && g_ahead->untaken.contains(file);
}

PictureAhead DDTakePictureAhead(std::string_view file, const TextureRecipe& recipe) {
  std::shared_ptr<Ahead> ahead;
  {
    std::lock_guard lock(g_mutex);
    if (!g_ahead) return {};
    const auto it = g_ahead->untaken.find(file);
    if (it == g_ahead->untaken.end()) return {};
    g_ahead->untaken.erase(it);
    ahead = g_ahead;
  }
  const std::shared_ptr<Made> made = std::static_pointer_cast<Made>(ahead->work.TakeUntyped(file, false));
  // The picture may carry its size only: without its pixels it is of no use.
  if (!made || recipe != ahead->recipe) return {};
  return PictureAhead{std::move(made->picture), std::move(made->pixels)};
}
