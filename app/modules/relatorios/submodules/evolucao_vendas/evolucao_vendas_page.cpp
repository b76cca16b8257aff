/*
 * Shows the four groupings as sheets side by side in one wide strip and turns pages by scrolling
 * that strip horizontally. The scroll position leads: its changes set agrupador in the controller,
 * and agrupador in turn marks the current button. Applying the filters starts the controller's
 * queries, and changed lists ask for a refresh, where atualizarConteudo replaces all four charts
 * and the total. Sheet sizes follow the viewport, so ajustarPaginas must run after a resize or a
 * refresh to keep strip and scroll position in line.
 */
#include "app/modules/relatorios/submodules/evolucao_vendas/evolucao_vendas_page.h"

#include "app/modules/relatorios/submodules/evolucao_vendas/components/chart_widget.h"
#include "app/shared/components/filtros/filtro_periodo_widget.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/modular/modular.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QVBoxLayout>

// Takes a snapshot of the filter stores, so later changes in the panel don't reach a query already
// started. An id is filled in only when something is selected; otherwise it stays nullopt.
FiltroEvolucaoVendas FiltrosEvolucaoVendas::valor() const {
    FiltroEvolucaoVendas f;
    f.inicio = periodo.dataHoraInicial.value();
    f.fim = periodo.dataHoraFinal.value();
    f.tipoIntervalo = intervalo.tipoIntervalo.value();
    f.inicioIntervalo = intervalo.intervaloInicial.value();
    f.fimIntervalo = intervalo.intervaloFinal.value();
    if (auto g = produto.grupo.value()) f.idGrupo = g->base.id;
    if (auto s = produto.subgrupo.value()) f.idSubgrupo = s->base.id;
    if (auto d = dispositivo.dispositivo.value()) f.idDispositivo = d->idDispositivo;
    if (auto o = usuario.operador.value()) f.idOperador = o->fields.id;
    return f;
}

PageButtom::PageButtom(int indice, const QString &titulo, QWidget *parent) : QPushButton(titulo, parent), indice_(indice) {
    setObjectName(QStringLiteral("pagina ") + titulo);
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    // Page 0 is agrupador's initial value, so the first button starts out marked.
    setPaginaAtual(0);
}

void PageButtom::setPaginaAtual(int indice) {
    const bool atual = indice == indice_;
    QFont f = AppTheme::font(TextStyle::titleSmall, atual ? 500 : 400);
    setFont(f);
    QColor cor = AppTheme::fontColor();
    cor.setAlphaF(atual ? 1.0 : 0.5);
    // HexArgb puts the alpha first, the form Qt style sheets read, so half opacity becomes #80
    // followed by the colour.
    setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 8px 14px; color: %1; }").arg(cor.name(QColor::HexArgb)));
    setProperty("atual", atual);
}

