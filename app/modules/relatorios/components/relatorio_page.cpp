/*
 * Builds the frame of a report screen and the list of rows shown in it. A derived page hands its
 * content to montar(), which stacks it with the two empty states, makes the filter panel and the
 * busy overlay, and ties the controller's state to atualizar(). From then on a starting or ending
 * query or export refreshes the content, the visible page of the stack and the overlay, while
 * showing or resizing the page switches between fixed panel and drawer. The list makes its rows in
 * batches as scrolling nears the end and keeps its totals bar floating over the bottom.
 */
#include "app/modules/relatorios/components/relatorio_page.h"

#include "app/shared/components/layout/painel_lateral.h"
#include "app/modules/relatorios/components/card_totalizadores.h"
#include "app/modules/relatorios/components/exportar_button_widget.h"
#include "app/modules/relatorios/components/relatorio_controller.h"
#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/responsive/layout_manager.h"
#include "app/shared/components/widgets/load_widget.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/values/styles/app_theme.h"
#include "app/shared/components/widgets/layout_pieces.h"
#include "platform/modular/modular.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

constexpr int kLarguraPainel = 340;
constexpr int kLarguraGaveta = 360;
constexpr int kLotes = 120;  // rows made at a time

// The band under the totals: the page's colour, solid at the bottom, fading
// to transparent at the top.
class BandaTotais : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The gradient runs from the bottom edge (stop 0) to the top (stop 1). With a height of 100 it
    // goes from opaque to 90% over the lowest 60 pixels, then fades out over the upper 40, so rows
    // scrolling behind it vanish gradually. One colour object is changed between the stops, so
    // their order matters.
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        QLinearGradient g(0, height(), 0, 0);
        QColor base = palette().color(QPalette::Window);
        g.setColorAt(0, base);
        base.setAlphaF(0.9);
        g.setColorAt(0.6, base);
        base.setAlpha(0);
        g.setColorAt(1, base);
        p.fillRect(rect(), g);
    }
};

// Made without a parent; the layout it is added to takes it over.
QFrame *divisor() {
    auto *d = new QFrame;
    d->setFrameShape(QFrame::HLine);
    d->setStyleSheet(QStringLiteral("color: #e0e0e0;"));
    d->setFixedHeight(1);
    return d;
}

}  // namespace

// ---- frame ------------------------------------------------------------------------------

RelatorioPage::RelatorioPage(const QString &titulo, RelatorioController &controller, QWidget *parent)
    : QWidget(parent), relatorio_(controller) {
    setObjectName(QStringLiteral("relatorio page"));
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    botaoFiltros_ = new QPushButton;
    botaoFiltros_->setObjectName(QStringLiteral("btn filtros"));
    botaoFiltros_->setToolTip(QStringLiteral("Filtros"));
    botaoFiltros_->setFlat(true);
    botaoFiltros_->setCursor(Qt::PointingHandCursor);
    botaoFiltros_->setFixedSize(44, 44);
    app_icons::setButtonIcon(botaoFiltros_, AppIcon::filterList, 24);
    connect(botaoFiltros_, &QPushButton::clicked, this, [this] { abrirFiltros(); });
    raiz->addWidget(new AppBarWidget(titulo, {botaoFiltros_}));
    // Stays empty until montar(): the filter panel comes from the virtual criarFiltros(), and a
    // call from this constructor would not reach the derived class.
    corpo_ = new QWidget;
    raiz->addWidget(corpo_, 1);
}

RelatorioPage::~RelatorioPage() = default;

// Meant to run once, since it installs the layout of corpo_. It ends in atualizar(), which calls
// the derived temLinhas() and atualizarConteudo(), so whatever those two read must be ready before
// the derived constructor calls this.
void RelatorioPage::montar(QWidget *conteudo, bool comFiltros, Textos textos) {
    comFiltros_ = comFiltros;
    textos_ = std::move(textos);
    auto *linha = new QHBoxLayout(corpo_);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(0);
    auto *area = new QWidget;
    pilha_ = new QStackedLayout(area);
    conteudo_ = conteudo;
    semFiltragem_ = NenhumRegistroWidget::semFiltragem();
    vazio_ = new NenhumRegistroWidget(QStringLiteral("Nenhum registro encontrado."));
    pilha_->addWidget(conteudo_);
    pilha_->addWidget(semFiltragem_);
    pilha_->addWidget(vazio_);
    linha->addWidget(area, 1);
    if (comFiltros_) {
        // The fixed panel gets an empty callback because applying a filter there has nothing to
        // close. It is made on a small window too, where ajustarLayout() merely hides it, so
        // widening the window later only has to show it.
        painel_ = criarFiltros(FiltrosOrientation::landscape, {});
        painel_->setObjectName(QStringLiteral("painel filtros"));
        painel_->setFixedWidth(kLarguraPainel);
        linha->addWidget(painel_);
    }
    botaoFiltros_->setVisible(comFiltros_);
    // The overlay belongs to the page and to no layout, so it can cover panel and drawer as well;
    // its geometry is therefore set by hand. It has to exist before atualizar() runs, which
    // compares against it.
    carregando_ = new LoadWidget(false, textos_.carregando, false, this);
    carregando_->hide();
    for (QProperty<bool> *p : {&relatorio_.consultando, &relatorio_.consultado, &relatorio_.gerandoRelatorio})
        reacoes_ << observable::react(*p, [this] { atualizar(); });
    ajustarLayout();
    atualizar();
}

