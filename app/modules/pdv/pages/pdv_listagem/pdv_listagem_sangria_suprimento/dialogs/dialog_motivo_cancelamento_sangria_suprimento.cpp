/*
 * Builds a small dialog with one multi-line field and a confirm button, and passes the typed text
 * to a callback. conteudo creates the body and hands the field back through its reference
 * parameter, so that the constructor can focus it and confirmar can read it.
 */
#include "app/modules/pdv/pages/pdv_listagem/pdv_listagem_sangria_suprimento/dialogs/dialog_motivo_cancelamento_sangria_suprimento.h"

#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/exceptions/app_exception.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

QWidget *conteudo(QPlainTextEdit *&campo) {
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->addWidget(new QLabel(QStringLiteral("Motivo do cancelamento")));
    campo = new QPlainTextEdit;
    campo->setObjectName(QStringLiteral("Motivo do cancelamento"));
    const int linha = campo->fontMetrics().lineSpacing();
    // Four text lines plus 12 pixels: a line spacing of 15 gives a fixed height of 72.
    campo->setFixedHeight(linha * 4 + 12);
    l->addWidget(campo);
    return w;
}

DefaultDialogOptions opcoes(std::function<void()> confirmar) {
    DefaultDialogOptions o;
    o.title = QStringLiteral("Motivo do cancelamento");
    o.width = 400;
    o.actions = QList<DialogAction>{DialogAction::text(QStringLiteral("CONFIRMAR"), std::move(confirmar), QStringLiteral("CONFIRMAR"))};
    return o;
}

}  // namespace

DialogMotivoCancelamentoSangriaSuprimento::DialogMotivoCancelamentoSangriaSuprimento(std::function<void(const QString &)> onMotivo,
                                                                                     QWidget *parent)
    : DefaultDialog(conteudo(campo_), opcoes([this] { confirmar(); }), parent), onMotivo_(std::move(onMotivo)) {
    setInitialFocus(campo_);
}

void DialogMotivoCancelamentoSangriaSuprimento::confirmar() {
    try {
        // The callback runs before the close, so when it throws, the error is shown and the dialog
        // stays open with the typed text.
        if (onMotivo_) onMotivo_(campo_->toPlainText());
        closeWith(true);
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
}
