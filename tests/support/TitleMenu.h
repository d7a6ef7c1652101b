// The title's menu in a whole game run, chosen from with keys as a player chooses.
#pragma once

class GameRun;

// Waits until the title's menu takes keys, moves the cursor down to `entry` (a TitleEntry) and
// decides it with button 1. False when the menu did not come or does not list the entry.
bool ChooseTitleEntry(GameRun& run, int entry);
