#pragma once

class QDialog;

// The dimmed area around a modal dialog. While the dialog is on screen the
// window it was opened from shows dimmed behind it, and a click on that area
// closes the dialog as Esc does (reject: a dialog that refuses to close stays).
//
// A modal dialog keeps every other window from the pointer, the window behind
// it included, so the area is a window of the dialog's own: laid over the
// window behind, with a hole where the dialog stands, and drawing that window
// dimmed (no compositor is needed for the dimming).
namespace dialog_barrier {

void install(QDialog *dialog);

}  // namespace dialog_barrier
