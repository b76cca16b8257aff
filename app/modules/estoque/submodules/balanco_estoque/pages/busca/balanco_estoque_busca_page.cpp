/*
 * Shows the stored counts as a list with filters by period and status, and opens the entry screen
 * for a new count or a tapped one. The side panel and the drawer are the same widget over the
 * page's one set of filter values, so both drive the same controller load. Data comes back through
 * observables: a new list makes montar build all rows again, while a status or group change inside
 * one store only refills its row. What the entry screen returns goes to the controller, whose
 * change then reaches the rows by one of these two ways.
 */
#include "app/modules/estoque/submodules/balanco_estoque/pages/busca/balanco_estoque_busca_page.h"

#include "app/shared/components/layout/painel_lateral.h"
#include "app/shared/components/widgets/layout_pieces.h"
#include "app/modules/estoque/components/lista_rolavel.h"
#include "app/modules/estoque/components/pecas_tela.h"
#include "app/modules/pdv/components/dialogs_item/dialogo_pecas.h"
#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/filtros/filtro_periodo_widget.h"
#include "app/shared/components/responsive/layout_manager.h"
#include "app/shared/components/status/status_widget.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/load_widget.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/date_extensions.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/routing/routing.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/modular/modular.h"

#include <QFrame>
#include <QScrollArea>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Each option carries the enum's stored number, which statusDe turns back into the enum: Pendente
// is 0 and Finalizado is 1.
QList<FiltroOpcoesItem> opcoesStatus() {
    QList<FiltroOpcoesItem> out;
    for (auto s : {EnumStatusBalancoEstoque::pendente, EnumStatusBalancoEstoque::finalizado})
        out << FiltroOpcoesItem{enumDescricao(s), enumValor(s)};
    return out;
}

// An unknown number throws, so the callers run this inside a try. An empty selection gives an
// empty vector, not both statuses.
std::vector<EnumStatusBalancoEstoque> statusDe(const QList<int> &valores) {
    std::vector<EnumStatusBalancoEstoque> out;
    for (int v : valores) out.push_back(statusBalancoEstoqueByValue(v));
    return out;
}

}  // namespace

// The filter action holds periodo and status by reference, so they must outlive this widget; the
// page owns them for both the side panel and the drawer.
FiltrosBalancoEstoqueWidget::FiltrosBalancoEstoqueWidget(std::shared_ptr<BalancoEstoqueBuscaController> controller,
                                                         FiltroPeriodoController &periodo, FiltroVariasOpcoesController &status,
                                                         FiltrosOrientation orientacao, QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("FiltrosBalancoEstoqueWidget"));
    // As a drawer this lies over the list, and without a painted background the rows would show
    // through.
    setAutoFillBackground(true);
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    auto *espaco = new QWidget;
    espaco->setFixedHeight(15);
    painel_ = new FiltrosWidget(
        {new FiltroPeriodoWidget(&periodo), espaco, new FiltroVariasOpcoesChipWidget(&status, QStringLiteral("Status"))},
        [this, controller, &periodo, &status, orientacao] {
            try {
                controller->load(periodo.dataHoraInicial.value(), periodo.dataHoraFinal.value(),
                                 statusDe(status.itensSelecionados.value()));
            } catch (const std::exception &e) {
                // The drawer stays open on an error.
                ErrorDialog::show(this, exceptionText(e));
                return;
            }
            // Deferred to the next turn of the event loop because fechar discards the drawer,
            // which must not happen while its own button handler still runs. The side panel stays,
            // so only portrait closes.
            if (orientacao == FiltrosOrientation::portrait) QTimer::singleShot(0, this, [this] { emit fechar(); });
        },
        orientacao, this);
    // The drawer lies over the list: closing it must not leave the page.
    if (QToolButton *x = painel_->closeButton()) {
        // Drops the handlers already on the button, so that a click does nothing but emit fechar.
        x->disconnect();
        connect(x, &QToolButton::clicked, this, &FiltrosBalancoEstoqueWidget::fechar);
    }
    col->addWidget(painel_);
}

