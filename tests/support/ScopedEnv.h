// An environment variable changed for a scope.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

// An environment variable set (or unset, for null) for a scope, then put back as it was.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : m_name(name) {
    if (const char* was = std::getenv(name)) m_was = was;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (m_was)
      setenv(m_name, m_was->c_str(), 1);
    else
      unsetenv(m_name);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* m_name;
  std::optional<std::string> m_was;
};
