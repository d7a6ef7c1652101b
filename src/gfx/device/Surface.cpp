// DDSURFACEDATA, the one picture type of the program, with creation, release and container helpers.
#include "gfx/device/Surface.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

#include "gfx/device/Batch.h"
#include "gfx/device/Blit.h"
#include "gfx/device/Device.h"
#include "gfx/device/DeviceCaps.h"
#include "gfx/soft/PixelFormat.h"
#include "gfx/soft/SoftDevice.h"
#include "gfx/soft/SoftSurface.h"
#include "platform/SjisLiteral.h"
#include "platform/Types.h"
#include "shell/Report.h"
#include "shell/ui/MesBox.h"

// Makes, copies, moves and frees picture records for two back ends: with lpDTCon set a record gets
// a DTDATA holding a texture, otherwise with lpDD a DDSDATA holding a plain surface. A Direct3D
// record that is not an alias is entered in TextureList by its address, so moving a record must
// carry its entry along, and DDRestoreSurface relies on that list to find the textures it makes
// again. Destroying a record only drops its entry; the memory behind it goes through
// DDReleaseSurfaceData. The container helpers keep a second container of creation parameters in
// step with the records.
std::list<DDSURFACEDATA*> TextureList;

namespace {

// Replacing in place keeps the texture's position in the list. Nothing happens when from is not
// listed, as for an alias.
void Rebind(DDSURFACEDATA* from, DDSURFACEDATA* to) { std::replace(TextureList.begin(), TextureList.end(), from, to); }
void Unbind(DDSURFACEDATA* sd) { TextureList.remove(sd); }
bool MayOwnTexture(const DDSURFACEDATA& sd) { return sd.lpDT != nullptr; }

// Names longer than 259 characters are cut, and the result is always terminated.
void SetName(char (&dst)[260], const char* src) { std::snprintf(dst, sizeof dst, "%s", src); }

void ShowTextureErrorAndClose() {
  if (lpDTCon && !lpDTCon->strTextureErr.empty()) ErrorBoxF("%s", lpDTCon->strTextureErr.c_str());
  DebugLogFatal(DDScreen.hWnd, "%s", "texture");
}

}  // namespace

HRESULT D3DCreateSoftTexture(int w, int h, bool bRenderTarget, bool bVideo, SoftTexture*& out) {
  // The width is rounded up to a multiple of 4 pixels: 5 x 10 at 4 bytes a pixel counts as 8 * 4 *
  // 10 = 320 bytes.
  const long long need = static_cast<long long>((w + 3) & ~3) * FormatBytes(lpDTCon->fmtTexture) * h;
  // Only video textures are held to the limit, and a limit of 0 means none. Filling the memory
  // exactly is still accepted. On refusal out is left untouched.
  if (bVideo && g_DDDeviceCaps.nVideoMemory > 0 && SoftSurface::VideoBytes() + need > g_DDDeviceCaps.nVideoMemory)
    return D3DERR_OUTOFVIDEOMEMORY;
  out = new SoftTexture;
  out->level0 = std::make_unique<SoftSurface>(w, h, lpDTCon->fmtTexture, bVideo);
  out->bRenderTarget = bRenderTarget;
  return D3D_OK;
}

// The source keeps its pointers, so both records name the same back-end data and only the list
// entry changes hands. This is what happens when a vector grows: the old element's destructor then
// finds no entry of its own to remove.
DDSURFACEDATA::DDSURFACEDATA(DDSURFACEDATA&& o) noexcept : DDSURFACEDATA(static_cast<const DDSURFACEDATA&>(o)) {
  if (MayOwnTexture(o)) Rebind(&o, this);
}

// Copies the pointers, not the pixels. The source keeps its list entry and the copy gets none, so
// a texture is not listed twice. Whatever this record held before is not freed here.
DDSURFACEDATA& DDSURFACEDATA::operator=(const DDSURFACEDATA& o) {
  if (this == &o) return *this;
  if (MayOwnTexture(*this)) Unbind(this);
  std::memcpy(static_cast<void*>(this), &o, sizeof *this);
  return *this;
}

