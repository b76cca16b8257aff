/*
 * Builds and runs the modal dialog of one failed iFood order. The content and the title come from
 * the record before the dialog's own members exist; after that the buttons work on the stored
 * record and controller. Each path splits on whether the stored order is an Order or a
 * PedidoIlegivel: the first shows its fields and is imported as it stands, the second shows the
 * text received and is fetched again by id before the import. Failures while cancelling are shown
 * in an error dialog and leave this one open.
 */
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/components/pedido_ifood_error_dialog.h"

#include "app/modules/integracoes/delivery/submodules/ifood/order/dtos/order.h"
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/components/pedido_error_detalhe.h"
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/controllers/integracoes_pedido_error_controller.h"
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/dtos/pedido_ilegivel.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

using namespace pedido_error_detalhe;

// An order that did not read is known here by its id alone.
Order pedidoDe(const IntegracoesPedidoErrorDto &r) {
    // The cast gives null both for a PedidoIlegivel and for a record with no order, so either
    // falls through to the order built from idPedido.
    if (auto p = std::dynamic_pointer_cast<const Order>(r.pedido)) return *p;
    Order o;
    o.id = r.idPedido;
    return o;
}

// A missing customer and a customer without a name both give an empty string, so callers can join
// the result without a check.
QString nomeCliente(const Order &p) { return p.customer ? p.customer->name.value_or(QString()) : QString(); }

QWidget *conteudo(const IntegracoesPedidoErrorDto &r) {
    const Order p = pedidoDe(r);
    auto *w = new QWidget;
    w->setMinimumWidth(420);
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(2);
    secao(col, QStringLiteral("Erro:"), erroSemPrefixo(r.error));
    col->addWidget(divisor());
    col->addSpacing(6);
    // The unreadable case returns early: pedidoDe gives it only an id, and the sections below
    // would be headings with nothing under them.
    if (auto ilegivel = std::dynamic_pointer_cast<const PedidoIlegivel>(r.pedido)) {
        secao(col, QStringLiteral("Identificador único iFood:"), r.idPedido);
        secao(col, QStringLiteral("Pedido recebido:"), textoRecebido(ilegivel->texto));
        col->addStretch();
        return w;
    }
    // An order without a creation time, or with one that does not read, gives an empty text here,
    // and the final dot is then left off as well.
    const QString quando = realizadoEm(p.createdAt.value_or(QString()));
    secao(col, QStringLiteral("Realizado em:"), quando.isEmpty() ? QString() : quando + QLatin1Char('.'));
    secao(col, QStringLiteral("Código do iFood:"), p.displayId.value_or(QString()));
    secao(col, QStringLiteral("Identificador único iFood:"), p.id.value_or(QString()));
    QString cliente = nomeCliente(p);
    // The phone goes on a second line under the name, with the localizer in brackets: a name
    // "Ana", number "0800 1" and localizer "77" give "Ana", then "0800 1 (77)". A missing
    // localizer leaves the brackets empty.
    if (p.customer && p.customer->phone && p.customer->phone->number)
        cliente += QLatin1Char('\n') + *p.customer->phone->number + QStringLiteral(" (") +
                   p.customer->phone->localizer.value_or(QString()) + QLatin1Char(')');
    secao(col, QStringLiteral("Cliente:"), cliente);
    col->addWidget(titulo(QStringLiteral("Itens:")));
    // value_or returns a vector by value, which the range-for keeps alive for the whole loop; an
    // order without items adds no lines.
    for (const auto &item : p.items.value_or(std::vector<ifood::Items>{})) {
        // Quantity 2 of "Pizza" reads "2x Pizza", and a missing quantity reads as 0. Its options
        // follow on lines of their own, indented by 16.
        col->addWidget(texto(QString::number(item.quantity.value_or(0)) + QStringLiteral("x ") + item.name.value_or(QString())));
        for (const auto &o : item.options.value_or(std::vector<ifood::Options>{})) col->addWidget(texto(o.name.value_or(QString()), 16));
    }
    col->addStretch();
    return w;
}

}  // namespace

