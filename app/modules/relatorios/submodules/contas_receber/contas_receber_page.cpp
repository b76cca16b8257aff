/*
 * Shows the receivables report: filters, a card with two totals and a list of instalments. The
 * page turns its filter stores into one filter value and gives it to the controller; when the
 * controller's rows change, a reaction redraws the list, the totals and the export button. Once
 * the new totals are laid out, their width is measured and handed back to the controller. Opened
 * directly from the dashboard, the page queries in its constructor and skips the usual opening
 * step.
 */
#include "app/modules/relatorios/submodules/contas_receber/contas_receber_page.h"

#include "app/app_controller.h"
#include "app/modules/relatorios/components/exportar_button_widget.h"
#include "app/shared/components/filtros/filtro_periodo_widget.h"
#include "app/shared/extensions/date_extensions.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/values/styles/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// A missing or invalid date gives an empty text, so the label before it is shown alone.
QString dataCurta(const std::optional<QDateTime> &d) { return d && d->isValid() ? ext::formattedOnlyDate(*d) : QString(); }

// Stacks a caption over a value label that the caller created and keeps a pointer to; the layout
// gives the label to the returned widget, which then owns it.
QWidget *coluna(const QString &rotulo, QLabel *valor, Qt::Alignment a) {
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    auto *r = new QLabel(rotulo);
    r->setFont(AppTheme::font(TextStyle::bodySmall));
    r->setAlignment(a | Qt::AlignVCenter);
    valor->setFont(AppTheme::font(TextStyle::titleLarge, 700));
    valor->setAlignment(a | Qt::AlignVCenter);
    l->addWidget(r);
    l->addWidget(valor);
    return w;
}
}  // namespace

// The selections travel as positions, so the options of each chip must follow the order of their
// enumeration: choosing "Vencimento" as the period type stores 1, and enumNaPosicao receives that
// 1.
FiltroContasReceberRel FiltrosContasReceber::valor() const {
    FiltroContasReceberRel f;
    f.inicio = periodo.dataHoraInicial.value();
    f.fim = periodo.dataHoraFinal.value();
    f.cliente = cliente.cliente.value();
    f.tipoPeriodo = enumNaPosicao(tipoPeriodo.itemSelecionado.value(), EnumTipoPeriodo::emissao);
    f.situacao = enumNaPosicao(situacao.itemSelecionado.value(), ContasReceberSituacao::Ativo);
    f.ordenacao = enumNaPosicao(ordenacao.itemSelecionado.value(), ContasReceberOrdenacao::Cliente);
    f.ascendente = ordenacao.ascendente.value();
    f.dispositivo = dispositivo.dispositivo.value();
    return f;
}

// ---- totals card ------------------------------------------------------------------------

