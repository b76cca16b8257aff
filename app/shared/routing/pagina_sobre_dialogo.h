#pragma once

#include "platform/modular/navigator.h"

#include <QString>
#include <QVariant>

// A search page asked for from inside a modal dialog (a picker of the address
// editor) would open in the main window, behind that dialog, where nothing
// answers. Pushed through here it opens as usual on the navigator, but shows
// in a window of its own above the dialog: the page's pop closes the window,
// and closing the window (Esc, its close button) pops the page. Without a
// modal dialog on screen it is a plain push.
namespace pagina_sobre_dialogo {

bool push(const QString &path, const QVariant &data = {}, modular::ResultCallback onResult = {});

}  // namespace pagina_sobre_dialogo
