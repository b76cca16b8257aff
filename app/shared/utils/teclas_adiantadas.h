#pragma once

// Keys typed ahead of the screen. A cashier types the next sale while the
// payment page is still opening or a sale is being finished; those keys must
// neither be lost nor act on what is about to go. While what is in front (the
// focused widget, or a dialog) belongs to a widget that is busy, the keys the
// keyboard sends wait here in the order they came; once the front can take
// them they go, one by one and in that order, to whatever is in front then.
// Keys that come while others wait queue behind them, so none overtakes.
// Esc, the back request, is the exception: made while the front is busy it
// is refused, as a page saving or a progress dialog refuses it.
//
// Only the keyboard's own keys (those the platform hands to a window) are
// held; a key sent straight to a widget by the program goes as it always did.

#include <functional>

class QWidget;

namespace teclas_adiantadas {

// While `ocupado` answers true, the keys that would reach `alvo` (it, or a
// widget inside it) wait. Holds for as long as `alvo` lives.
void esperarEnquanto(QWidget *alvo, std::function<bool()> ocupado);

// What `ocupado` answers may have changed: the waiting keys go where they can.
void rever();

}  // namespace teclas_adiantadas
