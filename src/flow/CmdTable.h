// The player's command table: the handler of every command type this subsystem runs.
#pragma once

class cCmdTable;

// One constant table, built once; the play scene hands it to its stage.
const cCmdTable& PlayerCmdTable();