DDSURFACEDATA& DDSURFACEDATA::operator=(DDSURFACEDATA&& o) noexcept {
  if (this == &o) return *this;
  // Must come before the copy, which overwrites the lpDT tested here, and before Rebind, whose new
  // entry for this address it would otherwise remove.
  if (MayOwnTexture(*this)) Unbind(this);
  std::memcpy(static_cast<void*>(this), &o, sizeof *this);
  if (MayOwnTexture(o)) Rebind(&o, this);
  return *this;
}

DDSURFACEDATA::~DDSURFACEDATA() {
  if (MayOwnTexture(*this)) Unbind(this);
}

// Existing data is kept, which lets a restore find the memory type, number and vertex buffer the
// record had before.
void DDSURFACEDATA::AllocBackEnd() {
  if (bDirect3D) {
    if (!lpDT) lpDT = new DTDATA;
  } else {
    if (!lpDDS) lpDDS = new DDSDATA;
  }
}

// With bPow2, 640 x 480 becomes 1024 x 512, while 256 stays 256 and 0 stays 0. Squaring comes last
// and takes the larger side, here 1024 x 1024, so the result is still a power of two.
void RoundTextureSize(int& nWidth, int& nHeight, bool bPow2, bool bSquareOnly) {
  if (bPow2) {
    for (int* v : {&nWidth, &nHeight}) {
      const unsigned u = static_cast<unsigned>(*v);
      if (u != 0 && (u & (u - 1)) != 0) *v = static_cast<int>(std::bit_floor(u) << 1);
    }
  }
  if (bSquareOnly) nWidth = nHeight = std::max(nWidth, nHeight);
}

void DDRoundTextureSize(int& nWidth, int& nHeight) {
  if (lpDTCon) RoundTextureSize(nWidth, nHeight, lpDTCon->bPow2 != 0, lpDTCon->bSquareOnly != 0);
}

bool DDCheckTextureSize(int nWidth, int nHeight) {
  if (!lpDTCon) return true;
  bool ok = true;
  // Compared as unsigned, a negative size turns into a huge one and fails too. Both sides are
  // tested before returning so that each gets its own message.
  if (static_cast<unsigned>(nWidth) > static_cast<unsigned>(lpDTCon->nMaxTextureWidth)) {
    ReportPrintf("このビデオカードでは横幅%dを超える画像はサポートされていません！"_sj, lpDTCon->nMaxTextureWidth);
    ok = false;
  }
  if (static_cast<unsigned>(nHeight) > static_cast<unsigned>(lpDTCon->nMaxTextureHeight)) {
    ReportPrintf("このビデオカードでは縦幅%dを超える画像はサポートされていません！"_sj, lpDTCon->nMaxTextureHeight);
    ok = false;
  }
  return ok;
}

// Follows one step only: the shared record is taken to be the owner of the texture.
void DDResolveAlias(DDSURFACEDATA*& lpSD) {
  if (lpDTCon && lpSD && lpSD->lpShareSD) lpSD = lpSD->lpShareSD;
}