TotaisContasReceberCard::TotaisContasReceberCard(QWidget *parent) : QFrame(parent) {
    setObjectName(QStringLiteral("card totais contas receber"));
    // The object name contains spaces, so each is escaped in the selector; unescaped, they would
    // read as descendant selectors and the style would not match. Name and selector must change
    // together.
    setStyleSheet(QStringLiteral("#card\\ totais\\ contas\\ receber { background: white; border: 1px solid #e0e0e0; border-radius: 16px; }"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(15, 15, 15, 15);
    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("scroll totais"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // QScrollArea::setWidget switches on background filling for its widget, which would hide the
    // card's white without this rule.
    scroll_->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto *linha = new QWidget;
    auto *h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    aReceber_ = new QLabel;
    aReceber_->setObjectName(QStringLiteral("total a receber"));
    liquidado_ = new QLabel;
    liquidado_->setObjectName(QStringLiteral("total liquidado"));
    colunas_[0] = coluna(QStringLiteral("A receber"), aReceber_, Qt::AlignLeft);
    colunas_[1] = coluna(QStringLiteral("Liquidado"), liquidado_, Qt::AlignRight);
    // The stretch after this gap can shrink to nothing, so the fixed 20 pixels keep the two totals
    // apart in a narrow card.
    espaco_ = new QWidget;
    espaco_->setFixedWidth(20);
    h->addWidget(colunas_[0]);
    h->addWidget(espaco_);
    h->addStretch(1);
    h->addWidget(colunas_[1]);
    // The row already has its layout here, as setWidget requires for the row to be sized properly.
    scroll_->setWidget(linha);
    l->addWidget(scroll_);
}

// Called for each new pair of totals, as the sizes depend on the texts. With columns of 120 and 90
// pixels the minimum is 120 + 20 + 90 = 230, so a view 200 wide scrolls.
void TotaisContasReceberCard::setValores(const QString &aReceber, const QString &liquidado) {
    aReceber_->setText(aReceber);
    liquidado_->setText(liquidado);
    // The row is never narrower than its columns: wider than the card, it scrolls.
    scroll_->widget()->setMinimumWidth(colunas_[0]->sizeHint().width() + espaco_->width() + colunas_[1]->sizeHint().width());
    // Vertical scrolling is off, so the height must hold the whole row. The horizontal bar's
    // height is reserved even while the bar is hidden, so its appearance covers nothing.
    scroll_->setFixedHeight(scroll_->widget()->sizeHint().height() + scroll_->horizontalScrollBar()->sizeHint().height());
}

// Leaves out the stretch between the columns, so it measures the content and not the card. A
// hidden parent also makes isVisible false and the result 0.
double TotaisContasReceberCard::larguraLinha() const {
    if (!isVisible()) return 0;
    return colunas_[0]->width() + espaco_->width() + colunas_[1]->width();
}

// ---- page -------------------------------------------------------------------------------

ContasReceberPage::ContasReceberPage(std::shared_ptr<ContasReceberController> controller,
                                     std::shared_ptr<IDispositivoClienteService> dispositivos, QWidget *parent)
    : RelatorioPage(QStringLiteral("Contas a receber"), *controller, parent), controller_(std::move(controller)),
      filtros_(controller_->app(), std::move(dispositivos)) {
    // By now the base has been built from the controller and the pointer moved into controller_,
    // which filtros_ then read; controller_ must therefore stay declared before filtros_.
    setObjectName(QStringLiteral("contas receber page"));
    filtros_.periodo.setHoje();
    const std::shared_ptr<AppController> app = controller_->app();
    // Kept as the page's own copy because the query's callback below clears the application's
    // flag, while aoAbrir still needs to know how the page was opened.
    direto_ = app && app->abrirRelatorioDireto;

    lista_ = new ListaRelatorio(QList<ColunaCabecalho>{});
    totais_ = new TotaisContasReceberCard;
    ContasReceberController *c = controller_.get();
    // A raw pointer is enough for the buttons because controller_ keeps the controller alive as
    // long as the page.
    exportar_ = new ExportarButtonWidget(false, [c] { c->exportarParaPdf(); }, [c, this] { c->exportarParaCsv(this); });
    lista_->setBarra(totais_, exportar_);
    reacoes_ << observable::react(controller_->contasReceber, [this] { atualizar(); });
    montar(lista_);

    if (direto_) {
        // The dashboard's card: every open instalment of any date, customer and device.
        filtros_.periodo.setDataHoraInicial(std::nullopt);
        // Only the dates set by setHoje need clearing: the other stores still hold their defaults,
        // and position 0 of the situation chip is "Ativo".
        filtros_.periodo.setDataHoraFinal(std::nullopt);
        std::weak_ptr<AppController> fraco = app;
        QPointer<ContasReceberPage> pagina(this);
        // The query may end after the page is gone, so the callback holds only weak references. It
        // clears the flag before looking at the page, so a page closed meanwhile does not leave it
        // set.
        controller_->filtrar(filtros_.valor(), [pagina, fraco](std::exception_ptr erro) {
            if (auto a = fraco.lock()) a->abrirRelatorioDireto = false;
            if (pagina) pagina->mostrarErro(erro);
        });
    }
}

// In direct mode the constructor has already started the query, so the base's opening step is left
// out.
void ContasReceberPage::aoAbrir() {
    if (!direto_) RelatorioPage::aoAbrir();
}

// Each call builds new widgets over the same filter stores, so the chosen values survive a rebuilt
// panel. aposAplicar may be empty and runs before the query starts.
QWidget *ContasReceberPage::criarFiltros(FiltrosOrientation orientation, std::function<void()> aposAplicar) {
    return new FiltrosWidget({new FiltroPeriodoWidget(&filtros_.periodo),
                              new FiltroOpcoesChipWidget(&filtros_.tipoPeriodo, QStringLiteral("Tipo de período")),
                              new ClienteBuscaWidget(filtros_.cliente), new DispositivoBuscaWidget(filtros_.dispositivo),
                              new FiltroOpcoesChipWidget(&filtros_.situacao, QStringLiteral("Situação")),
                              new FiltroOrdenacaoWidget(&filtros_.ordenacao)},
                             [this, aposAplicar] {
                                 if (aposAplicar) aposAplicar();
                                 aplicarFiltros();
                             },
                             orientation);
}

void ContasReceberPage::aplicarFiltros() {
    // The guarded pointer turns null if the page is destroyed before the query ends, and the
    // callback then does nothing.
    QPointer<ContasReceberPage> pagina(this);
    controller_->filtrar(filtros_.valor(), [pagina](std::exception_ptr erro) {
        if (pagina) pagina->mostrarErro(erro);
    });
}

void ContasReceberPage::atualizarConteudo() {
    const auto linhas = controller_->contasReceber.value();
    // The function keeps its own copy of the rows, so an index stays valid even if the controller
    // replaces its list before a line is built.
    lista_->setLinhas(int(linhas.size()), [this, linhas](int i) { return criarLinha(*linhas[size_t(i)]); });
    totais_->setValores(ext::money(controller_->valorTotalAtivo.value()), ext::money(controller_->valorTotalLiquidado.value()));
    // Export is offered only with rows present and no query running.
    exportar_->setVisivel(!linhas.empty() && !controller_->filtrando.value());
    if (!linhas.empty()) {
        // The labels have just received new texts and their layout is still pending, so the
        // measuring waits for the event loop. Passing this as context cancels the call if the page
        // is destroyed first.
        QTimer::singleShot(0, this, [this] { medirTotais(); });
    }
}

void ContasReceberPage::medirTotais() { controller_->setSizeNumCard(totais_->larguraLinha()); }

// A row without its account still builds, with a value of 0 and empty texts. A settled row gets a
// green box below it, and both are wrapped in one widget.
QWidget *ContasReceberPage::criarLinha(const RecebimentoPagamentoStore &r) const {
    using namespace relatorio_linha;
    const auto &c = r.contaPagarReceber;
    auto *nome = texto(r.cliente ? r.cliente->nome.value_or(QString()) : QString());
    nome->setObjectName(QStringLiteral("cliente conta"));
    nome->setFont(AppTheme::font(TextStyle::bodyMedium, 500));
    // Ignoring the width hint keeps a long customer name from widening the row; it takes the space
    // that is left.
    nome->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *valor = texto(ext::money(c ? c->valor : 0), false, Qt::AlignRight);
    valor->setObjectName(QStringLiteral("valor conta"));
    auto direita = [](const QString &t, const char *objeto) {
        QLabel *l = texto(t, true, Qt::AlignRight);
        l->setObjectName(QString::fromLatin1(objeto));
        return l;
    };
    std::vector<std::pair<QWidget *, QWidget *>> partes{
        {nome, valor},
        {comIcone(AppIcon::description, QStringLiteral("Doc: ") + (c ? c->documento.value_or(QString()) : QString())),
         direita(QStringLiteral("Multa: ") + ext::money(r.multaReais()), "multa conta")},
        {comIcone(AppIcon::calendar, QStringLiteral("Emissão: ") + dataCurta(c ? c->fields.dataHoraCriado : std::nullopt)),
         direita(QStringLiteral("Juros: ") + ext::money(r.jurosReais()), "juros conta")},
        {comIcone(AppIcon::calendar, QStringLiteral("Venc: ") + dataCurta(c ? c->vencimento : std::nullopt)),
         direita(QStringLiteral("A liquidar: ") + ext::money(r.valorLiquido()), "a liquidar conta")},
    };
    QWidget *w = linha(partes);
    w->setObjectName(QStringLiteral("linha conta receber"));
    if (!r.isLiquidado()) return w;

    auto *caixa = new QFrame;
    caixa->setObjectName(QStringLiteral("recebido conta"));
    caixa->setStyleSheet(QStringLiteral("#recebido\\ conta { background: #e8f5e9; border-radius: 2px; }"));
    auto *cl = new QVBoxLayout(caixa);
    cl->setContentsMargins(8, 0, 8, 0);
    std::vector<std::pair<QWidget *, QWidget *>> recebido{
        {texto(QStringLiteral("Recebido"), true), direita(ext::money(r.valorLiquidado()), "valor recebido conta")}};
    // The settlement date is shown in any case, while the right side stays null unless part of the
    // amount was rescheduled.
    recebido.push_back({comIcone(AppIcon::calendar, dataCurta(r.dataLiquidacao)),
                        r.valorReparcelado() > 0
                            ? direita(QStringLiteral("Reparcelado: ") + ext::money(r.valorReparcelado()), "reparcelado conta")
                            : nullptr});
    cl->addWidget(linha(recebido));
    auto *todo = new QWidget;
    todo->setObjectName(QStringLiteral("linha conta receber"));
    auto *tl = new QVBoxLayout(todo);
    tl->setContentsMargins(0, 0, 0, 8);
    tl->setSpacing(0);
    // The wrapper now carries this name, so the inner widget gives it up; otherwise a lookup by
    // name would find two widgets for one row.
    w->setObjectName(QString());
    tl->addWidget(w);
    tl->addWidget(caixa);
    return todo;
}