EvolucaoVendasPage::EvolucaoVendasPage(std::shared_ptr<EvolucaoVendasController> controller,
                                       std::shared_ptr<ProdGrupoService> grupos, std::shared_ptr<AppController> app,
                                       std::shared_ptr<IDispositivoClienteService> dispositivos, QWidget *parent)
    : RelatorioPage(QStringLiteral("Evolução de vendas"), *controller, parent), controller_(std::move(controller)),
      filtros_(std::move(grupos), std::move(app), std::move(dispositivos)) {
    setObjectName(QStringLiteral("evolucao vendas page"));
    filtros_.periodo.setHoje();
    filtros_.usuario.setOperadorAdmin(true);

    auto *conteudo = new QWidget;
    auto *col = new QVBoxLayout(conteudo);
    col->setContentsMargins(0, 8, 0, 0);
    col->setSpacing(8);
    auto *barraBotoes = new QScrollArea;
    barraBotoes->setFrameShape(QFrame::NoFrame);
    barraBotoes->setWidgetResizable(true);
    barraBotoes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    barraBotoes->setFixedHeight(48);
    auto *linhaBotoes = new QWidget;
    auto *lb = new QHBoxLayout(linhaBotoes);
    lb->setContentsMargins(8, 0, 8, 0);
    for (int i = 0; i < 4; ++i) {
        auto *b = new PageButtom(i, controller_->titulo[i]);
        connect(b, &QPushButton::clicked, this, [this, i] { setPage(i); });
        botoes_ << b;
        // A stretch before each button and one after the last spread the row evenly.
        lb->addStretch(1);
        lb->addWidget(b);
    }
    lb->addStretch(1);
    barraBotoes->setWidget(linhaBotoes);
    col->addWidget(barraBotoes);

    paginas_ = new QScrollArea;
    paginas_->setObjectName(QStringLiteral("paginas evolucao"));
    paginas_->setFrameShape(QFrame::NoFrame);
    paginas_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    paginas_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    faixa_ = new QWidget;
    auto *fl = new QHBoxLayout(faixa_);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->setSpacing(0);
    for (int i = 0; i < 4; ++i) {
        auto *folha = new QScrollArea;
        folha->setObjectName(QStringLiteral("folha ") + QString::number(i));
        folha->setFrameShape(QFrame::NoFrame);
        folha->setWidgetResizable(true);
        folha->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        folhas_ << folha;
        // Reserves the place, since atualizarConteudo assigns charts by index and grafico() gives
        // nullptr until then.
        graficos_ << nullptr;
        fl->addWidget(folha);
    }
    // Unlike the sheets, this area isn't set to resize its widget, so the strip keeps the
    // four-page width that ajustarPaginas gives it.
    paginas_->setWidget(faixa_);
    // Pages turn by their buttons: a drag gesture's registration is never
    // given back by Qt and outlives the page.
    connect(paginas_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        // The page changes once the strip has passed the halfway point, also during an animation.
        // Going from page 0 to 3 therefore marks 1 and 2 on the way.
        const int pagina = paginaVisivel();
        if (pagina != controller_->agrupador.value()) controller_->setAgrupador(pagina);
    });
    col->addWidget(paginas_, 1);
    // Animates the scroll bar's own value, so every step passes through the handler above.
    animacao_ = new QPropertyAnimation(paginas_->horizontalScrollBar(), "value", this);
    animacao_->setDuration(500);
    animacao_->setEasingCurve(QEasingCurve::InOutCubic);

    auto *rodape = new QWidget;
    rodape->setObjectName(QStringLiteral("rodape evolucao"));
    auto *rl = new QVBoxLayout(rodape);
    rl->setContentsMargins(16, 8, 16, 12);
    auto *rotulo = new QLabel(QStringLiteral("Total das vendas filtradas"));
    rotulo->setFont(AppTheme::font(TextStyle::bodyMedium));
    total_ = new QLabel;
    total_->setObjectName(QStringLiteral("total evolucao"));
    total_->setFont(AppTheme::font(TextStyle::headlineSmall, 700));
    rl->addWidget(rotulo);
    rl->addWidget(total_);
    col->addWidget(rodape);

    reacoes_ << observable::react(controller_->agrupador, [this](int i) {
        for (PageButtom *b : botoes_) b->setPaginaAtual(i);
    });
    for (auto *lista : {&controller_->vendasPorHora, &controller_->vendasPorDiaMes, &controller_->vendasPorDiaSemana,
                        &controller_->vendasPorMes})
        reacoes_ << observable::react(*lista, [this] { atualizar(); });
    // Mounted last, when the buttons, sheets, animation and total label that a refresh uses all
    // exist.
    montar(conteudo, true);
}

bool EvolucaoVendasPage::telaGrande() const {
    const QWidget *w = isWindow() ? this : window();
    // Measures the top-level window rather than the page, so the page's own share of the window
    // doesn't matter. A square window counts as not large.
    return w->width() > w->height();
}

QWidget *EvolucaoVendasPage::criarFiltros(FiltrosOrientation orientation, std::function<void()> aposAplicar) {
    return new FiltrosWidget({new FiltroPeriodoWidget(&filtros_.periodo), new FiltroIntervaloDataHoraWidget(&filtros_.intervalo),
                              new ProdutoBuscaWidget(filtros_.produto),
                              new OperadorBuscaWidget(filtros_.usuario, QStringLiteral("Usuário")),
                              new DispositivoBuscaWidget(filtros_.dispositivo)},
                             [this, aposAplicar] {
                                 // The caller's step is optional and runs before the query is
                                 // started.
                                 if (aposAplicar) aposAplicar();
                                 aplicarFiltros();
                             },
                             orientation);
}