namespace {

// With bRestore the names, number, vertex buffer, colour key flag and dt->MemType stay as
// recorded, and the MemType argument is not read.
bool CreateSurfaceD3D(DDSURFACEDATA* lpSD, int nWidth, int nHeight, int bColorKey, int nMemType, DTMEMORYTYPE MemType,
                      DDSURFACEDATA* lpShare, int bRestore) {
  lpSD->AllocBackEnd();
  DTDATA* dt = lpSD->lpDT;
  if (!bRestore) {
    SetName(lpSD->szName, "OffScreen");
    SetName(lpSD->szFile, "E");
    dt->MemType = MemType;
    dt->bColorKey = bColorKey == 1;
    lpSD->lpShareSD = lpShare;
    if (!lpShare) {
      dt->nNumber = lpDTCon->nTextureCount++;
      delete dt->lpVB;
      dt->lpVB = new SoftVertexBuffer{std::vector<TLVERTEX>(4)};
    }
  }
  // An alias records its size and stops: it gets no texture and no place in TextureList, and its
  // texture size is not rounded.
  if (lpShare) {
    lpSD->nWidth = lpSD->nTexWidth = nWidth;
    lpSD->nHeight = lpSD->nTexHeight = nHeight;
    lpSD->nMemType = nMemType;
    return true;
  }
  int w = nWidth, h = nHeight;
  DDRoundTextureSize(w, h);
  if (!DDCheckTextureSize(w, h)) ReportPrintf("%s", "上記の理由でテクスチャの描画が失敗する可能性があります。(空)"_sj);
  if (dt->MemType == DTMEMORYTYPE_VIDEO_NORT) dt->MemType = DTMEMORYTYPE_VIDEO_RT;
  SoftTexture* tex = nullptr;
  if (dt->MemType == DTMEMORYTYPE_VIDEO_RT) {
    dt->bRenderTarget = 1;
    const HRESULT hr = D3DCreateSoftTexture(w, h, true, true, tex);
    // Changing the type to system memory sends a new texture on into the next branch, which tries
    // again without the video limit.
    if (hr == D3DERR_OUTOFVIDEOMEMORY) {
      ReportPrintf("%s", "VRAM不足のためシステムメモリにテクスチャを作成します。(空)"_sj);
      dt->MemType = DTMEMORYTYPE_SYSTEM;
    } else if (hr != D3D_OK) {
      return false;
    }
  }
  if (dt->MemType == DTMEMORYTYPE_SYSTEM && !bRestore) {
    dt->bRenderTarget = 0;
    if (D3DCreateSoftTexture(w, h, false, false, tex) != D3D_OK) {
      ReportPrintf("D3DXCreateTexture Err hr = %x", static_cast<unsigned>(D3DERR_OUTOFVIDEOMEMORY));
      ShowTextureErrorAndClose();
      return false;
    }
  }
  if (!tex) return dt->lpTexture != nullptr;  // a restore keeps its system-memory texture
  // The old texture goes only once its replacement exists, so the failures above leave it in
  // place. lpSurface points into the texture and has to change with it.
  delete dt->lpTexture;
  dt->lpTexture = tex;
  dt->lpSurface = tex->level0.get();
  dt->desc = D3DSURFACE_DESC{tex->level0->Format(), tex->level0->Width(), tex->level0->Height()};
  // The system-memory copy is made by the first lock that writes: most render targets are never
  // locked, and a copy of each would double their memory.
  if (dt->MemType == DTMEMORYTYPE_VIDEO_RT && !bRestore) {
    delete dt->lpSystemSurface;
    dt->lpSystemSurface = nullptr;
  }
  // The size asked for and the texture's real size are kept apart: a picture 640 wide on a
  // power-of-two device has nWidth 640 and nTexWidth 1024.
  lpSD->nWidth = nWidth;
  lpSD->nHeight = nHeight;
  lpSD->nTexWidth = dt->desc.Width;
  lpSD->nTexHeight = dt->desc.Height;
  if (D3DSetRenderTarget(0, lpSD)) {
    // The texture was just made and holds zeros: a clear to a colour stored as zero (the render
    // targets the back end makes before the transparent colour is known) would only touch every
    // page of its memory.
    if (ARGBToPixel(tex->level0->Format(), lpDTCon->dwTransmitOpaque) != 0)
      lpDevice->Clear(nullptr, lpDTCon->dwTransmitOpaque);
    // Drawing returns to the target DDSetVirtualBackBuffer chose, or later drawing would land in
    // the new texture.
    D3DSetRenderTarget(0, lpDTCon->lpRestTarget);
  }
  // A restored record is already listed; a second entry would have it restored twice.
  if (!bRestore) TextureList.push_back(lpSD);
  return true;
}

bool CreateSurfaceDD(DDSURFACEDATA* lpSD, int nWidth, int nHeight, int bColorKey, int nMemType) {
  lpSD->AllocBackEnd();
  const D3DFORMAT fmt = DDSurfaceFormat();
  // Tested before the old surface is deleted, so a refused size leaves the record's pixels and
  // dimensions as they were.
  if (fmt == D3DFMT_UNKNOWN || nWidth <= 0 || nHeight <= 0) {
    ReportPrintf(nMemType == 0 ? "CreateSurface Video -> System Err" : "CreateSurface System Err");
    return false;
  }
  delete lpSD->lpDDS->lpSurface;
  lpSD->lpDDS->lpSurface = new SoftSurface(nWidth, nHeight, fmt, nMemType == 0);
  if (bColorKey == 1) lpSD->lpDDS->lpSurface->SetColorKey(true, dwColorKey);
  lpSD->nWidth = lpSD->nTexWidth = nWidth;
  lpSD->nHeight = lpSD->nTexHeight = nHeight;
  lpSD->nMemType = nMemType;
  DDFillRect(lpSD, 0, 0, nWidth, nHeight, 0);
  return true;
}

}  // namespace

