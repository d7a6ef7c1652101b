// The subsystems the main window procedure works with: dialogs, files, music, the placement file.
#pragma once

#include "shell/MainWindow.h"

class cPlaySession;

// Handed the play session its requests act on (the stage a file dialog opens, the replay it saves).
class cAppWindowServices : public cMainWindowServices {
 public:
  explicit cAppWindowServices(cPlaySession& session) : m_Session(session) {}
  void SetDialogMode(int on) override;
  void RunNameDialog() override;
  bool RunFileDialog(UINT request, WPARAM wParam, std::string& name) override;
  bool ActOnFile(UINT request, WPARAM wParam, const std::string& name) override;
  void StopMusic() override;
  bool IsDirect3D() override;
  bool IsTitleScene() override;
  int EnglishSetting() override;
  int WindowModeSetting() override;
  void SaveWindowPlacement(int x, int y, int width, int height, int maximised) override;

 private:
  cPlaySession& m_Session;
};