void EvolucaoVendasPage::aplicarFiltros() {
    // The query may finish after the page is gone; the guarded pointer is then null and the error
    // is not shown.
    QPointer<EvolucaoVendasPage> pagina(this);
    controller_->filtrar(filtros_.valor(), [pagina](std::exception_ptr erro) {
        if (pagina) pagina->mostrarErro(erro);
    });
}

int EvolucaoVendasPage::paginaVisivel() const {
    const int largura = paginas_->viewport()->width();
    if (largura <= 0) return 0;
    // Rounds to the nearest page: with a viewport 800 wide, a scroll of 1300 is 1.625 and gives
    // page 2. The check above avoids dividing by zero before the area has a width.
    return std::clamp(int(std::lround(double(paginas_->horizontalScrollBar()->value()) / largura)), 0, 3);
}

void EvolucaoVendasPage::setPage(int indice) {
    // While an animation runs, even the page now in view is accepted, so that a click can call the
    // strip back.
    if (indice == paginaVisivel() && animacao_->state() != QAbstractAnimation::Running) return;
    animacao_->stop();
    // Starts from wherever the strip stands, so interrupting a turn causes no jump. Page 2 at a
    // width of 800 ends at 1600.
    animacao_->setStartValue(paginas_->horizontalScrollBar()->value());
    animacao_->setEndValue(indice * paginas_->viewport()->width());
    animacao_->start();
}

void EvolucaoVendasPage::atualizarConteudo() {
    const auto listas = controller_->vendas();
    const int alturaJanela = window() ? window()->height() : height();
    for (int i = 0; i < 4; ++i) {
        auto *cartao = new QWidget;
        cartao->setObjectName(QStringLiteral("cartao grafico"));
        // The space in the object name is escaped for the selector, and naming the object keeps
        // the style off the widgets inside the card.
        cartao->setStyleSheet(QStringLiteral("#cartao\\ grafico { background: white; border-radius: 12px; }"));
        auto *cl = new QVBoxLayout(cartao);
        cl->setContentsMargins(8, 8, 8, 8);
        auto *g = new ChartWidget(listas[size_t(i)], [i](int valor) { return EvolucaoVendasController::getDescricaoAgrupador(i, valor); });
        // A minimum rather than a fixed height: when the bars need more than the sheet offers, the
        // sheet scrolls vertically.
        g->setMinimumHeight(ChartWidget::alturaPara(int(listas[size_t(i)].size()), alturaJanela));
        cl->addWidget(g);
        auto *host = new QWidget;
        auto *hl = new QVBoxLayout(host);
        hl->setContentsMargins(16, 0, 16, 8);
        hl->addWidget(cartao);
        hl->addStretch(1);
        // Taken out first because setWidget deletes the widget it replaces on the spot. Chart
        // pointers obtained from grafico() hold only until the next refresh.
        modular::Modular::discard(folhas_[i]->takeWidget());
        folhas_[i]->setWidget(host);
        graficos_[i] = g;
    }
    for (PageButtom *b : botoes_) b->setVisible(controller_->temItens.value());
    total_->setText(ext::money(controller_->valorTotal.value()));
    ajustarPaginas();
}

void EvolucaoVendasPage::resizeEvent(QResizeEvent *e) {
    RelatorioPage::resizeEvent(e);
    ajustarPaginas();
}

void EvolucaoVendasPage::ajustarPaginas() {
    const int largura = paginas_->viewport()->width();
    const int altura = paginas_->viewport()->height();
    for (QScrollArea *f : folhas_) f->setFixedSize(largura, altura);
    faixa_->setFixedSize(largura * 4, altura);
    // Page 2 stands at 1600 for a width of 800 and must move to 2000 when the width grows to 1000.
    // A running animation is left to finish instead of being overridden.
    if (animacao_->state() != QAbstractAnimation::Running)
        paginas_->horizontalScrollBar()->setValue(controller_->agrupador.value() * largura);
}