QWidget *RelatorioPage::criarFiltros(FiltrosOrientation, std::function<void()>) { return new QWidget; }

bool RelatorioPage::telaGrande() const {
    // A page shown on its own is its window; inside the shell the window decides.
    return LayoutManager::telaGrande(isWindow() ? double(width()) : double(window()->width()));
}

void RelatorioPage::atualizar() {
    // Calls that come before montar() have nothing to refresh yet.
    if (!pilha_) return;
    atualizarConteudo();
    const bool ocupado = relatorio_.consultando.value() || relatorio_.gerandoRelatorio.value();
    // The content stays in place during a query even without rows, with the overlay above it. The
    // "apply the filter" state lasts only until a first query has ended; as a failed query also
    // sets consultado, a first failure without rows leads to "Nenhum registro encontrado.".
    if (temLinhas() || relatorio_.consultando.value()) pilha_->setCurrentWidget(conteudo_);
    else if (!relatorio_.consultado.value() && mostraSemFiltragem()) pilha_->setCurrentWidget(semFiltragem_);
    else pilha_->setCurrentWidget(vazio_);
    // The overlay is made again so that it reads the text of what runs.
    const QString texto = relatorio_.gerandoRelatorio.value() ? textos_.gerando : textos_.carregando;
    // Replaced only when the busy state or the text changes, so a refresh that alters neither
    // leaves a running overlay undisturbed.
    if (carregando_->loading() != ocupado || carregando_->text() != texto) {
        modular::Modular::discard(carregando_);
        carregando_ = new LoadWidget(ocupado, texto, false, this);
        carregando_->setObjectName(QStringLiteral("carregando relatorio"));
        carregando_->setGeometry(rect());
        carregando_->setVisible(ocupado);
        if (ocupado) carregando_->raise();
    }
}

// A null exception means success and shows nothing, so a query's end can be passed on here without
// checking it first.
void RelatorioPage::mostrarErro(std::exception_ptr erro) {
    if (!erro) return;
    ErrorDialog::show(this, currentExceptionText(erro));
}

// On a large window the fixed panel already shows the filters, so no drawer is needed.
void RelatorioPage::aoAbrir() {
    if (comFiltros_ && !telaGrande()) abrirFiltros();
}

void RelatorioPage::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    // Measured again here because the page may have been built before it was placed in its window,
    // and telaGrande() depends on that window's width.
    ajustarLayout();
    if (carregando_) carregando_->setGeometry(rect());
    // Only the first showing counts; hiding and showing the page again does not reopen the drawer.
    // The call is queued so that aoAbrir() runs after this event has been handled, and Qt drops it
    // if the page is destroyed before then.
    if (!aberto_) {
        aberto_ = true;
        QMetaObject::invokeMethod(this, [this] { aoAbrir(); }, Qt::QueuedConnection);
    }
}

void RelatorioPage::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    ajustarLayout();
    if (carregando_) carregando_->setGeometry(rect());
}

// Keeps one way to the filters at a time: the fixed panel on a large window, the app bar button
// with its drawer on a small one. Resize events can arrive before montar(), hence the check on
// pilha_.
void RelatorioPage::ajustarLayout() {
    if (!pilha_) return;
    const bool grande = telaGrande();
    botaoFiltros_->setVisible(comFiltros_ && !grande);
    if (painel_) painel_->setVisible(grande);
    if (grande) fecharFiltros();
    if (gaveta_) {
        // The drawer sits against the right edge and never exceeds the page: a width of 600 gives
        // 360 pixels starting at x 240, a width of 320 gives all 320 starting at 0.
        const int largura = std::min(width(), kLarguraGaveta);
        gaveta_->setGeometry(width() - largura, 0, largura, height());
    }
}

