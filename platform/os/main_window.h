#pragma once

class QWidget;

// The program's one main window, for services that act on it (full screen,
// dialogs that need a parent).
namespace os {

// The runner sets it once the window exists.
void setMainWindow(QWidget *window);
// The window set above; before that, the active top-level window (may be null).
QWidget *mainWindow();

bool isFullScreen();
// Enters or leaves full screen; leaving restores the window as it was
// (maximised or normal). False when there is no main window.
bool setFullScreen(bool fullScreen);

}  // namespace os
