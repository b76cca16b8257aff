#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/components/pedido_catalogo_error_dialog.h"

#include "app/modules/integracoes/delivery/components/importar_pedido/importar_pedido_catalogo_dto.h"
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/components/pedido_error_detalhe.h"
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/controllers/integracoes_pedido_error_controller.h"
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/dtos/pedido_ilegivel.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/number_extensions.h"
#include "platform/json/json_depth.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

using namespace pedido_error_detalhe;
using Pedido = ImportarPedidoCatalogoDto;

const Pedido &pedidoDe(const IntegracoesPedidoErrorDto &r) {
    static const Pedido vazio;
    auto p = std::dynamic_pointer_cast<const Pedido>(r.pedido);
    return p ? *p : vazio;
}

QString linhaItem(const Pedido::Itens &item) {
    int casas = 0;
    if (item.produto && item.produto->unidade) casas = item.produto->unidade->numeroCasasDecimais.value_or(0);
    const QString nome = item.produto ? item.produto->nome.value_or(QString()) : QString();
    return ext::numberFormat(item.quantidade, casas) + QStringLiteral("x ") + nome;
}

QString complementos(const Pedido::Itens &item) {
    QStringList nomes;
    for (const auto &sub : item.subItens.value_or(std::vector<Pedido::SubItens>{}))
        for (const auto &c : sub.itens.value_or(std::vector<Pedido::ComplementoItens>{})) nomes << c.nome.value_or(QString());
    return nomes.join(QStringLiteral(" | "));
}

Pedido lerTextoRecebido(const std::string &texto) {
    const auto json = parseOutsideJson(texto);
    if (!json.is_object()) throw AppException(QStringLiteral("Pedido do Catálogo Online ilegível."));
    return Pedido::fromJson(json);
}

QWidget *conteudo(const IntegracoesPedidoErrorDto &r) {
    const Pedido &p = pedidoDe(r);
    auto *w = new QWidget;
    w->setMinimumWidth(420);
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(2);
    secao(col, QStringLiteral("Erro"), erroSemPrefixo(r.error));
    col->addWidget(divisor());
    col->addSpacing(6);
    if (auto ilegivel = std::dynamic_pointer_cast<const PedidoIlegivel>(r.pedido)) {
        secao(col, QStringLiteral("Pedido recebido:"), textoRecebido(ilegivel->texto));
        col->addStretch();
        return w;
    }
    const QString quando = realizadoEm(p.dataHoraCriadoTz);
    secao(col, QStringLiteral("Realizado em:"), quando.isEmpty() ? QString() : quando + QLatin1Char('.'));
    if (p.cliente && p.cliente->nome && !p.cliente->nome->isEmpty()) {
        QString t = *p.cliente->nome;
        if (p.cliente->telefone && !p.cliente->telefone->isEmpty()) t += QLatin1Char('\n') + *p.cliente->telefone;
        secao(col, QStringLiteral("Cliente:"), t);
    }
    auto *h = new QWidget;
    auto *hc = new QVBoxLayout(h);
    hc->setContentsMargins(0, 0, 0, 0);
    hc->setSpacing(2);
    for (const auto &item : p.itens.value_or(std::vector<Pedido::Itens>{})) {
        hc->addWidget(texto(linhaItem(item)));
        hc->addWidget(texto(complementos(item), 16));
        for (const auto &c : item.composicoes.value_or(std::vector<Pedido::Composicao>{}))
            hc->addWidget(texto(QString::number(c.quantidade, 'g', 15) + QStringLiteral("x ") + c.nome.value_or(QString()), 16));
    }
    col->addWidget(titulo(QStringLiteral("Itens:")));
    col->addWidget(h);
    col->addStretch();
    return w;
}

}  // namespace

PedidoCatalogoErrorDialog::PedidoCatalogoErrorDialog(std::shared_ptr<IntegracoesPedidoErrorController> controller,
                                                     IntegracoesPedidoErrorDto registro, Remover remover, QWidget *parent)
    : PedidoErrorDetalheDialog(conteudo(registro),
                    [&] {
                        DefaultDialogOptions o;
                        const Pedido &p = pedidoDe(registro);
                        o.title = registro.pedido && !std::dynamic_pointer_cast<const Pedido>(registro.pedido)
                                      ? registro.pedido->codigoDisplay() + QStringLiteral(" - ") + registro.pedido->descricao()
                                      : p.codigo.value_or(QString()) + QStringLiteral(" - ") + p.descricao();
                        o.titleActions << botaoRemover([this, remover] { remover(this); });
                        o.showCancelButton = false;
                        o.objectName = QStringLiteral("PedidoCatalogoErrorDialog");
                        o.actions = QList<DialogAction>{
                            DialogAction::text(QStringLiteral("VOLTAR"), [this] { closeWith(QVariant()); }, QStringLiteral("Btn voltar")),
                            DialogAction::text(QStringLiteral("TENTAR NOVAMENTE"), [this] { tentarNovamente(); },
                                               QStringLiteral("Btn tentar novamente")),
                        };
                        return o;
                    }(),
                    std::move(controller), registro, parent) {}

void PedidoCatalogoErrorDialog::tentarNovamente() {
    auto controller = controller_;
    const Pedido pedido = pedidoDe(registro_);
    const auto ilegivel = std::dynamic_pointer_cast<const PedidoIlegivel>(registro_.pedido);
    const bool menuDigital = registro_.integrador == EnumIntegrador::menuDigital;
    sincronizar(
        this, QStringLiteral("Sincronizando..."),
        [controller, pedido, ilegivel, menuDigital] {
            // The text as received is read again: the reason shows once more when it still does not read.
            if (ilegivel) {
                const Pedido lido = lerTextoRecebido(ilegivel->texto);
                if (menuDigital) controller->sincronizarPedidoMenuDigital(lido);
                else controller->sincronizarPedidoCatalogo(lido);
                return;
            }
            if (!pedido.mesaComanda) controller->sincronizarPedidoCatalogo(pedido);
            else controller->sincronizarPedidoMenuDigital(pedido);
        },
        [this] { return controller_->remocaoPedido(registro_); });
}

void PedidoCatalogoErrorDialog::show(QWidget *ctx, std::shared_ptr<IntegracoesPedidoErrorController> controller,
                                     const IntegracoesPedidoErrorDto &registro, Remover remover) {
    PedidoCatalogoErrorDialog d(std::move(controller), registro, std::move(remover), DefaultDialog::hostFor(ctx));
    runModal(&d);
}
