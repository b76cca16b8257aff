#include "app/modules/administrativo/nfe_config/exceptions/bloqueio_informacoes_pos.h"

#include <QLabel>

namespace {
DefaultDialogOptions opcoes(BloqueioInformacoesPOS *self) {
    DefaultDialogOptions o;
    o.title = QStringLiteral("Atenção!");
    o.width = 420;
    o.showCancelButton = false;
    o.objectName = QStringLiteral("dialog bloqueio pos");
    o.actions = QList<DialogAction>{
        DialogAction::text(QStringLiteral("OK"), [self] { self->closeWith(true); }, QStringLiteral("btn ok"))};
    return o;
}
QLabel *texto() {
    auto *l = new QLabel(QStringLiteral("Para maquininhas POS não é necessário realizar essa configuração. O preenchimento "
                                        "é feito de forma automática no momento da venda."));
    l->setWordWrap(true);
    return l;
}
}  // namespace

BloqueioInformacoesPOS::BloqueioInformacoesPOS(QWidget *parent) : DefaultDialog(texto(), opcoes(this), parent) {}

void BloqueioInformacoesPOS::show(QWidget *ctx) {
    BloqueioInformacoesPOS d(DefaultDialog::hostFor(ctx));
    d.execAnswer();
}