// The drawer is built at the first opening and afterwards only hidden and shown, so the same
// widget returns each time.
void RelatorioPage::abrirFiltros() {
    if (!comFiltros_) return;
    if (!gaveta_) {
        // The callback queues the closing, so the drawer is not hidden in the middle of its own
        // handler that applies the filter.
        QWidget *g = criarFiltros(FiltrosOrientation::portrait,
                                  [this] { QMetaObject::invokeMethod(this, [this] { fecharFiltros(); }, Qt::QueuedConnection); });
        g->setParent(this);
        g->setObjectName(QStringLiteral("gaveta filtros"));
        g->setAutoFillBackground(true);
        // A screen may return some other widget from criarFiltros(); only a FiltrosWidget has a
        // close request to listen to.
        if (auto *f = qobject_cast<FiltrosWidget *>(g))
            connect(f, &FiltrosWidget::closeRequested, this, [this] { fecharFiltros(); });
        gaveta_ = g;
        painel_lateral::fecharAoVoltar(g, [this] { fecharFiltros(); });
        ajustarLayout();
    }
    gaveta_->show();
    gaveta_->raise();
    // Raising the drawer put it above a running overlay, which must go back on top to keep
    // covering the filters.
    if (carregando_ && carregando_->loading()) carregando_->raise();
}

void RelatorioPage::fecharFiltros() {
    if (gaveta_) gaveta_->hide();
}

// ---- list -------------------------------------------------------------------------------

ListaRelatorio::ListaRelatorio(const QString &cabecalhoEsquerda, const QString &cabecalhoDireita, const QStringList &notas,
                               QWidget *parent)
    : ListaRelatorio(QList<ColunaCabecalho>{{cabecalhoEsquerda, 2, Qt::AlignLeft}, {cabecalhoDireita, 1, Qt::AlignRight}}, notas,
                     parent) {}

ListaRelatorio::ListaRelatorio(const QList<ColunaCabecalho> &cabecalho, const QStringList &notas, QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("lista relatorio"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(16, 12, 16, 0);
    col->setSpacing(0);
    for (const QString &n : notas) {
        auto *nota = relatorio_linha::texto(n, true);
        nota->setObjectName(QStringLiteral("nota relatorio"));
        nota->setWordWrap(true);
        col->addWidget(nota);
    }
    if (!notas.isEmpty()) col->addSpacing(15);
    auto *cab = new QHBoxLayout;
    cab->setContentsMargins(0, 0, 0, 0);
    for (const ColunaCabecalho &c : cabecalho) {
        auto *l = new QLabel(c.texto);
        l->setObjectName(QStringLiteral("cabecalho ") + c.texto);
        l->setFont(AppTheme::font(TextStyle::titleSmall, 700));
        l->setAlignment(c.alinhamento | Qt::AlignVCenter);
        // The parts act as stretch factors: with 2 and 1, the first column gets about two thirds
        // of the width.
        cab->addWidget(l, c.partes);
    }
    col->addLayout(cab);
    col->addSpacing(8);
    col->addWidget(divisor());
    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("scroll relatorio"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    auto *host = new QWidget;
    auto *hl = new QVBoxLayout(host);
    hl->setContentsMargins(0, 0, 0, 0);
    hl->setSpacing(0);
    // Rows have a layout of their own, so setLinhas() can empty it without removing the spacer and
    // the stretch below. That stretch keeps a short list at the top.
    linhas_ = new QVBoxLayout;
    linhas_->setSpacing(0);
    hl->addLayout(linhas_);
    // Room under the last row, so it scrolls above the totals bar.
    auto *folga = new QWidget;
    folga->setFixedHeight(80);
    hl->addWidget(folga);
    hl->addStretch(1);
    scroll_->setWidget(host);
    col->addWidget(scroll_, 1);
    // The next batch is made once the view is within 400 pixels of the end: with a maximum of
    // 5000, from 4600 on. When all rows exist, criarMais() adds nothing.
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (v >= scroll_->verticalScrollBar()->maximum() - 400) criarMais();
    });
    // A child of the list outside its column layout, so that it floats over the scroll area;
    // posicionarBarra() places it.
    barra_ = new BandaTotais(this);
    barra_->setObjectName(QStringLiteral("barra totais"));
    auto *bl = new QHBoxLayout(barra_);
    bl->setContentsMargins(0, 24, 0, 12);
    bl->setSpacing(12);
}

// Adds to the bar without removing what is there, so it is meant to be called once. Without a card
// a stretch takes its place and keeps the export button at the right.
void ListaRelatorio::setBarra(QWidget *card, QWidget *exportar) {
    auto *bl = static_cast<QHBoxLayout *>(barra_->layout());
    if (card) bl->addWidget(card, 1);
    else bl->addStretch(1);
    if (exportar) bl->addWidget(exportar, 0, Qt::AlignBottom);
    posicionarBarra();
}

