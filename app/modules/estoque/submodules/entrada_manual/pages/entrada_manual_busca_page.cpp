/*
 * Shows the manual entries of a period with a filter panel beside them or in a drawer above them,
 * and opens the form for a new or stored entry. Both filter panels work on the page's own period
 * and supplier controllers, so a choice made in one is there in the other. Applying a filter goes
 * through aplicar to the controller's load; the page never takes rows from that call but redraws
 * when the controller's entradas changes. The same path serves the changes reported by the form.
 * The constructor must create the widgets before it registers the reactions and draws for the
 * first time, since montar uses them.
 */
#include "app/modules/estoque/submodules/entrada_manual/pages/entrada_manual_busca_page.h"

#include "app/shared/components/layout/painel_lateral.h"
#include "app/shared/components/widgets/layout_pieces.h"
#include "app/modules/estoque/components/lista_rolavel.h"
#include "app/modules/estoque/components/pecas_tela.h"

#include "app/modules/pdv/components/dialogs_item/dialogo_pecas.h"
#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/filtros/filtro_periodo_widget.h"
#include "app/shared/components/responsive/layout_manager.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/load_widget.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/date_extensions.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/routing/routing.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/modular/modular.h"

#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

EntradaManualFiltrosWidget::EntradaManualFiltrosWidget(FiltrosOrientation orientacao, FiltroPeriodoController &periodo,
                                                       FornecedorBuscaWidgetController &fornecedor, Aplicar aplicar,
                                                       QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("EntradaManualFiltrosWidget"));
    setAutoFillBackground(true);
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    painel_ = new FiltrosWidget({new FiltroPeriodoWidget(&periodo), new FornecedorBuscaWidget(fornecedor)},
                                [&periodo, &fornecedor, aplicar = std::move(aplicar)] {
                                    // The values are read when the user applies, not when the
                                    // panel is built, so the callback receives the latest choice
                                    // of both controllers.
                                    aplicar(periodo.dataHoraInicial.value(), periodo.dataHoraFinal.value(),
                                            fornecedor.fornecedor.value());
                                },
                                orientacao, this);
    // The drawer lies over the list: closing it must not leave the page.
    if (QToolButton *x = painel_->closeButton()) {
        // Drops the click handlers the panel gave its button; without this they would still run
        // next to the signal connected below.
        x->disconnect();
        connect(x, &QToolButton::clicked, this, &EntradaManualFiltrosWidget::fechar);
    }
    col->addWidget(painel_);
}

