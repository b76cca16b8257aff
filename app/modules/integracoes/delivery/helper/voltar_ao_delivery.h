#pragma once

// Closes every screen stacked above the delivery board (a route whose name
// starts with "/delivery"); false, with nothing closed, when the board is not
// in the stack.
bool voltarAoDelivery();
