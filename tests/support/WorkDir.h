// A fresh temporary working folder for one test: entered on construction, left and removed afterwards.
#pragma once

#include <filesystem>

// The player addresses every file relative to the working folder, so tests that touch files
// run inside one of these. Path lookups are forgotten on entry and exit.
class ScopedWorkDir {
 public:
  ScopedWorkDir();
  ~ScopedWorkDir();
  ScopedWorkDir(const ScopedWorkDir&) = delete;
  ScopedWorkDir& operator=(const ScopedWorkDir&) = delete;

  const std::filesystem::path& Path() const { return m_path; }

 private:
  std::filesystem::path m_previous;
  std::filesystem::path m_path;
};
