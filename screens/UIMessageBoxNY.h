// The yes/no message box: the message box that also tells whether it is up.
#pragma once

#include "screens/UIMessageBox.h"

// Its buttons read "Yes" and "No" in its template. Find it by object name ("UIMessageBoxNY"):
// a search by type for UIMessageBox finds this box too.
class UIMessageBoxNY : public UIMessageBox {
 public:
  bool isShowing = false;  // from Show until the box has been hidden

 protected:
  void OnShown() override { isShowing = true; }
  void OnHidden() override { isShowing = false; }
};
