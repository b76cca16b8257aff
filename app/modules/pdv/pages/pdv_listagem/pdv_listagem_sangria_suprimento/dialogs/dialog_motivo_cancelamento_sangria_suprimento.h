#pragma once

#include "app/shared/components/dialogs/default_dialog.h"

#include <functional>

class QPlainTextEdit;

// "Motivo do cancelamento": one free text (an empty reason is accepted);
// CONFIRMAR hands it to the callback and closes with true.
class DialogMotivoCancelamentoSangriaSuprimento : public DefaultDialog {
    Q_OBJECT
public:
    explicit DialogMotivoCancelamentoSangriaSuprimento(std::function<void(const QString &)> onMotivo, QWidget *parent = nullptr);
    QPlainTextEdit *campo() const { return campo_; }
    void confirmar();

private:
    std::function<void(const QString &)> onMotivo_;
    QPlainTextEdit *campo_;
};
