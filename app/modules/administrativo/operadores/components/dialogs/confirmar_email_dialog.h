#pragma once

#include "app/shared/components/dialogs/default_dialog.h"

#include <functional>

class FormTextField;

// "Verifique seu e-mail!": the code e-mailed to the company, typed back. A
// resend replaces the expected code.
class ConfirmarEmailDialog : public DefaultDialog {
    Q_OBJECT
public:
    using Reenviar = std::function<QString()>;
    ConfirmarEmailDialog(QString codigo, const QString &email, Reenviar reenviar, QWidget *parent = nullptr);

    // True when the user confirmed the right code.
    static bool show(QWidget *ctx, const QString &codigo, const QString &email, Reenviar reenviar);
    // The part before the at sign keeps its first two characters and two fewer in all.
    static QString mascararEmail(const QString &email);

    FormTextField *codigoField() const { return codigo_; }
    const QString &codigoEsperado() const { return esperado_; }
    void confirmar();
    void reenviar();

private:
    QString esperado_;
    Reenviar reenviar_;
    QWidget *form_;
    FormTextField *codigo_;
};
