// The sample game written and its project data loaded, for the tests of stages and replays.
#pragma once

// Writes the sample game into the working folder and loads its database and common palette;
// false (and why on stderr) when a step fails.
bool LoadSampleProject();