// Direct3D is asked first. Under DirectDraw MemType, lpShare and bRestore have no effect, and
// nMemType 0 means video memory.
bool DDCreateSurface(DDSURFACEDATA* lpSD, int nWidth, int nHeight, int bColorKey, int nMemType, DTMEMORYTYPE MemType,
                     DDSURFACEDATA* lpShare, int bRestore) {
  if (!lpSD) return false;
  if (lpDTCon) return CreateSurfaceD3D(lpSD, nWidth, nHeight, bColorKey, nMemType, MemType, lpShare, bRestore);
  if (lpDD) return CreateSurfaceDD(lpSD, nWidth, nHeight, bColorKey, nMemType);
  return false;
}

// An alias gives up only its own DTDATA, never the shared texture. The pointers are cleared at the
// end, so a second call on the same record does nothing.
void DDReleaseSurfaceData(DDSURFACEDATA* lpSD) {
  if (!lpSD) return;
  if (DTDATA* dt = lpSD->lpDT) {
    if (!lpSD->lpShareSD) {
      // The batch and the device are told to forget the surface while it still exists; both calls
      // need pointers that the deletes below make invalid.
      DDForgetSurface(lpSD);
      if (lpDevice && dt->lpSurface) lpDevice->Forget(dt->lpSurface);
      delete dt->lpTexture;
      delete dt->lpVB;
      delete dt->lpSystemSurface;
      const int n = dt->nNumber;
      // Matching by number also drops entries of other records that carry the same texture number.
      // It has to run before dt is deleted, because the test reads the number through each entry's
      // lpDT, this record's included.
      TextureList.remove_if([n](DDSURFACEDATA* e) { return e->lpDT && e->lpDT->nNumber == n; });
      delete[] dt->lpPalIndex;
    }
    delete dt;
    lpSD->lpDT = nullptr;
    lpSD->lpShareSD = nullptr;
  }
  if (DDSDATA* dds = lpSD->lpDDS) {
    delete dds->lpSurface;
    delete[] dds->lpPalIndex;
    delete dds;
    lpSD->lpDDS = nullptr;
  }
}

void DDReleaseSurface(DDSURFACEDATA* lpSD) { DDReleaseSurfaceData(lpSD); }

// The records stay in the vector, emptied. Call it before clearing the vector, since their
// destructors free no pixels.
void DDReleaseSurfaceVector(std::vector<DDSURFACEDATA>& vec) {
  for (DDSURFACEDATA& sd : vec) DDReleaseSurfaceData(&sd);
}

void DDReleaseSurfaceList(std::list<DDSURFACEDATA>& lst) {
  for (DDSURFACEDATA& sd : lst) DDReleaseSurfaceData(&sd);
}

// Only 4, 8 and 9 count as failures; any other code, 0 included, passes.
bool DDCheckResult(int nCode) {
  switch (nCode) {
    // Why a picture failed belongs where a user can read it.
    case 4: ReportPrintfEcho("CREATESURFACE_ERR"); return false;
    case 8: ReportPrintfEcho("LOADIMAGE_ERR"); return false;
    case 9: ReportPrintfEcho("SETCOLORKEY_ERR"); return false;
    default: return true;
  }
}

namespace {
DDSURFACEINFO MakeRow(int bColorKey, int nMemType, DTMEMORYTYPE MemType, DDSURFACEDATA* lpShare) {
  DDSURFACEINFO row;
  row.bColorKey = bColorKey;
  row.nMemType = nMemType;
  row.MemType = MemType;
  row.lpShareSD = lpShare;
  return row;
}
}  // namespace