EntradaManualBuscaPage::EntradaManualBuscaPage(std::shared_ptr<EntradaManualBuscaController> controller, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    setObjectName(QStringLiteral("EntradaManualBuscaPage"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    filtros_ = new QToolButton;
    filtros_->setObjectName(QStringLiteral("btn filtros"));
    filtros_->setToolTip(QStringLiteral("Filtros"));
    filtros_->setAutoRaise(true);
    app_icons::setButtonIcon(filtros_, AppIcon::filterList);
    connect(filtros_, &QToolButton::clicked, this, &EntradaManualBuscaPage::abrirFiltros);
    col->addWidget(new AppBarWidget(QStringLiteral("Entradas manuais"), {filtros_}));
    auto *linha = new QHBoxLayout;
    linha->setSpacing(0);
    // The order of the two pages matters: index 0 is the empty notice and index 1 the list, and
    // montar selects them by these numbers.
    corpo_ = new QStackedWidget;
    corpo_->addWidget(new NenhumRegistroWidget(QStringLiteral("Nenhum registro encontrado.")));
    // listaRolavel also sets lista_, the layout that montar fills, so it has to run before the
    // first montar.
    corpo_->addWidget(listaRolavel(lista_));
    linha->addWidget(corpo_, 1);
    auto aplicarFiltro = [this](auto i, auto f, auto forn) { aplicar(i, f, forn); };
    lateral_ = new EntradaManualFiltrosWidget(FiltrosOrientation::landscape, periodo_, fornecedor_, aplicarFiltro);
    lateral_->setFixedWidth(360);
    linha->addWidget(lateral_);
    col->addLayout(linha, 1);

    // The add button floats over the list's lower right corner.
    adicionar_ = new QToolButton(this);
    adicionar_->setObjectName(QStringLiteral("btn adicionar"));
    adicionar_->setToolTip(QStringLiteral("Adicionar"));
    app_icons::setButtonIcon(adicionar_, AppIcon::add, 28);
    // The radius of 28 in the style below is half of this side of 56, which makes the button a
    // circle; change them together.
    adicionar_->setFixedSize(56, 56);
    adicionar_->setStyleSheet(QStringLiteral("QToolButton { background: %1; color: white; border-radius: 28px; }")
                                  .arg(AppTheme::primary().name()));
    connect(adicionar_, &QToolButton::clicked, this,
            [] { modular::Modular::to().push(route().page(QStringLiteral("adicionar")).to()); });
    carregando_ = new LoadWidget(true, QStringLiteral("Carregando..."), false, this);

    // The reactions cover later changes; the two calls after them bring the screen in line with
    // what the controller already holds, such as rows kept from an earlier visit.
    reacoes_ << observable::react(controller_->entradas, [this] { montar(); })
             << observable::react(controller_->loading, [this](bool l) {
                    carregando_->setLoading(l);
                    carregando_->setVisible(l);
                });
    carregando_->setVisible(controller_->loading.value());
    montar();
    // First load: the last three months, every supplier.
    QTimer::singleShot(0, this, [this] {
        periodo_.set3M();
        // The exception is turned into a dialog here because Qt does not support exceptions that
        // leave a handler called by its event loop.
        try {
            controller_->load(periodo_.dataHoraInicial.value(), periodo_.dataHoraFinal.value(), std::nullopt);
        } catch (const std::exception &e) {
            ErrorDialog::show(this, exceptionText(e));
        }
    });
}

// The drawer wins over the side panel because it lies on top. The answer is null when neither is
// visible, so callers have to check it.
EntradaManualFiltrosWidget *EntradaManualBuscaPage::filtrosVisiveis() const {
    if (gaveta_ && gaveta_->isVisible()) return gaveta_;
    return lateral_->isVisible() ? lateral_ : nullptr;
}

void EntradaManualBuscaPage::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    // The button, the drawer and the loading cover are not in the layout, so a resize has to
    // arrange them again.
    ajustar();
}

void EntradaManualBuscaPage::ajustar() {
    pecas_tela::ajustarBusca(this, filtros_, lateral_, gaveta_, adicionar_, carregando_);
}

void EntradaManualBuscaPage::abrirFiltros() {
    // At most one drawer is current: an earlier one is discarded before gaveta_ takes the new one.
    if (gaveta_) modular::Modular::discard(gaveta_);
    gaveta_ = new EntradaManualFiltrosWidget(FiltrosOrientation::portrait, periodo_, fornecedor_,
                                             [this](auto i, auto f, auto forn) { aplicar(i, f, forn); }, this);
    gaveta_->setObjectName(QStringLiteral("gaveta filtros"));
    // The lambda keeps the address of this very drawer instead of reading gaveta_, which may point
    // to a newer one later. The drawer is also the connection's context, so the connection ends
    // with it.
    connect(gaveta_, &EntradaManualFiltrosWidget::fechar, gaveta_, [p = gaveta_.data()] { modular::Modular::discard(p); });
    painel_lateral::fecharAoVoltar(gaveta_, [p = gaveta_.data()] { modular::Modular::discard(p); });
    // Runs again here because no resize event comes with a new drawer; it is arranged before it is
    // shown.
    ajustar();
    gaveta_->show();
    gaveta_->raise();
}

// Serves the side panel and the drawer alike. A failed load is reported and the drawer still
// closes, while the rows stay as they were.
void EntradaManualBuscaPage::aplicar(std::optional<QDateTime> inicial, std::optional<QDateTime> final_,
                                     std::optional<FornecedorDto> fornecedor) {
    try {
        controller_->load(inicial, final_, fornecedor);
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
    // In the drawer, applying closes it; the side panel stays.
    if (gaveta_) modular::Modular::discard(gaveta_);
}

void EntradaManualBuscaPage::montar() {
    limparLista(lista_);
    // linhas_ holds plain pointers to the rows just cleared, so it is emptied with them.
    linhas_.clear();
    const auto entradas = controller_->entradas.value();
    corpo_->setCurrentIndex(entradas.isEmpty() ? 0 : 1);
    for (int i = 0; i < entradas.size(); ++i) {
        const EntradaSimpleDto e = entradas[i];
        // A divider goes before every row but the first: three entries give two dividers. Dividers
        // stay out of linhas_, so its indexes match those of entradas.
        if (i > 0) {
            auto *d = new QFrame;
            d->setFrameShape(QFrame::HLine);
            d->setStyleSheet(QStringLiteral("color: #e0e0e0;"));
            lista_->addWidget(d);
        }
        // The row keeps a copy of its id, which the "atualizar" route reads back as its data; a
        // later change of the list does not affect it.
        auto *linha = new dialogo_pecas::LinhaClicavel([id = e.idEntrada] {
            modular::Modular::to().push(route().page(QStringLiteral("atualizar")).to(), id);
        });
        linha->setObjectName(QStringLiteral("entrada"));
        auto *row = new QHBoxLayout(linha);
        row->setContentsMargins(16, 8, 16, 8);
        auto *textos = new QVBoxLayout;
        textos->setSpacing(0);
        auto *quando = new QLabel(ext::formatted(e.dataHora));
        quando->setFont(AppTheme::font(TextStyle::bodySmall));
        auto *nome = new QLabel(e.nomeFantasia);
        nome->setFont(AppTheme::font(TextStyle::bodyLarge));
        textos->addWidget(quando);
        textos->addWidget(nome);
        row->addLayout(textos, 1);
        row->addWidget(new QLabel(ext::money(e.valorTotal)));
        lista_->addWidget(linha);
        linhas_ << linha;
    }
    lista_->addStretch();
}

QList<QStringList> EntradaManualBuscaPage::linhas() const {
    QList<QStringList> out;
    for (QWidget *l : linhas_) {
        QStringList textos;
        for (QLabel *label : l->findChildren<QLabel *>()) textos << label->text();
        out << textos;
    }
    return out;
}

// QList::value answers null for an index outside the list instead of failing.
QWidget *EntradaManualBuscaPage::linha(int i) const { return linhas_.value(i); }
