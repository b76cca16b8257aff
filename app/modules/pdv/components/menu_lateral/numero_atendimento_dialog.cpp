/*
 * Lets the user edit the service numbering on a private copy of the receipt settings and hands the
 * result to the caller's callback. The constructor copies the settings and puts the form over that
 * copy. CONFIRMAR runs confirmar(), which validates, saves the form's field, calls the callback
 * under a loading dialog and closes with true. An exception goes to the error callback instead,
 * and the dialog stays open for another try.
 */
#include "app/modules/pdv/components/menu_lateral/numero_atendimento_dialog.h"

#include "app/modules/administrativo/config_comprovantes/components/numero_atendimento_widget.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/exceptions/app_exception.h"

#include <QVBoxLayout>

NumeroAtendimentoDialog::NumeroAtendimentoDialog(const ConfigComprovantesDto &config, Confirmar confirmar,
                                                 std::function<void(QWidget *, const QString &)> erro, QWidget *parent)
    : DefaultDialog(new QWidget,
                    [this] {
                        // This lambda runs before the base class is built, so it may only store
                        // this. The button's handler uses it later, on a click.
                        DefaultDialogOptions o;
                        o.title = QStringLiteral("Número de atendimento");
                        o.objectName = QStringLiteral("numero atendimento dialog");
                        o.scrollable = false;
                        o.width = 420;
                        o.actions = QList<DialogAction>{
                            DialogAction::text(QStringLiteral("CONFIRMAR"), [this] { this->confirmar(); }, QStringLiteral("Btn Confirmar"))};
                        return o;
                    }(),
                    parent),
      config_(std::make_unique<ConfigComprovantesDto>(config)), confirmar_(std::move(confirmar)), erro_(std::move(erro)) {
    auto *l = new QVBoxLayout(content());
    l->setContentsMargins(0, 0, 0, 0);
    form_ = new NumeroAtendimentoWidget(*config_, content());
    l->addWidget(form_);
}

void NumeroAtendimentoDialog::confirmar() {
    // The form's own messages while numbering is on; the dialog stays open.
    if (!form_->proximoNumero()->validate()) return;
    form_->proximoNumero()->save();
    try {
        // Taken after save(), so the callback gets the number just typed. The progress text below
        // comes out as "Salvando configurações da negociação...".
        const ConfigComprovantesDto copia = *config_;
        LoadingDialog::inProgressOnUi<void>(this,
                                            QStringLiteral("Salvando configurações da ") + QStringLiteral("Negociação").toLower() +
                                                QStringLiteral("..."),
                                            [&](LoadingDialogController &) {
                                                if (confirmar_) confirmar_(copia);
                                            });
        // Reached only when nothing was thrown; with no callback set, the dialog still closes with
        // true.
        closeWith(true);
    } catch (const std::exception &e) {
        if (erro_) erro_(this, exceptionText(e));
    }
}

void NumeroAtendimentoDialog::show(const ConfigComprovantesDto &config, QWidget *ctx, Confirmar confirmar,
                                   std::function<void(QWidget *, const QString &)> erro) {
    // Lives on the stack, so it is gone when execAnswer() returns, and the answer is dropped.
    NumeroAtendimentoDialog d(config, std::move(confirmar), std::move(erro), hostFor(ctx));
    d.execAnswer();
}
