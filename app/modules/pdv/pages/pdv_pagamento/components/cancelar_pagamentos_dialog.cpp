/*
 * Asks a yes or no question in a dialog, blocks until it closes and turns the outcome into a bool.
 * The caller's message replaces the default text when given.
 */
#include "app/modules/pdv/pages/pdv_pagamento/components/cancelar_pagamentos_dialog.h"

#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/values/styles/app_theme.h"

#include <QLabel>

QString CancelarPagamentosDialog::textoPadrao() {
    return QStringLiteral(
        "Deseja cancelar os pagamentos? Todas as parcelas pagas serão canceladas e a operação não será finalizada.");
}

bool CancelarPagamentosDialog::show(QWidget *ctx, const std::optional<QString> &mensagem) {
    auto *texto = new QLabel(mensagem.value_or(textoPadrao()));
    texto->setWordWrap(true);
    texto->setObjectName(QStringLiteral("mensagem"));
    texto->setFont(AppTheme::font(TextStyle::dialogContent));
    texto->setFixedWidth(380);
    // The buttons are built before the dialog exists, so they capture this pointer by reference.
    // It is set before execAnswer, ahead of the first click.
    DefaultDialog *dialog = nullptr;
    DefaultDialogOptions o;
    o.title = QStringLiteral("Cancelar pagamentos");
    o.showCancelButton = false;
    o.objectName = QStringLiteral("cancelar pagamentos dialog");
    o.actions = QList<DialogAction>{
        DialogAction::text(QStringLiteral("NÃO"), [&dialog] { dialog->closeWith(false); }, QStringLiteral("Btn Nao")),
        DialogAction::text(QStringLiteral("SIM"), [&dialog] { dialog->closeWith(true); }, QStringLiteral("Btn Sim"))};
    DefaultDialog d(texto, o, DefaultDialog::hostFor(ctx));
    dialog = &d;
    const QVariant r = d.execAnswer();
    // Only a valid, true answer counts; a dialog closed without one gives false.
    return r.isValid() && r.toBool();
}
