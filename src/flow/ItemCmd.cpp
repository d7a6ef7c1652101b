// Item commands called from outside the item-command list.
#include "flow/ItemCmd.h"

// Will add the command's flows, replace the flows of an ID with them or remove that ID's flows.
int CmdChangeFlow(cCharaBase&, const cFlowCmd&, int) { return 0; }
