/*
 * Asks the operator for a cancellation reason with one radio button per entry of the list that
 * paraStatus() gives. Each button's id in grupo_ is its position in motivos_, which is how
 * selecionado() gets from the checked button back to a reason. cancelarPedido() closes the dialog
 * with the chosen code, while show() uses that answer only to tell a confirmation from a way out
 * and then takes the full reason from the dialog object.
 */
#include "app/modules/integracoes/delivery/pages/components/cancelar_pedido_ifood_dialog.h"

#include "app/shared/components/dialogs/error_dialog.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

CancelarPedidoIFoodDialog::CancelarPedidoIFoodDialog(const std::optional<QString> &codigo,
                                                     std::optional<EnumDeliveryPedidoStatus> status, QWidget *parent)
    : DefaultDialog(
          [&] {
              auto *w = new QWidget;
              auto *col = new QVBoxLayout(w);
              col->setContentsMargins(0, 0, 0, 0);
              auto *instrucao = new QLabel(QStringLiteral("Selecione o motivo pelo qual você não pode atender este pedido."));
              instrucao->setWordWrap(true);
              col->addWidget(instrucao);
              // The base class is built before motivos_, so the rows can't read the member yet.
              // They take the list from paraStatus() with the same status, which gives the same
              // order as motivos_.
              for (const auto &m : DeliveryPedidoMotivoCancelamento::paraStatus(status)) {
                  auto *r = new QRadioButton(m.descricao);
                  r->setObjectName(QStringLiteral("motivo-%1").arg(m.codigo));
                  col->addWidget(r);
              }
              return w;
          }(),
          [&] {
              DefaultDialogOptions o;
              o.title = QStringLiteral("Cancelar pedido - ") + codigo.value_or(QString());
              o.width = 400;
              o.showCancelButton = false;
              o.actions = QList<DialogAction>{
                  DialogAction::text(QStringLiteral("VOLTAR"), [this] { closeWith({}); }, QStringLiteral("Btn Voltar")),
                  DialogAction::text(QStringLiteral("CANCELAR PEDIDO"), [this] { cancelarPedido(); },
                                     QStringLiteral("Btn Cancelar pedido"))};
              return o;
          }(),
          parent),
      motivos_(DeliveryPedidoMotivoCancelamento::paraStatus(status)) {
    grupo_ = new QButtonGroup(this);
    const auto lista = linhas();
    // The id has to equal the index in motivos_. This relies on findChildren() returning the rows
    // in the order they were added to the content.
    for (int i = 0; i < lista.size(); ++i) grupo_->addButton(lista[i], i);
}

QList<QRadioButton *> CancelarPedidoIFoodDialog::linhas() const { return content()->findChildren<QRadioButton *>(); }

std::optional<DeliveryPedidoMotivoCancelamento> CancelarPedidoIFoodDialog::selecionado() const {
    const int i = grupo_->checkedId();
    // checkedId() is -1 while no row is checked.
    if (i < 0 || size_t(i) >= motivos_.size()) return std::nullopt;
    return motivos_[size_t(i)];
}

void CancelarPedidoIFoodDialog::cancelarPedido() {
    const auto m = selecionado();
    if (!m) {
        // Without a reason the dialog stays open after the error, so a close from here always
        // carries a selection.
        ErrorDialog::show(this, QStringLiteral("Selecione o motivo pelo cancelamento."));
        return;
    }
    closeWith(QVariant::fromValue(m->codigo));
}

std::optional<DeliveryPedidoMotivoCancelamento> CancelarPedidoIFoodDialog::show(const std::optional<QString> &codigo,
                                                                                QWidget *ctx,
                                                                                std::optional<EnumDeliveryPedidoStatus> status) {
    CancelarPedidoIFoodDialog d(codigo, status, hostFor(ctx));
    // VOLTAR closes with an empty QVariant. Without this check, a row checked before going back
    // would still be returned as the reason.
    if (!d.execAnswer().isValid()) return std::nullopt;
    return d.selecionado();
}
