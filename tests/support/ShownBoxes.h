// Message boxes answered with OK while the object lives, their texts (UTF-8) kept in a list, and
// the line a box's text gains for a file that failed for the system's reason.
#pragma once

#include <string>
#include <vector>

#include "platform/FileFailure.h"
#include "platform/dialogs/MessageBox.h"

class ShownBoxes {
 public:
  explicit ShownBoxes(std::vector<std::string>& texts) {
    plat::SetMessageBoxAnswerer([&texts](const std::string& text, const std::string&, UINT) {
      texts.push_back(text);
      return IDOK;
    });
  }
  ~ShownBoxes() { plat::SetMessageBoxAnswerer(nullptr); }
  ShownBoxes(const ShownBoxes&) = delete;
  ShownBoxes& operator=(const ShownBoxes&) = delete;
};

// What follows the text of a box that names a file which failed for the reason err (an errno).
inline std::string ReasonLine(int err) { return "\n(" + plat::SystemReason(err) + ")"; }
