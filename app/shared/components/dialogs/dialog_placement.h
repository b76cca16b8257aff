#pragma once

class QRect;
class QWidget;

// Where a dialog comes up: centred over the window that opened it (its parent
// window while that is on screen, else the active window, else the screen),
// and holding the keyboard. Placed by the program itself: a window manager left
// to choose would put a dialog whose opener is not mapped yet in a corner.
namespace dialog_placement {

// The window a dialog of `parent` stands over: its parent window while that is
// on screen, else the active window; null when there is none (the screen).
QWidget *host(const QWidget *parent);

// The area a dialog of `parent` is centred over, in global coordinates.
QRect hostArea(const QWidget *parent);

// Moves the top-level `dialog` so that its middle is the host area's, kept on
// the screen. Call before the dialog is mapped (showEvent) and again when it
// changes size.
void centre(QWidget *dialog);

// Gives the dialog's window the keyboard (on a desktop the window manager is
// asked to activate it as soon as it is mapped), unless another program has
// it: every window of the program asks for it through here.
void takeKeyboard(QWidget *dialog);

}  // namespace dialog_placement
