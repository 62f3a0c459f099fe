// The yes/no message box keeps all of its behaviour in its header and in UIMessageBox.
#include "screens/UIMessageBoxNY.h"