BalancoEstoqueBuscaPage::BalancoEstoqueBuscaPage(std::shared_ptr<BalancoEstoqueBuscaController> controller, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)), status_(opcoesStatus(), {0, 1}) {
    setObjectName(QStringLiteral("BalancoEstoqueBuscaPage"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    filtros_ = new QToolButton;
    filtros_->setObjectName(QStringLiteral("btn filtros"));
    filtros_->setToolTip(QStringLiteral("Filtros"));
    filtros_->setAutoRaise(true);
    app_icons::setButtonIcon(filtros_, AppIcon::filterList);
    connect(filtros_, &QToolButton::clicked, this, &BalancoEstoqueBuscaPage::abrirFiltros);
    col->addWidget(new AppBarWidget(QStringLiteral("Balanços de estoque"), {filtros_}));
    auto *linha = new QHBoxLayout;
    linha->setSpacing(0);
    corpo_ = new QStackedWidget;
    corpo_->addWidget(new NenhumRegistroWidget(QStringLiteral("Nenhum registro encontrado.")));
    // This is index 1 and the empty notice is index 0; montar switches by these numbers.
    corpo_->addWidget(listaRolavel(lista_));
    linha->addWidget(corpo_, 1);
    // Shares periodo_ and status_ with the drawer, so a filter set in one also holds in the other.
    lateral_ = new FiltrosBalancoEstoqueWidget(controller_, periodo_, status_, FiltrosOrientation::landscape);
    lateral_->setFixedWidth(360);
    linha->addWidget(lateral_);
    col->addLayout(linha, 1);

    // A child of the page but in no layout: it floats over the list, and ajustar hands it on to be
    // placed.
    adicionar_ = new QToolButton(this);
    adicionar_->setObjectName(QStringLiteral("btn adicionar"));
    adicionar_->setToolTip(QStringLiteral("Adicionar"));
    app_icons::setButtonIcon(adicionar_, AppIcon::add, 28);
    adicionar_->setFixedSize(56, 56);
    adicionar_->setStyleSheet(QStringLiteral("QToolButton { background: %1; color: white; border-radius: 28px; }")
                                  .arg(AppTheme::primary().name()));
    connect(adicionar_, &QToolButton::clicked, this, [this] { adicionarOuAtualizar(); });
    // Over everything while loading, taking every tap.
    carregando_ = new LoadWidget(true, QStringLiteral("Carregando..."), false, this);

    // A newly assigned list rebuilds the rows; an in-place update of one store goes through the
    // reactions set in montar instead.
    reacoes_ << observable::react(controller_->balancos, [this] { montar(); })
             << observable::react(controller_->loading_, [this](bool l) {
                    carregando_->setLoading(l);
                    carregando_->setVisible(l);
                });
    carregando_->setVisible(controller_->loading());
    montar();
    // First load: the last three months, both statuses.
    QTimer::singleShot(0, this, [this] {
        // Fills the dates that the load reads next, so it has to come first.
        periodo_.set3M();
        try {
            controller_->load(periodo_.dataHoraInicial.value(), periodo_.dataHoraFinal.value(), statusSelecionados());
        } catch (const std::exception &e) {
            ErrorDialog::show(this, exceptionText(e));
        }
    });
}

std::vector<EnumStatusBalancoEstoque> BalancoEstoqueBuscaPage::statusSelecionados() const {
    return statusDe(status_.itensSelecionados.value());
}

// An open drawer wins over the side panel; the answer is null when neither is visible.
FiltrosBalancoEstoqueWidget *BalancoEstoqueBuscaPage::filtrosVisiveis() const {
    if (gaveta_ && gaveta_->isVisible()) return gaveta_;
    return lateral_->isVisible() ? lateral_ : nullptr;
}

void BalancoEstoqueBuscaPage::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    ajustar();
}

void BalancoEstoqueBuscaPage::ajustar() {
    pecas_tela::ajustarBusca(this, filtros_, lateral_, gaveta_, adicionar_, carregando_);
}

void BalancoEstoqueBuscaPage::abrirFiltros() {
    // An earlier drawer goes before the next is made, so two do not lie on top of each other.
    if (gaveta_) modular::Modular::discard(gaveta_);
    gaveta_ = new FiltrosBalancoEstoqueWidget(controller_, periodo_, status_, FiltrosOrientation::portrait, this);
    gaveta_->setObjectName(QStringLiteral("gaveta filtros"));
    // Captures this drawer rather than the member, which could point to a newer one by then. With
    // the drawer as context, the connection ends with it.
    connect(gaveta_, &FiltrosBalancoEstoqueWidget::fechar, gaveta_, [p = gaveta_.data()] { modular::Modular::discard(p); });
    painel_lateral::fecharAoVoltar(gaveta_, [p = gaveta_.data()] { modular::Modular::discard(p); });
    ajustar();
    gaveta_->show();
    gaveta_->raise();
}

// A null balanco opens a new count. Otherwise the row's own store is the argument and is also kept
// for the answer, so that aplicarResultado can find it in the list by pointer.
void BalancoEstoqueBuscaPage::adicionarOuAtualizar(const BalancoEstoqueStorePtr &balanco) {
    try {
        // The answer comes when the entry screen closes, and this page may be gone by then; the
        // guarded pointer then reads null.
        QPointer<BalancoEstoqueBuscaPage> eu(this);
        const QString pagina = balanco ? QStringLiteral("atualizar") : QStringLiteral("adicionar");
        modular::Modular::to().push(route().page(pagina).to(), balanco ? QVariant::fromValue(balanco) : QVariant(),
                                    [eu, balanco](const QVariant &r) {
                                        if (!eu) return;
                                        try {
                                            // Leaving without a result, or with one of another
                                            // type, becomes nullopt and changes nothing.
                                            eu->controller_->aplicarResultado(
                                                balanco, r.isValid() && r.canConvert<BalancoEstoqueDto>()
                                                             ? std::optional<BalancoEstoqueDto>(r.value<BalancoEstoqueDto>())
                                                             : std::nullopt);
                                        } catch (const std::exception &e) {
                                            ErrorDialog::show(eu, exceptionText(e));
                                        }
                                    });
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
}

void BalancoEstoqueBuscaPage::montar() {
    // The reactions go before the widgets: preencher holds bare pointers to the labels, so a store
    // that changed after its row was removed would make it write to deleted ones.
    reacoesLinhas_.clear();
    limparLista(lista_);
    linhas_.clear();
    const auto balancos = controller_->balancos.value();
    corpo_->setCurrentIndex(balancos.isEmpty() ? 0 : 1);
    for (int i = 0; i < balancos.size(); ++i) {
        // The captured shared pointer keeps the store alive for as long as the row can be tapped
        // or refilled.
        const BalancoEstoqueStorePtr b = balancos[i];
        if (i > 0) {
            auto *d = new QFrame;
            d->setFrameShape(QFrame::HLine);
            d->setStyleSheet(QStringLiteral("color: #e0e0e0;"));
            lista_->addWidget(d);
        }
        auto *linha = new dialogo_pecas::LinhaClicavel([this, b] { adicionarOuAtualizar(b); });
        linha->setObjectName(QStringLiteral("balanco"));
        auto *c = new QVBoxLayout(linha);
        c->setContentsMargins(16, 8, 16, 8);
        auto *topo = new QHBoxLayout;
        auto *quando = new QLabel;
        quando->setFont(AppTheme::font(TextStyle::bodyMedium));
        topo->addWidget(quando, 1);
        auto *chips = new QHBoxLayout;
        topo->addLayout(chips);
        c->addLayout(topo);
        auto *grupos = new QLabel;
        grupos->setObjectName(QStringLiteral("grupos"));
        grupos->setFont(AppTheme::font(TextStyle::bodySmall));
        grupos->setWordWrap(true);
        // Room for two lines of text: with a line spacing of 17 pixels the limit is 36.
        grupos->setMaximumHeight(grupos->fontMetrics().lineSpacing() * 2 + 2);
        c->addWidget(grupos);
        // The row follows its store: a count finished from here turns its chip at once.
        auto preencher = [b, quando, grupos, chips, linha] {
            quando->setText(ext::formattedOnlyShortDateTime(b->dataCriacao()));
            grupos->setText(ext::useCorrectEllipsis(QStringLiteral("Grupos: ") + b->gruposDisplay()));
            // Each refill makes a new chip, so the old one goes first; otherwise a status change
            // would leave two side by side.
            limparLista(chips);
            const auto s = b->status.value();
            auto *chip = new StatusWidget(enumDescricao(s), s == EnumStatusBalancoEstoque::finalizado ? StatusWidgetEnum::sucesso
                                                                                                       : StatusWidgetEnum::aviso,
                                          linha);
            chip->setObjectName(QStringLiteral("status"));
            chips->addWidget(chip);
        };
        preencher();
        // Only status and grupos are watched; a change to another shown value appears at the next
        // refill or rebuild.
        reacoesLinhas_ << observable::react(b->status, preencher) << observable::react(b->grupos, preencher);
        lista_->addWidget(linha);
        linhas_ << linha;
    }
    // Takes the space left below the last row, so that a few rows stay at the top instead of
    // spreading out.
    lista_->addStretch();
}

// Gives at most one chip per row, in row order. isVisibleTo asks only about hiding inside the row,
// so the answer does not depend on the page being on screen.
QList<StatusWidget *> BalancoEstoqueBuscaPage::chips() const {
    QList<StatusWidget *> out;
    for (QWidget *l : linhas_)
        for (auto *s : l->findChildren<StatusWidget *>(QStringLiteral("status")))
            if (s->isVisibleTo(l)) {
                out << s;
                break;
            }
    return out;
}