// The stored row pointers are dropped before the layout is emptied, so linha() cannot return a
// removed row. The new count and builder must be in place before criarMais(), which reads both.
// With zero rows nothing is built and the bar is hidden.
void ListaRelatorio::setLinhas(int quantidade, std::function<QWidget *(int)> criar) {
    // The rows and their dividers all live in the layout.
    criadas_.clear();
    limparLista(linhas_);
    quantidade_ = quantidade;
    criar_ = std::move(criar);
    criarMais();
    barra_->setVisible(quantidade > 0);
    posicionarBarra();
}

// The number of rows already made is also the index of the next one. A list of 300 grows to 120,
// 240 and then 300. Each row but the very first is preceded by a divider, also where a new batch
// begins, as at row 120.
void ListaRelatorio::criarMais() {
    const int ate = std::min(quantidade_, int(criadas_.size()) + kLotes);
    for (int i = int(criadas_.size()); i < ate; ++i) {
        if (i > 0) linhas_->addWidget(divisor());
        QWidget *w = criar_(i);
        linhas_->addWidget(w);
        criadas_.push_back(w);
    }
}

int ListaRelatorio::quantidadeCriada() const { return int(criadas_.size()); }

// Null for an index out of range and also for a row that has not been made yet.
QWidget *ListaRelatorio::linha(int i) const { return i >= 0 && size_t(i) < criadas_.size() ? criadas_[size_t(i)] : nullptr; }

void ListaRelatorio::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    posicionarBarra();
}

// The bar is at least 96 pixels high and keeps the 16 pixel side margins of the column. In a list
// 600 high and 400 wide it starts at y 504 and is 368 wide.
void ListaRelatorio::posicionarBarra() {
    const int altura = std::max(barra_->sizeHint().height(), 96);
    barra_->setGeometry(16, height() - altura, width() - 32, altura);
    barra_->raise();
}

// ---- row pieces -------------------------------------------------------------------------

namespace relatorio_linha {

namespace {
class LinhaClicavel : public QWidget {
public:
    explicit LinhaClicavel(std::function<void()> onTap) : onTap_(std::move(onTap)) { setCursor(Qt::PointingHandCursor); }

protected:
    // Accepting the press makes Qt deliver the release here too; the default handler would ignore
    // it and pass it on to the parent.
    void mousePressEvent(QMouseEvent *e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent *e) override {
        // Releasing outside the row cancels the click.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onTap_) onTap_();
    }

private:
    std::function<void()> onTap_;
};
}  // namespace

// Only widgets already inside the content at this call are made transparent to the mouse, so it
// must be complete by then; a button within it no longer reacts by itself.
QWidget *clicavel(QWidget *conteudo, std::function<void()> onTap) {
    auto *w = new LinhaClicavel(std::move(onTap));
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    // The pieces let the pointer through to the row.
    for (QWidget *filho : conteudo->findChildren<QWidget *>()) filho->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->addWidget(conteudo);
    return w;
}

QLabel *texto(const QString &t, bool pequeno, Qt::Alignment alinhamento) {
    auto *l = new QLabel(t);
    l->setFont(AppTheme::font(pequeno ? TextStyle::bodySmall : TextStyle::bodyMedium));
    if (pequeno) l->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::css(AppTheme::textColor(TextStyle::bodySmall))));
    l->setAlignment(alinhamento | Qt::AlignVCenter);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    return l;
}

// A null part leaves its cell empty but the line still counts: {a, b}, {c, null} puts c under a
// and nothing under b. Only the left column stretches, so the right parts keep their own width at
// the right edge.
QWidget *linha(const std::vector<std::pair<QWidget *, QWidget *>> &partes) {
    auto *w = new QWidget;
    auto *g = new QGridLayout(w);
    g->setContentsMargins(0, 8, 0, 8);
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(3);
    int r = 0;
    for (const auto &[esquerda, direita] : partes) {
        if (esquerda) g->addWidget(esquerda, r, 0);
        if (direita) g->addWidget(direita, r, 1, Qt::AlignRight);
        ++r;
    }
    g->setColumnStretch(0, 1);
    return w;
}

QWidget *comIcone(AppIcon icone, const QString &t) {
    auto *w = new QWidget;
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    auto *i = new QLabel;
    i->setPixmap(app_icons::pixmap(icone, 14, grey::shade(600)));
    i->setFixedSize(14, 14);
    auto *tl = texto(t, true);
    tl->setObjectName(QStringLiteral("texto com icone"));
    l->addWidget(i);
    // The text takes all the width the fixed-size icon leaves.
    l->addWidget(tl, 1);
    return w;
}

}  // namespace relatorio_linha
