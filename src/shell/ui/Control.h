// Control objects: dialog items bound to program values, shown and read back through the dialog.
#pragma once

#include <string>
#include <vector>

#include "platform/Types.h"

class cDialog;

// Control types; the dialog routes commands by them (2, 7 and 8 exist only as routing rules).
enum : int {
  CTRL_PLAIN = 0,
  CTRL_EDIT_2 = 2,
  CTRL_EDIT = 3,
  CTRL_CHECK = 5,
  CTRL_RADIO = 6,
  CTRL_TYPE_7 = 7,
  CTRL_TYPE_8 = 8,
};

class cControl {
 public:
  explicit cControl(int type, int id = 0) : m_nType(type), m_nId(id) {}
  virtual ~cControl() = default;

  // Shows the bound value.
  virtual void ToControl() {}
  // Reads the item into the bound value.
  virtual void FromControl() {}
  virtual void OnChange() {}
  virtual int OnNotify(WPARAM, LPARAM) { return 0; }
  virtual int OnScroll(WPARAM, LPARAM) { return 0; }
  virtual void Update() {}
  virtual void OnKillFocus() {}
  virtual void AfterCommand() {}
  virtual void OnKeyDown(int, LPARAM, int) {}

  void Bind(cDialog* dialog, int id);
  void SetText(const char* text);

  int Type() const { return m_nType; }
  int Id() const { return m_nId; }
  HWND Window() const { return m_hWnd; }

 protected:
  HWND m_hWnd = nullptr;
  cDialog* m_lpDialog = nullptr;
  HWND m_hDialog = nullptr;
  int m_nType;
  int m_nId;
};

// An item used only to be found and to have its text set.
class cPlainCtrl : public cControl {
 public:
  explicit cPlainCtrl(int id = 0) : cControl(CTRL_PLAIN, id) {}
};

class cTextCtrl : public cControl {
 public:
  using cControl::cControl;
};

// How an edit item is bound: its string and its limits (0 takes the default).
struct EditParams {
  // A one-line text of at most n characters.
  void SetText(int id, std::string* string, int n, int doubleByte);

  int nId = 0;
  std::string* lpString = nullptr;
  int nMaxChars = 0;
  int nMaxLineChars = 0;
  int nMaxLines = 0;
  int bDoubleByte = 0;
};

class cEdit : public cTextCtrl {
 public:
  cEdit() : cTextCtrl(CTRL_EDIT) {}

  void Bind(cDialog* dialog, const EditParams& params);
  void ToControl() override;
  void FromControl() override;
  // The filter of every change (EN_UPDATE), and once at binding.
  void OnChange() override;

 private:
  // Bytes read back, the terminating zero counted: a double-byte character may take two.
  int ReadSize() const;

  std::string* m_lpString = nullptr;
  int m_nMaxChars = 4096;
  int m_bDoubleByte = 0;
  int m_nMaxLineChars = 1024;
  int m_nMaxLines = 32;
  int m_bBinding = 0;
  std::string m_strPrev;
  int m_nSelStart = 0, m_nSelEnd = 0;
  int m_bFiltering = 0;
};

class cCheckCtrl : public cControl {
 public:
  cCheckCtrl(int id, int* value) : cControl(CTRL_CHECK, id), m_lpValue(value) {}
  void ToControl() override;
  void FromControl() override;

 private:
  int* m_lpValue;
};

class cRadioButton : public cControl {
 public:
  cRadioButton(int id, int* value, int buttonValue)
      : cControl(CTRL_RADIO, id), m_lpValue(value), m_nValue(buttonValue) {}
  void ToControl() override;
  // An unchecked button leaves the value alone: the checked one of the group sets it.
  void FromControl() override;

 private:
  int* m_lpValue;
  int m_nValue;
};

// Reports a control id missing from its list and asks the main window to close.
void ReportMissingControl(int id);

// The first control of the list with that id; null (reported) when there is none.
template <class T>
T* FindControl(std::vector<T>& list, int id) {
  for (T& control : list)
    if (control.Id() == id) return &control;
  ReportMissingControl(id);
  return nullptr;
}
