// Installs the handlers of the commands this subsystem runs into the command table.
#pragma once

void InstallCmdHandlers();
