// The temporary working folder of a test.
#include "support/WorkDir.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>

#include "platform/Path.h"

// Moves the process into a fresh, uniquely named temporary folder for the object's lifetime, then
// back again, dropping the path cache after each move.
ScopedWorkDir::ScopedWorkDir() : m_previous(std::filesystem::current_path()) {
  std::string pattern = (std::filesystem::temp_directory_path() / "player-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  m_path = pattern;
  std::filesystem::current_path(m_path);
  plat::InvalidatePathCache();
}

ScopedWorkDir::~ScopedWorkDir() {
  // The error_code overloads keep a failed cleanup from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::current_path(m_previous, ec);
  std::filesystem::remove_all(m_path, ec);
  plat::InvalidatePathCache();
}
