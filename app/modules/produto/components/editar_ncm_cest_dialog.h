#pragma once

#include <QString>
#include <QWidget>

#include <optional>

// A fiscal code typed on the field or on the dialog's numeric keypad.
namespace codigo_fiscal {
// The text after a keypad key ("0".."9", "00" or "⌫"): a key that would pass
// `maximo` characters is ignored whole.
QString teclar(const QString &texto, const QString &tecla, int maximo);
}  // namespace codigo_fiscal

// "Digite o código do NCM": answers the 8 digits, or nothing when cancelled.
class EditarNcmDialog {
public:
    static std::optional<QString> show(QWidget *parent, const std::optional<QString> &ncm);
};

// "Digite o código do CEST": answers the 7 digits or an empty text, or nothing
// when cancelled.
class EditarCestDialog {
public:
    static std::optional<QString> show(QWidget *parent, const std::optional<QString> &cest);
};
