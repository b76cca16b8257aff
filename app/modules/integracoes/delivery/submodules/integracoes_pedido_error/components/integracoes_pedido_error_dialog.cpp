#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/components/integracoes_pedido_error_dialog.h"

#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/components/pedido_catalogo_error_dialog.h"
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/components/pedido_error_detalhe.h"
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/components/pedido_ifood_error_dialog.h"
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/controllers/integracoes_pedido_error_controller.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/layout_pieces.h"
#include "app/shared/components/widgets/load_widget.h"
#include "app/shared/components/widgets/tap_filter.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/async/error_zone.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using namespace pedido_error_detalhe;

QWidget *corpo() {
    auto *w = new QWidget;
    w->setMinimumWidth(460);
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    return w;
}

QWidget *entrada(const IntegracoesPedidoErrorDto &r) {
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("pedido com erro ") + r.idPedido);
    w->setCursor(Qt::PointingHandCursor);
    auto *linha = new QHBoxLayout(w);
    linha->setContentsMargins(0, 6, 0, 6);
    auto *col = new QVBoxLayout;
    col->setSpacing(2);
    const IIntegracoesPedido *p = r.pedido.get();
    auto *titulo = new QLabel(p ? p->codigoDisplay() + QStringLiteral(" - ") + p->descricao() : r.idPedido);
    titulo->setFont(AppTheme::font(TextStyle::titleSmall, QFont::DemiBold));
    col->addWidget(titulo);
    // An order that did not read carries no time of its own: the record's stands in.
    QString criado = p ? p->dataHoraCriadoTexto() : QString();
    if (criado.isEmpty() && r.fields.dataHoraCriado) criado = dateTimeToIso(*r.fields.dataHoraCriado);
    auto *quando = new QLabel(QStringLiteral("Realizado em: ") + realizadoEm(criado));
    quando->setFont(AppTheme::font(TextStyle::bodySmall));
    col->addWidget(quando);
    const int n = p ? p->qtdItens() : 0;
    auto *itens = new QLabel(QString::number(n) + (n <= 1 ? QStringLiteral(" item") : QStringLiteral(" itens")));
    itens->setFont(AppTheme::font(TextStyle::bodySmall));
    col->addWidget(itens);
    linha->addLayout(col, 1);
    auto *seta = new QLabel;
    seta->setPixmap(app_icons::pixmap(AppIcon::chevronRight, 24, grey::shade(600)));
    linha->addWidget(seta);
    return w;
}

}  // namespace

IntegracoesPedidoErrorDialog::IntegracoesPedidoErrorDialog(std::shared_ptr<IntegracoesPedidoErrorController> controller,
                                                           std::vector<EnumIntegrador> integradores, QWidget *parent)
    : DefaultDialog(corpo(),
                    [&] {
                        DefaultDialogOptions o;
                        o.title = QStringLiteral("Pedidos com erro");
                        o.showCancelButton = false;
                        o.objectName = QStringLiteral("IntegracoesPedidoErrorDialog");
                        o.actions = QList<DialogAction>{DialogAction::text(
                            QStringLiteral("VOLTAR"), [this] { closeWith(QVariant()); }, QStringLiteral("Btn voltar"))};
                        return o;
                    }(),
                    parent),
      controller_(std::move(controller)),
      corpo_(qobject_cast<QVBoxLayout *>(content()->layout())) {
    reacoes_ << observable::react(controller_->loading, [this] { montar(); })
             << observable::react(controller_->pedidosComErro, [this] { montar(); });
    controller_->load(integradores);
    montar();
}

void IntegracoesPedidoErrorDialog::montar() {
    limparLista(corpo_);
    if (controller_->loading.value()) {
        auto *anel = new ProgressRing(36);
        anel->setObjectName(QStringLiteral("carregando pedidos com erro"));
        corpo_->addWidget(anel, 0, Qt::AlignCenter);
        return;
    }
    auto *qtd = new QLabel(QStringLiteral("Existem ") + QString::number(controller_->pedidosComErro.value().size()) +
                           QStringLiteral(" pedido(s) com erro:"));
    qtd->setObjectName(QStringLiteral("quantidade pedidos com erro"));
    qtd->setFont(AppTheme::font(TextStyle::bodyMedium));
    corpo_->addWidget(qtd);
    const std::pair<QString, std::vector<IntegracoesPedidoErrorDto>> grupos[] = {
        {QStringLiteral("iFood"), controller_->pedidosIFoodComErro.value()},
        {QStringLiteral("Catálogo Online"), controller_->pedidosCatalogoComErro.value()},
        {QStringLiteral("Menu Digital"), controller_->pedidosMenuDigitalComErro.value()},
    };
    for (const auto &[titulo, lista] : grupos)
        if (!lista.empty()) corpo_->addWidget(grupo(titulo, lista));
}

QWidget *IntegracoesPedidoErrorDialog::grupo(const QString &titulo, const std::vector<IntegracoesPedidoErrorDto> &lista) {
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("grupo ") + titulo);
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 8, 0, 0);
    col->setSpacing(0);
    auto *t = new QLabel(titulo);
    t->setFont(AppTheme::font(TextStyle::titleMedium, QFont::DemiBold));
    col->addWidget(t);
    for (size_t i = 0; i < lista.size(); ++i) {
        if (i > 0) col->addWidget(divisor());
        QWidget *e = entrada(lista[i]);
        TapFilter::install(e, [this, r = lista[i]] {
            // The list is rebuilt while the order's dialog is open: leave the tap first.
            QTimer::singleShot(0, this, [this, r] { abrir(r); });
        });
        col->addWidget(e);
    }
    return w;
}

void IntegracoesPedidoErrorDialog::abrir(const IntegracoesPedidoErrorDto &registro) {
    auto remover = [this, registro](DefaultDialog *detalhe) { this->remover(registro, detalhe); };
    if (registro.integrador == EnumIntegrador::iFood) PedidoIFoodErrorDialog::show(this, controller_, registro, remover);
    else PedidoCatalogoErrorDialog::show(this, controller_, registro, remover);
    if (!controller_->temPedidosComErro.value()) closeWith(QVariant());
}

void IntegracoesPedidoErrorDialog::remover(const IntegracoesPedidoErrorDto &registro, DefaultDialog *detalhe) {
    const QString pergunta =
        registro.integrador == EnumIntegrador::iFood
            ? QStringLiteral("O pedido não será cancelado no iFood, apenas será removido desta lista.\nDeseja removê-lo?")
            : QStringLiteral("Deseja realmente remover o pedido?");
    if (!ConfirmDialog::confirm(detalhe, std::nullopt, pergunta, QStringLiteral("REMOVER"))) return;
    try {
        LoadingDialog::emEtapas(detalhe, QStringLiteral("Removendo pedido..."), controller_->remocaoPedido(registro));
    } catch (...) {
        ErrorZone::report(std::current_exception());
        return;
    }
    detalhe->closeWith(QVariant());
}

std::optional<int> IntegracoesPedidoErrorDialog::show(QWidget *ctx, std::shared_ptr<IntegracoesPedidoErrorController> controller,
                                                      const std::vector<EnumIntegrador> &integradores) {
    IntegracoesPedidoErrorDialog d(std::move(controller), integradores, DefaultDialog::hostFor(ctx));
    runModal(&d);
    return std::nullopt;
}

std::optional<int> IntegracoesPedidoErrorDialog::show(QWidget *ctx, const std::vector<EnumIntegrador> &integradores) {
    return show(ctx, IntegracoesPedidoErrorController::doModulo(), integradores);
}
