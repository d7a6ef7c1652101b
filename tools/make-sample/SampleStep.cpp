// The registry of sample steps.
#include "SampleStep.h"

#include <algorithm>
#include <cstring>

namespace {
// A function-local list: registrars in other files may run before this file's statics.
std::vector<SampleStep>& Registry() {
  static std::vector<SampleStep> steps;
  return steps;
}
}  // namespace

SampleStepRegistrar::SampleStepRegistrar(int order, const char* name, bool (*run)(const std::filesystem::path&)) {
  Registry().push_back(SampleStep{order, name, run});
}

std::vector<SampleStep> SampleSteps() {
  std::vector<SampleStep> steps = Registry();
  std::sort(steps.begin(), steps.end(), [](const SampleStep& a, const SampleStep& b) {
    return a.order != b.order ? a.order < b.order : std::strcmp(a.name, b.name) < 0;
  });
  return steps;
}
