// The start-dialog choice record and its global object.
#include "data/user/BootData.h"

cBootData g_BootData;

cBootData::cBootData() {
  DrawMode() = 1;
  NoAsk() = 0;
}