// The options lambda is called at once, while the base class is still being built, so it may read
// the parameters but not the inherited members. The button callbacks capture this and run later,
// on a press. The registro is copied into the base rather than moved: arguments are evaluated in
// no fixed order, and a move could empty it before conteudo or the title has read it.
PedidoIFoodErrorDialog::PedidoIFoodErrorDialog(std::shared_ptr<IntegracoesPedidoErrorController> controller,
                                               IntegracoesPedidoErrorDto registro, Remover remover, QWidget *parent)
    : PedidoErrorDetalheDialog(conteudo(registro),
                    [&] {
                        DefaultDialogOptions o;
                        const Order p = pedidoDe(registro);
                        // An unreadable order has no displayId or customer, so its title uses the
                        // record's id and the fixed description, as in "abc - Pedido ilegível"; a
                        // readable one gives "1234 - Ana".
                        o.title = std::dynamic_pointer_cast<const PedidoIlegivel>(registro.pedido)
                                      ? registro.idPedido + QStringLiteral(" - ") + registro.pedido->descricao()
                                      : p.displayId.value_or(QString()) + QStringLiteral(" - ") + nomeCliente(p);
                        o.titleActions << botaoRemover([this, remover] { remover(this); });
                        o.showCancelButton = false;
                        o.objectName = QStringLiteral("PedidoIFoodErrorDialog");
                        o.actions = QList<DialogAction>{
                            DialogAction::text(QStringLiteral("VOLTAR"), [this] { closeWith(QVariant()); }, QStringLiteral("Btn voltar")),
                            DialogAction::text(QStringLiteral("CANCELAR PEDIDO"), [this] { cancelar(); },
                                               QStringLiteral("Btn cancelar pedido")),
                            DialogAction::text(QStringLiteral("SINCRONIZAR"), [this] { sincronizar(); },
                                               QStringLiteral("Btn sincronizar")),
                        };
                        return o;
                    }(),
                    std::move(controller), registro, parent) {}

// Hands the shared helper the import and the removal as two separate steps. The import captures
// copies of the controller pointer and of the order, so it does not reach into the dialog's
// members.
void PedidoIFoodErrorDialog::sincronizar() {
    auto controller = controller_;
    const Order pedido = pedidoDe(registro_);
    const bool ilegivel = std::dynamic_pointer_cast<const PedidoIlegivel>(registro_.pedido) != nullptr;
    // The namespace has to be written out: inside the class the plain name finds this method,
    // which takes no arguments.
    pedido_error_detalhe::sincronizar(
        this, QStringLiteral("Integrando..."),
        [controller, pedido, ilegivel] {
            // What did not read is asked of iFood again.
            controller->sincronizarPedidoIFood(ilegivel ? controller->buscarPedidoIFood(*pedido.id) : pedido);
        },
        [this] { return controller_->remocaoPedido(registro_); });
}

// Asks for the reason, sends the request behind a progress dialog, then confirms and closes. The
// question and the request share one try, so a failure of either is shown and the user can try
// again from the same dialog.
void PedidoIFoodErrorDialog::cancelar() {
    const Order pedido = pedidoDe(registro_);
    const QString displayId = pedido.displayId.value_or(QString());
    try {
        const auto motivo = controller_->escolherMotivo(this, displayId);
        // Leaving the question without a reason sends nothing and returns to the open dialog.
        if (!motivo) return;
        auto controller = controller_;
        LoadingDialog::inProgress<void>(this, QStringLiteral("Cancelando pedido..."),
                                        [controller, m = *motivo, pedido](LoadingDialogController &) {
                                            controller->cancelarPedidoIFood(m, pedido);
                                        });
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
        return;
    }
    // The record stays listed until iFood reports the order cancelled.
    InfoDialog::ok(this, QStringLiteral("A solicitação de cancelamento do pedido ") + displayId +
                             QStringLiteral(" foi enviada com sucesso. O status do pedido será atualizado em breve."));
    closeWith(QVariant());
}

void PedidoIFoodErrorDialog::show(QWidget *ctx, std::shared_ptr<IntegracoesPedidoErrorController> controller,
                                  const IntegracoesPedidoErrorDto &registro, Remover remover) {
    // The dialog lives in this stack frame, so the callbacks that captured its address are valid
    // just until this function returns.
    PedidoIFoodErrorDialog d(std::move(controller), registro, std::move(remover), DefaultDialog::hostFor(ctx));
    runModal(&d);
}
