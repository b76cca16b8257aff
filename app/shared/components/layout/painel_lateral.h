#pragma once

// A side panel of a page (a ≡ menu, a filter drawer): while it is open, the
// page's back request (Esc, or the title bar's arrow, which sends Esc to the
// page) closes the panel and goes no further, so the page stays.

#include <functional>

class QWidget;

namespace painel_lateral {

// `painel` is open while `aberto` answers true (when none is given, while it
// shows); `fechar` closes it. Holds for as long as `painel` lives.
void fecharAoVoltar(QWidget *painel, std::function<void()> fechar, std::function<bool()> aberto = {});

}  // namespace painel_lateral
