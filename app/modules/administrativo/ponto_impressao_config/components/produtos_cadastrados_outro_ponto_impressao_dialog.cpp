/*
 * Asks whether products routed to another printing point should be taken over, listing each by its
 * description. The text and the list are built first, then the dialog is run and its answer is
 * returned as a bool.
 */
#include "app/modules/administrativo/ponto_impressao_config/components/produtos_cadastrados_outro_ponto_impressao_dialog.h"

#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/components/dialogs/dialog_action.h"

#include <QLabel>
#include <QVBoxLayout>

bool ProdutosCadastradosOutroPontoImpressaoDialog::show(QWidget *ctx, const std::vector<ProdutoDto> &produtos) {
    auto *conteudo = new QWidget;
    auto *col = new QVBoxLayout(conteudo);
    col->setContentsMargins(0, 0, 0, 0);
    auto *texto = new QLabel(
        QStringLiteral("Deseja substituir os produtos que estão cadastrados em outro ponto de impressão?"));
    texto->setWordWrap(true);
    col->addWidget(texto);
    for (const ProdutoDto &p : produtos) {
        auto *l = new QLabel(QStringLiteral("• ") + p.descricao);
        l->setWordWrap(true);
        col->addWidget(l);
    }
    DefaultDialogOptions o;
    o.title = QStringLiteral("Produtos cadastrados em outro ponto de impressão");
    o.objectName = QStringLiteral("produtos outro ponto");
    o.width = 500;
    // The button's action needs the dialog, but the dialog is built from options that already hold
    // the action. The lambda therefore captures this pointer by reference, and it must be set
    // before execAnswer runs.
    DefaultDialog *self = nullptr;
    o.actions = QList<DialogAction>{DialogAction::text(
        QStringLiteral("SUBSTITUIR"), [&self] { self->closeWith(true); }, QStringLiteral("Btn substituir"))};
    DefaultDialog d(conteudo, o, ctx);
    self = &d;
    // An invalid QVariant converts to false, so an empty answer counts as a refusal.
    return d.execAnswer().toBool();
}
