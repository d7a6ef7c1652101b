// The sound-effect requests of play and the menus, all on the one path into the table.
#include "sound/PlaySe.h"

#include "shell/Input.h"
#include "sound/DSound.h"

void PlaySystemSe(int n) { DSPlayTableSound(n); }

void PlayUserSe(int n) {
  if (n != 0) DSPlayTableSound(n + 16);
}

void DSPlayCursorSound(const cInput& input, int nMask, int nSound) {
  if ((nMask & 1) && (input.m_wDirection & (INPUT_LEFT | INPUT_RIGHT))) DSPlayTableSound(nSound);
  if ((nMask & 2) && (input.m_wDirection & (INPUT_UP | INPUT_DOWN))) DSPlayTableSound(nSound);
}
