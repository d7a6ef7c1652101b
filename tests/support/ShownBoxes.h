// Message boxes answered with OK while the object lives, their texts (UTF-8) kept in a list.
#pragma once

#include <string>
#include <vector>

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
