#pragma once

// Small pieces the counter's entry dialogs share.
#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/utils/input_masked.h"

#include <QWidget>

#include <functional>

class QScrollArea;
class QVBoxLayout;

namespace dialogo_pecas {

// A row that answers a click anywhere on it, not only on its box or button.
// The click leaves the keyboard focus where it was.
class LinhaClicavel : public QWidget {
public:
    explicit LinhaClicavel(std::function<void()> onTap, QWidget *parent = nullptr);

private:
    std::function<void()> onTap_;
};

// Lets only the digits and the comma reach the number mask after it.
class VirgulaDigitosFormatter : public InputFormatter {
public:
    TextEditValue formatEditUpdate(const TextEditValue &oldValue, const TextEditValue &newValue) override;
};

// A titled frame without its own cancel, with "CANCELAR" and "CONFIRMAR".
DefaultDialogOptions cancelarConfirmar(const QString &objectName, const QString &titulo, int largura,
                                       std::function<void()> cancelar, std::function<void()> confirmar);
// A frameless scrolling list; *lista receives its column.
QScrollArea *listaRolavel(QVBoxLayout **lista, int alturaMinima);
}  // namespace dialogo_pecas