bool DDPushSurface(std::vector<DDSURFACEDATA>& vecSD, std::vector<DDSURFACEINFO>& vecInfo, int nWidth, int nHeight,
                   int bColorKey, int nMemType, DTMEMORYTYPE MemType, DDSURFACEDATA* lpShare) {
  // The record must sit in the vector before its surface is made, because its address goes into
  // TextureList. Growth moves the earlier records, so lpShare must not point into this vector
  // unless it has room to spare. On failure record and row both stay, keeping the indexes in step.
  vecSD.emplace_back();
  vecInfo.push_back(MakeRow(bColorKey, nMemType, MemType, lpShare));
  return DDCreateSurface(&vecSD.back(), nWidth, nHeight, bColorKey, nMemType, MemType, lpShare, 0);
}

bool DDPushSurfaceList(std::list<DDSURFACEDATA>& lstSD, std::list<DDSURFACEINFO>& lstInfo, int nWidth, int nHeight,
                       int bColorKey, int nMemType, DTMEMORYTYPE MemType, DDSURFACEDATA* lpShare) {
  lstSD.emplace_back();
  lstInfo.push_back(MakeRow(bColorKey, nMemType, MemType, lpShare));
  return DDCreateSurface(&lstSD.back(), nWidth, nHeight, bColorKey, nMemType, MemType, lpShare, 0);
}

bool DDInsertSurfaceList(std::list<DDSURFACEDATA>& lstSD, std::list<DDSURFACEINFO>& lstInfo, int nIndex, int nWidth,
                         int nHeight, int bColorKey, int nMemType, DTMEMORYTYPE MemType, DDSURFACEDATA* lpShare) {
  // An index at or past the end appends, and a negative one inserts at the front: with three
  // records, 5 appends and -2 becomes 0.
  if (nIndex >= static_cast<int>(lstSD.size()))
    return DDPushSurfaceList(lstSD, lstInfo, nWidth, nHeight, bColorKey, nMemType, MemType, lpShare);
  if (nIndex < 0) nIndex = 0;
  auto sdPos = std::next(lstSD.begin(), nIndex);
  // The row list may be shorter when a caller kept them out of step; insert at its end then.
  auto infoPos = nIndex < static_cast<int>(lstInfo.size()) ? std::next(lstInfo.begin(), nIndex) : lstInfo.end();
  auto it = lstSD.emplace(sdPos);
  lstInfo.insert(infoPos, MakeRow(bColorKey, nMemType, MemType, lpShare));
  return DDCreateSurface(&*it, nWidth, nHeight, bColorKey, nMemType, MemType, lpShare, 0);
}

// Finds the record by address, not by content, and counts along to reach the matching row. Returns
// 0 when it is not in the list.
int DDEraseSurfaceList(std::list<DDSURFACEDATA>& lstSD, std::list<DDSURFACEINFO>& lstInfo, DDSURFACEDATA* lpSD) {
  int index = 0;
  for (auto it = lstSD.begin(); it != lstSD.end(); ++it, ++index) {
    if (&*it != lpSD) continue;
    // Released before it is erased, as erasing alone would leave its pixels allocated.
    DDReleaseSurface(lpSD);
    lstSD.erase(it);
    if (index < static_cast<int>(lstInfo.size())) lstInfo.erase(std::next(lstInfo.begin(), index));
    return 1;
  }
  return 0;
}

// Under Direct3D this returns true without setting desc or lpPixels, so the result alone does not
// show that there are pixels to use. Under DirectDraw a missing or lost surface gives false, and
// rows lie desc.lPitch bytes apart.
bool DDLock(DDSURFACEDATA* lpSD, DDSURFACEDESC2& desc, BYTE*& lpPixels, int) {
  if (lpDTCon) {
    DebugLogPrintf("%s", "D3DではDDLockは未対応"_sj);
    return true;
  }
  desc.dwSize = 124;
  if (!lpSD || !lpSD->lpDDS || !lpSD->lpDDS->lpSurface) return false;
  SoftSurface* s = lpSD->lpDDS->lpSurface;
  if (s->IsLost()) return false;
  desc.dwWidth = s->Width();
  desc.dwHeight = s->Height();
  desc.lPitch = s->Pitch();
  desc.lpSurface = s->Bits();
  lpPixels = s->Bits();
  return true;
}
