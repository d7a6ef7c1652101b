// The steps that write the sample game; each source file of the tool registers its own.
#pragma once

#include <filesystem>
#include <vector>

// One step: writes part of the sample game. While steps run, the working folder is the output
// folder, so a step writes through the data's own paths (g_PathTable, SaveToFile). Returns
// false on failure (say why on stderr); make-sample then stops and exits non-zero.
struct SampleStep {
  int order;  // steps run in ascending order; the folder tree is 10, data files 100 and up
  const char* name;
  bool (*run)(const std::filesystem::path& outDir);
};

// Registers a step at start, from a namespace-scope object in the step's own source file:
//   static const SampleStepRegistrar kSystemData{200, "system data", &WriteSystemData};
struct SampleStepRegistrar {
  SampleStepRegistrar(int order, const char* name, bool (*run)(const std::filesystem::path& outDir));
};

// Every registered step, sorted by order (then by name).
std::vector<SampleStep> SampleSteps();
