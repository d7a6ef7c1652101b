// Font faces opened on a thread of their own while start-up goes on.
#include "gfx/text/PreparedFontFaces.h"

#include <system_error>
#include <thread>

#include "platform/Thread.h"

namespace {

struct Preparation {
  // What the opener opens, and what it made of it (a face left closed when it failed). The
  // opener alone touches them until it is joined.
  std::vector<std::pair<std::string, int>> wanted;
  std::vector<FontFace> faces;
  std::thread opener;

  void Join() {
    if (opener.joinable()) opener.join();
  }
  // A process that ends during start-up waits for the opener before the faces go.
  ~Preparation() { Join(); }
};

Preparation g_Preparation;

void OpenWanted() {
  std::string why;  // reported by the font that opens the face again, if one does
  for (std::size_t i = 0; i < g_Preparation.wanted.size(); ++i)
    g_Preparation.faces[i].Open(g_Preparation.wanted[i].first.c_str(), g_Preparation.wanted[i].second, why);
}

}  // namespace

void PrepareFontFaces(std::vector<std::pair<std::string, int>> faces) {
  EndFontFacePreparation();
  g_Preparation.faces = std::vector<FontFace>(faces.size());
  g_Preparation.wanted = std::move(faces);
  try {
    // The player's own thread, by name, for those who watch what the program costs.
    g_Preparation.opener = plat::StartWorker("font-load", OpenWanted);
  } catch (const std::system_error&) {
    EndFontFacePreparation();
  }
}

bool TakePreparedFontFace(const char* szFace, int nHeight, FontFace& face) {
  g_Preparation.Join();
  const std::string name = szFace ? szFace : "";
  for (std::size_t i = 0; i < g_Preparation.faces.size(); ++i) {
    // A face taken is left closed, so two fonts of one face and height take one each.
    FontFace& prepared = g_Preparation.faces[i];
    if (prepared.IsOpen() && g_Preparation.wanted[i].second == nHeight && g_Preparation.wanted[i].first == name) {
      face = std::move(prepared);
      return true;
    }
  }
  return false;
}

void EndFontFacePreparation() {
  g_Preparation.Join();
  g_Preparation.faces.clear();
  g_Preparation.wanted.clear();
}
