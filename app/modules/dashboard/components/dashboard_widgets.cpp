/*
 * Builds the visible parts of the dashboard: the grid of module tiles, the summary cards, the
 * alerts panel and the notice about fiscal settings. Each part keeps a reference to the
 * DashboardManager, which must outlive it, and subscribes to controller properties, so a changed
 * property leads to a redraw without the controllers knowing the widgets. Taps go the other way,
 * mostly through abrirGuardado, which opens a route and shows a failure in a dialog. The grid and
 * the alerts panel rebuild their children on a change, while the cards are kept and only refilled
 * and rearranged.
 */
#include "app/modules/dashboard/components/dashboard_widgets.h"

#include "app/app_controller.h"
#include "app/modules/dashboard/dashboard_manager.h"
#include "app/modules/dashboard/dialogs/dashboard_dialogos.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/expansion_tile_default.h"
#include "app/shared/extensions/date_extensions.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/routing/routing.h"
#include "app/shared/utils/shared_utils.h"
#include "app/shared/components/widgets/layout_pieces.h"
#include "platform/modular/modular.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Tile width in pixels. The tile's fixed width and the grid arithmetic both rely on it.
constexpr int kTile = 80;
const QColor kPrimaria(0x15, 0x65, 0xc0);
const QColor kSecundaria(0x00, 0x89, 0x7b);

// A stored colour of 0 means that none was chosen, so the default applies.
QColor cor(uint32_t argb, const QColor &padrao) { return argb ? QColor::fromRgba(argb) : padrao; }

// Opens a screen from the dashboard through the tap guard; a screen that
// cannot open is reported in the error dialog.
void abrirGuardado(QWidget *ctx, DashboardManager &manager, const QString &path, const QVariant &args = {}) {
    // path and args are copied into the action, but ctx and manager are held by pointer and
    // reference, so both must still exist when it runs.
    performAction([ctx, &manager, path, args] {
        try {
            manager.toRoute(path, args);
        } catch (...) {
            DashboardDialogos::atual().erro(ctx, dashboardMensagemErro(std::current_exception()));
        }
    });
}

QString rotaModulo(const char *nome) { return route().module(QString::fromLatin1(nome)).to(); }

// A bell with a small badge holding the number of alert kinds.
QPixmap sinoComBadge(int qtd, const QColor &cor) {
    // The badge is a 13-pixel circle over the bell's upper right corner. At most four kinds of
    // alert are counted, so a single digit has to fit.
    QPixmap p(30, 26);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.drawPixmap(0, 2, app_icons::pixmap(AppIcon::notifications, 24, QColor(0x55, 0x55, 0x55)));
    g.setPen(Qt::NoPen);
    g.setBrush(cor);
    g.drawEllipse(QRectF(16, 0, 13, 13));
    g.setPen(Qt::white);
    QFont f = g.font();
    f.setPixelSize(9);
    f.setBold(true);
    g.setFont(f);
    g.drawText(QRectF(16, 0, 13, 13), Qt::AlignCenter, QString::number(qtd));
    return p;
}

}  // namespace

// ---- tiles -------------------------------------------------------------------------

bool ModuloItem::can(const AppController &app) const {
    const auto &o = app.operador.value();
    // Without a current operator every module is offered. With one, the operator's function must
    // be in the item's list, so an empty list would admit nobody.
    if (!o) return true;
    return std::find(funcoes.begin(), funcoes.end(), o->funcao) != funcoes.end();
}

// Fits as many tiles as the width allows and shares the rest among the gaps. For a width of 360:
// 360 / 80 = 4 tiles, and the 40 pixels left over 3 gaps give 13 each, with the last pixel unused.
// A width below 80 still yields one tile, which also keeps callers from dividing by zero.
LayoutModulos LayoutModulos::para(int largura) {
    LayoutModulos l;
    l.porLinha = std::max(1, largura / kTile);
    // Below two tiles per row there is no gap to share: one tile per row.
    l.espaco = l.porLinha >= 2 ? (largura - kTile * l.porLinha) / (l.porLinha - 1) : 0;
    return l;
}

namespace {

// "1 parcela em aberto", "2 parcelas em aberto".
QString contagem(int n, const QString &singular, const QString &plural) {
    // Only exactly 1 takes the singular, so 0 reads "0 parcelas em aberto".
    return QString::number(n) + u' ' + (n == 1 ? singular : plural);
}

// One module as a square button with its label below. The button's object name is the item's key
// plus "Card", so tile and button can be looked up separately.
class TileWidget : public QWidget {
public:
    TileWidget(const ModuloItem &item, const QColor &secundaria, QWidget *parent) : QWidget(parent) {
        setObjectName(item.key);
        setFixedWidth(kTile);
        auto *l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(10);
        auto *card = new QPushButton(this);
        card->setObjectName(item.key + QStringLiteral("Card"));
        card->setFixedSize(65, 65);
        card->setCursor(Qt::PointingHandCursor);
        card->setIcon(app_icons::icon(item.icone, secundaria, 26));
        card->setIconSize(QSize(26, 26));
        card->setStyleSheet(QStringLiteral("QPushButton { background: white; border: none; border-radius: 16px; }"
                                           " QPushButton:pressed { background: #e8e8e8; }"));
        // The action is copied into the connection, because the item belongs to a temporary list
        // that is gone once the grid has been rebuilt.
        QObject::connect(card, &QPushButton::clicked, this, [tap = item.onTap] { tap(); });
        auto *label = new QLabel(item.label, this);
        label->setAlignment(Qt::AlignHCenter);
        QFont f = label->font();
        f.setPixelSize(13);
        f.setWeight(QFont::Medium);
        label->setFont(f);
        l->addWidget(card, 0, Qt::AlignHCenter);
        l->addWidget(label);
        adjustSize();
    }
};

}  // namespace

GridModulos::GridModulos(DashboardManager &manager, QWidget *parent) : QWidget(parent), manager_(manager) {
    setObjectName(QStringLiteral("GridModulos"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The returned notifier is kept in a member because destroying it ends the subscription. It
    // reports changes only, hence the direct first build below.
    mesas_ = manager_.controller().configMesasComandas.addNotifier([this] { reconstruir(); });
    reconstruir();
}

// Lists the tiles in display order with the functions allowed to see each one; reconstruir does
// the filtering by operator.
std::vector<ModuloItem> GridModulos::itens() const {
    using F = EnumFuncaoOperador;
    std::vector<ModuloItem> lista;
    // The method is const, but the tap actions stored in the list later call non-const methods of
    // the grid.
    auto *self = const_cast<GridModulos *>(this);
    // The lambda keeps only the pointer to the name, so callers must pass string literals. The
    // route is resolved at the tap, not while the list is built.
    auto abrir = [self](const char *m) { return [self, m] { self->abrir(rotaModulo(m)); }; };
    lista.push_back({QStringLiteral("Caixa"), QStringLiteral("BtnCaixa"), AppIcon::shoppingBasket, {F::admin, F::caixa},
                     [self] { self->abrirCaixa(); }});
    const auto &mesas = manager_.controller().configMesasComandas.value();
    // Tables and order cards are one module: the service type picks the label and icon, and the
    // tile is left out when the feature is not configured or not enabled.
    if (mesas && mesas->habilitado) {
        const bool isMesa = mesas->tipoAtendimento == EnumTipoAtendimentoConfig::mesas;
        lista.push_back({isMesa ? QStringLiteral("Mesas") : QStringLiteral("Comandas"), QStringLiteral("BtnMesasComandas"),
                         isMesa ? AppIcon::tableRestaurant : AppIcon::receiptLong, {F::admin, F::caixa, F::atendente},
                         abrir("mesas_comandas")});
    }
    lista.push_back({QStringLiteral("Delivery"), QStringLiteral("BtnDelivery"), AppIcon::deliveryDining, {F::admin, F::caixa},
                     abrir("delivery")});
    lista.push_back({QStringLiteral("Estoque"), QStringLiteral("BtnEstoque"), AppIcon::inventory, {F::admin}, abrir("estoque")});
    lista.push_back({QStringLiteral("Produtos"), QStringLiteral("BtnProdutos"), AppIcon::widgets, {F::admin}, abrir("produto")});
    lista.push_back({QStringLiteral("Clientes"), QStringLiteral("BtnClientes"), AppIcon::people,
                     {F::admin, F::caixa, F::atendente}, abrir("cliente")});
    lista.push_back({QStringLiteral("Relatórios"), QStringLiteral("BtnRelatorios"), AppIcon::insertChart, {F::admin},
                     abrir("relatorios")});
    lista.push_back({QStringLiteral("Config"), QStringLiteral("BtnConfig"), AppIcon::settings, {F::admin},
                     abrir("configuracoes")});
    return lista;
}

void GridModulos::reconstruir() {
    // The list is emptied straight after the tiles are discarded, so no later positioning can
    // reach an old pointer.
    descartarWidgets(QList<QWidget *>(tiles_.begin(), tiles_.end()));
    tiles_.clear();
    const QColor secundaria = cor(manager_.app().customizacaoApp.value().secondaryColor, kSecundaria);
    for (const ModuloItem &item : itens()) {
        if (!item.can(manager_.app())) continue;  // not allowed: no gap left
        auto *t = new TileWidget(item, secundaria, this);
        // Qt does not show a child that is added to an already visible parent, so a rebuilt tile
        // needs an explicit show.
        t->show();
        tiles_.push_back(t);
    }
    // The number of rows may have changed, so the tiles are placed again and the parent layout is
    // told to ask for the new size.
    posicionar();
    updateGeometry();
}

// Rows are rounded up: 9 tiles at 4 per row give (9 + 3) / 4 = 3. With tiles 90 high that is 15 +
// 3 * 90 + 2 * 20 = 325, where 15 is the top margin and 20 the gap between rows. The test for an
// empty grid must come first, since front() needs a tile.
int GridModulos::heightForWidth(int w) const {
    if (tiles_.empty()) return 0;
    const auto l = LayoutModulos::para(w);
    const int linhas = (int(tiles_.size()) + l.porLinha - 1) / l.porLinha;
    const int h = tiles_.front()->sizeHint().height();
    return 15 + linhas * h + (linhas - 1) * 20;
}

// The width may still be smaller than a tile before the first layout, so at least one tile's width
// is assumed.
QSize GridModulos::sizeHint() const { return QSize(kTile, heightForWidth(std::max(width(), kTile))); }

void GridModulos::resizeEvent(QResizeEvent *) { posicionar(); }

// Places the tiles by hand from their index. At a width of 360, with 4 per row and gaps of 13,
// tile 5 lands in row 1, column 1: x = 93 and y = 15 + h + 20. The margins and gaps must agree
// with heightForWidth, or the last row would be cut off.
void GridModulos::posicionar() {
    const auto l = LayoutModulos::para(width());
    for (size_t i = 0; i < tiles_.size(); ++i) {
        const int linha = int(i) / l.porLinha, coluna = int(i) % l.porLinha;
        const int h = tiles_[i]->sizeHint().height();
        tiles_[i]->setGeometry(coluna * (kTile + l.espaco), 15 + linha * (h + 20), kTile, h);
    }
    // No layout manages the tiles, so the height for the rows has to be claimed explicitly.
    setMinimumHeight(heightForWidth(width()));
}

void GridModulos::abrir(const QString &modulo) { abrirGuardado(this, manager_, modulo); }

void GridModulos::abrirCaixa() {
    // The contingency test runs unguarded; only the opening is guarded.
    const int dias = manager_.app().verificarContingencia();
    // 29 days in contingency still open the register; from 30 on the dialog appears in its place.
    if (dias < 30) {
        abrir(rotaModulo("pdv"));
        return;
    }
    DashboardDialogos::atual().contingencia(
        this, manager_.controller(),
        QStringLiteral("A emissão da NFC-e está em contingência offline a %1 dias.\nPara utilizar o Caixa desabilite a "
                       "contingência offline.")
            .arg(dias));
}

// ---- summary cards ---------------------------------------------------------------------

DashboardCardItem::DashboardCardItem(const QString &titulo, bool comIcone, bool segundoValor, std::function<void()> onTap,
                                     QWidget *parent)
    : QFrame(parent), segundo_(segundoValor), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("DashboardCardItem"));
    // Set before the style sheet that selects on it. QLabel is itself a QFrame, so a plain QFrame
    // rule would also draw the border around every label. The object name would not do as a
    // selector either, because DashboardCards replaces it.
    setProperty("cartao", true);
    setStyleSheet(QStringLiteral("QFrame[cartao=\"true\"] { background: white; border-radius: 12px; border: 1px solid #e0e0e0; }"));
    setMinimumHeight(98);
    setCursor(Qt::PointingHandCursor);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(12, 10, 12, 10);
    auto *topo = new QHBoxLayout;
    auto *t = new QLabel(QStringLiteral("<b>%1</b>").arg(titulo.toHtmlEscaped()), this);
    t->setObjectName(QStringLiteral("titulo"));
    topo->addWidget(t);
    topo->addStretch();
    if (comIcone) {
        auto *i = new QLabel(this);
        i->setPixmap(app_icons::pixmap(AppIcon::openInNew, 18, QColor(0x75, 0x75, 0x75)));
        i->setObjectName(QStringLiteral("icone"));
        topo->addWidget(i);
    }
    l->addLayout(topo);

    auto *bar = new QProgressBar(this);
    // A range from 0 to 0 turns the bar into a busy indicator without a percentage.
    bar->setRange(0, 0);
    bar->setFixedSize(24, 6);
    bar->setTextVisible(false);
    carregando_ = bar;
    carregando_->setObjectName(QStringLiteral("carregando"));
    l->addWidget(carregando_);

    erro_ = new QPushButton(app_icons::icon(AppIcon::error, Qt::red, 14), QStringLiteral("Erro ao buscar dados"), this);
    erro_->setObjectName(QStringLiteral("erro"));
    erro_->setFlat(true);
    erro_->setStyleSheet(QStringLiteral("QPushButton { color: #c62828; font-size: 11px; text-align: left; border: none; }"));
    // The text is read at the click, so the dialog shows the error from the latest mostrar call.
    connect(erro_, &QPushButton::clicked, this, [this] { DashboardDialogos::atual().erro(this, erroTexto_); });
    l->addWidget(erro_, 0, Qt::AlignLeft);

    valores_ = new QWidget(this);
    auto *v = new QHBoxLayout(valores_);
    v->setContentsMargins(0, 0, 0, 0);
    // Creates a value label above its subtitle and returns both through the reference parameters.
    // The second block is built only for cards with two figures, which is why mostrar tests
    // valor2_ before using it.
    auto bloco = [this](QBoxLayout *into, QLabel *&valor, QLabel *&sub, Qt::Alignment a, const char *nome) {
        auto *b = new QVBoxLayout;
        valor = new QLabel(valores_);
        valor->setObjectName(QString::fromLatin1(nome));
        QFont f = valor->font();
        f.setBold(true);
        f.setPixelSize(17);
        valor->setFont(f);
        valor->setAlignment(a);
        sub = new QLabel(valores_);
        sub->setObjectName(QString::fromLatin1(nome) + QStringLiteral("Subtitulo"));
        QFont s = sub->font();
        s.setPixelSize(11);
        sub->setFont(s);
        sub->setAlignment(a);
        b->addWidget(valor);
        b->addWidget(sub);
        into->addLayout(b);
    };
    bloco(v, valor_, subtitulo_, Qt::AlignLeft, "valor");
    if (segundo_) {
        v->addStretch();
        bloco(v, valor2_, subtitulo2_, Qt::AlignRight, "valor2");
    }
    l->addWidget(valores_);
    l->addStretch();
}

void DashboardCardItem::mostrar(bool loading, const QString &erro, double valor, const QString &subtitulo,
                                std::optional<double> segundo, const QString &segundoSubtitulo, bool ocultar) {
    // Kept even while the error button is hidden, since the button's click handler reads it from
    // here.
    erroTexto_ = erro;
    // Exactly one of the busy bar, the error button and the values is visible. Loading wins over
    // an error, and an error made only of spaces counts as none.
    const bool temErro = !loading && !erro.trimmed().isEmpty();
    carregando_->setVisible(loading);
    erro_->setVisible(temErro);
    valores_->setVisible(!loading && !temErro);
    const QString oculto = QStringLiteral("R$ •••••");
    // Hiding masks the amounts alone; subtitles such as the number of sales stay readable.
    valor_->setText(ocultar ? oculto : ext::money(valor));
    subtitulo_->setText(subtitulo);
    if (valor2_) {
        valor2_->setText(ocultar ? oculto : ext::money(segundo.value_or(0)));
        subtitulo2_->setText(segundoSubtitulo);
    }
}

void DashboardCardItem::mousePressEvent(QMouseEvent *e) {
    // The card reacts to the press, not the release. A press on the error button is consumed by
    // that button, so it shows the message without also opening the card's screen.
    if (e->button() == Qt::LeftButton && onTap_) onTap_();
    QFrame::mousePressEvent(e);
}

DashboardCards::DashboardCards(DashboardManager &manager, QWidget *parent) : QWidget(parent), manager_(manager) {
    setObjectName(QStringLiteral("DashboardCards"));
    auto *self = this;
    contaDigital_ = new DashboardCardItem(QStringLiteral("Conta Digital"), true, true, [self] {
        // This card opens a web address instead of a route, so it repeats the guard and the error
        // dialog that abrirGuardado gives the other cards.
        performAction([self] {
            try {
                DashboardDialogos::atual().abrirUrl(self->manager_.app().contaDigitalPainelUrl(false));
            } catch (...) {
                DashboardDialogos::atual().erro(self, dashboardMensagemErro(std::current_exception()));
            }
        });
    });
    contaDigital_->setObjectName(QStringLiteral("ContaDigitalSaldoCard"));
    vendas_ = new DashboardCardItem(QStringLiteral("Vendas"), false, false, [self] {
        // The report queries at once for today (period preset 0).
        if (auto &f = DashboardCards::abrirRelatorioDireto()) f(true);
        abrirGuardado(self, self->manager_, QStringLiteral("/relatorios/vendas"),
                      QVariantMap{{QStringLiteral("filtro_periodo"), 0}});
    });
    vendas_->setObjectName(QStringLiteral("TotalVendasHojeCard"));
    caixa_ = new DashboardCardItem(QStringLiteral("Totais em caixa"), false, false, [self] {
        abrirGuardado(self, self->manager_, QStringLiteral("/pdv/fechamento_caixa/totais_caixa"));
    });
    caixa_->setObjectName(QStringLiteral("TotaisCaixaAtualCard"));
    receber_ = new DashboardCardItem(QStringLiteral("Total a receber"), false, false, [self] {
        // Same hook as on the sales card, but no period is passed to this report.
        if (auto &f = DashboardCards::abrirRelatorioDireto()) f(true);
        abrirGuardado(self, self->manager_, QStringLiteral("/relatorios/contas_receber"));
    });
    receber_->setObjectName(QStringLiteral("TotalAReceberCard"));

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(false);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll_->viewport()->setAutoFillBackground(false);
    // Created without a parent because setWidget below hands it over to the scroll area.
    inner_ = new QWidget;
    inner_->setObjectName(QStringLiteral("linhaCards"));
    inner_->setStyleSheet(QStringLiteral("QWidget#linhaCards { background: transparent; }"));
    grid_ = new QGridLayout(inner_);
    grid_->setContentsMargins(16, 0, 16, 0);
    grid_->setSpacing(12);
    scroll_->setWidget(inner_);
    l->addWidget(scroll_);

    auto &c = manager_.controller();
    auto upd = [this] { atualizar(); };
    auto &v = manager_.totalVendasHojeCardController();
    auto &cx = manager_.totaisCaixaAtualCardController();
    auto &r = manager_.totalAReceberCardController();
    auto &cd = manager_.contaDigitalCardController();
    // One handler serves all these properties, so a change to any of them refreshes all four
    // cards. The notifiers are stored because a subscription ends when its notifier is destroyed.
    for (QUntypedBindable b : {QUntypedBindable(&c.hideValoresDashboard), QUntypedBindable(&c.exibirContaDigitalSaldoCard),
                               QUntypedBindable(&v.loading), QUntypedBindable(&v.error), QUntypedBindable(&v.valorTotal),
                               QUntypedBindable(&v.quantidade), QUntypedBindable(&cx.loading), QUntypedBindable(&cx.error),
                               QUntypedBindable(&cx.valorTotal), QUntypedBindable(&cx.dataHoraAbertura),
                               QUntypedBindable(&r.loading), QUntypedBindable(&r.error), QUntypedBindable(&r.valorTotal),
                               QUntypedBindable(&r.numParcelas), QUntypedBindable(&cd.loading), QUntypedBindable(&cd.error),
                               QUntypedBindable(&cd.saldoStore)})
        notifiers_.push_back(b.addNotifier(upd));
    atualizar();
}

// A hook shared by all instances and empty until someone assigns it through the returned
// reference, so callers test it before the call.
std::function<void(bool)> &DashboardCards::abrirRelatorioDireto() {
    static std::function<void(bool)> f;
    return f;
}

void DashboardCards::atualizar() {
    // An unset preference shows the values.
    const bool ocultar = manager_.controller().hideValoresDashboard.value().value_or(false);
    auto &v = manager_.totalVendasHojeCardController();
    vendas_->mostrar(v.loading.value(), v.error.value().value_or(QString()), v.valorTotal.value().value_or(0),
                     QStringLiteral("Hoje - ") +
                         contagem(v.quantidade.value().value_or(0), QStringLiteral("venda realizada"), QStringLiteral("vendas realizadas")),
                     std::nullopt, {}, ocultar);
    auto &cx = manager_.totaisCaixaAtualCardController();
    QString sub;
    const auto &ab = cx.dataHoraAbertura.value();
    const auto &fe = cx.dataHoraFechamento.value();
    // Without either time there is no session. An open session shows just its opening time, a
    // closed one both, joined by "até".
    if (!ab && !fe) sub = QStringLiteral("Nenhum caixa aberto");
    else {
        sub = ab ? ext::formattedOnlyShortDateTime(*ab) : QString();
        if (fe) sub += QStringLiteral(" até ") + ext::formattedOnlyShortDateTime(*fe);
    }
    caixa_->mostrar(cx.loading.value(), cx.error.value().value_or(QString()), cx.valorTotal.value().value_or(0), sub,
                    std::nullopt, {}, ocultar);
    auto &r = manager_.totalAReceberCardController();
    receber_->mostrar(r.loading.value(), r.error.value().value_or(QString()), r.valorTotal.value().value_or(0),
                      contagem(r.numParcelas.value().value_or(0), QStringLiteral("parcela em aberto"),
                               QStringLiteral("parcelas em aberto")),
                      std::nullopt, {}, ocultar);
    auto &cd = manager_.contaDigitalCardController();
    // Without a balance both figures are 0; the card is still refreshed so that its loading or
    // error state shows.
    const auto &saldo = cd.saldoStore.value();
    contaDigital_->mostrar(cd.loading.value(), cd.error.value().value_or(QString()),
                           saldo ? saldo->valorDisponivel.value() : 0, QStringLiteral("Disponível"),
                           saldo ? saldo->valorAReceber.value() : 0, QStringLiteral("A receber"), ocultar);
    // relayout returns early when the mode is unchanged, and -1 matches no mode. This forces it to
    // run, since new texts can change the height the cards need.
    modo_ = -1;
    relayout();
}

// Rearranges the same four cards for the window's width and for whether the digital account is
// shown; no card is created or destroyed.
void DashboardCards::relayout() {
    // Measured on the window, not on this widget; exactly 800 still counts as narrow.
    const bool largo = window() && window()->width() > 800;
    const bool comConta = manager_.controller().exibirContaDigitalSaldoCard.value();
    // Packs both conditions into one number from 0 to 3: wide with the digital account gives 1 + 2
    // = 3.
    const int modo = (largo ? 1 : 0) + (comConta ? 2 : 0);
    // Besides saving work, this stops the repetition when the size changes made below trigger
    // resizeEvent, which calls relayout again.
    if (modo == modo_) return;
    modo_ = modo;
    // Takes the cards out of the grid only; they remain children of inner_ and are added again
    // below.
    for (QWidget *w : {static_cast<QWidget *>(contaDigital_), static_cast<QWidget *>(vendas_),
                       static_cast<QWidget *>(caixa_), static_cast<QWidget *>(receber_)})
        grid_->removeWidget(w);
    std::vector<DashboardCardItem *> ordem;
    if (comConta) ordem.push_back(contaDigital_);
    // A card left out of the grid would otherwise stay visible at its last position.
    contaDigital_->setVisible(comConta);
    ordem.insert(ordem.end(), {vendas_, caixa_, receber_});
    // Stretch factors survive the removal of widgets, so those of the wide mode must be reset.
    // Four columns cover the longest narrow line.
    for (int c = 0; c < 4; ++c) grid_->setColumnStretch(c, 0);
    for (size_t i = 0; i < ordem.size(); ++i) {
        DashboardCardItem *c = ordem[i];
        if (largo) {
            // Lifts the fixed width that the narrow mode may have set, so the card can fill its
            // column.
            c->setMinimumWidth(0);
            c->setMaximumWidth(QWIDGETSIZE_MAX);
            // Index 3 goes to row 1, column 1. With three cards the last one sits alone at the
            // start of the second row.
            grid_->addWidget(c, int(i) / 2, int(i) % 2);
        } else {
            c->setFixedWidth(c->temSegundoValor() ? 280 : 220);
            grid_->addWidget(c, 0, int(i));
        }
    }
    if (largo) {
        grid_->setColumnStretch(0, 1);
        grid_->setColumnStretch(1, 1);
    }
    // Wide: two per line across the available width; narrow: one line that scrolls sideways.
    scroll_->setWidgetResizable(largo);
    scroll_->setHorizontalScrollBarPolicy(largo ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    // Drops the cached sizes so that the height computed below reflects the new arrangement.
    grid_->invalidate();
    if (!largo) inner_->adjustSize();
    // In the narrow mode the height includes the horizontal scroll bar, which would otherwise take
    // its room from the cards.
    const int barra = largo ? 0 : scroll_->horizontalScrollBar()->sizeHint().height();
    scroll_->setFixedHeight(grid_->sizeHint().height() + barra);
}

void DashboardCards::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    // Built before the page reached its window: lay out again for the real one.
    relayout();
}

void DashboardCards::resizeEvent(QResizeEvent *e) {
    // Most resizes do not cross the width limit and end at relayout's early return.
    QWidget::resizeEvent(e);
    relayout();
}

// ---- alerts ----------------------------------------------------------------------------

QString DashboardAlertas::textoQtd(int qtd) { return qtd >= 1000 ? QStringLiteral("999+") : QString::number(qtd); }

DashboardAlertas::DashboardAlertas(DashboardManager &manager, QWidget *parent) : QFrame(parent), manager_(manager) {
    setObjectName(QStringLiteral("DashboardAlertas"));
    setStyleSheet(QStringLiteral("QFrame#DashboardAlertas { background: white; border-radius: 12px; border: 1px solid #e0e0e0; }"));
    // Owned by the frame from here on; reconstruir reaches it through layout().
    new QVBoxLayout(this);
    auto &a = manager_.dashboardAlertasController();
    for (QUntypedBindable b : {QUntypedBindable(&a.qtdNotasOffline), QUntypedBindable(&a.qtdEstoqueMinimo),
                               QUntypedBindable(&a.qtdProdutosNcmInvalido)})
        notifiers_.push_back(b.addNotifier([this] { reconstruir(); }));
    reconstruir();
}

// Builds the panel's content anew from the current counts. With nothing to report the old content
// is discarded and the panel hides itself.
void DashboardAlertas::reconstruir() {
    auto &a = manager_.dashboardAlertasController();
    modular::Modular::discard(conteudo_);
    // Cleared at once, because the early return below would otherwise leave a pointer to the
    // discarded content.
    conteudo_ = nullptr;
    setVisible(a.qtd.value() > 0);
    if (a.qtd.value() <= 0) return;
    const QColor primaria = cor(manager_.app().customizacaoApp.value().primaryColor, kPrimaria);
    struct Linha {
        const char *titulo;
        int qtd;
        // um and varios are the singular and plural words, rota the screen opened by a tap and
        // nome the object name of the line.
        const char *um, *varios, *rota, *nome;
    };
    const Linha linhas[] = {
        {"Estoque mínimo", a.qtdEstoqueMinimo.value().value_or(0), "Produto", "Produtos", "/relatorios/estoque_minimo",
         "alertaEstoqueMinimo"},
        {"Notas pendentes", a.qtdNotasOffline.value().value_or(0), "Nota", "Notas",
         "/configuracoes/nota_fiscal_pendente/by_serie", "alertaNotasPendentes"},
        {"NCM inválido", a.qtdProdutosNcmInvalido.value().value_or(0), "Produto", "Produtos",
         "/configuracoes/ncm_produtos_invalidos", "alertaNcmInvalido"},
    };
    QList<QWidget *> itens;
    for (const Linha &l : linhas) {
        if (l.qtd <= 0) continue;
        // The divider goes before every line except the first one actually shown, so skipped
        // counts leave no stray divider at the top or bottom.
        if (!itens.isEmpty()) {
            auto *div = new QFrame;
            div->setFrameShape(QFrame::HLine);
            div->setStyleSheet(QStringLiteral("color: #e0e0e0;"));
            itens << div;
        }
        auto *item = new QPushButton;
        item->setObjectName(QString::fromLatin1(l.nome));
        item->setFlat(true);
        item->setCursor(Qt::PointingHandCursor);
        item->setStyleSheet(QStringLiteral("QPushButton { text-align: left; border: none; padding: 6px; }"));
        auto *h = new QHBoxLayout(item);
        auto *dot = new QLabel(QStringLiteral("●"));
        dot->setStyleSheet(QStringLiteral("color: %1; font-size: 9px;").arg(primaria.name()));
        h->addWidget(dot);
        // The title holds accented letters and is decoded as UTF-8; the unit words are plain
        // ASCII. A count of 1 reads "1 Produto" and one of 1500 reads "999+ Produtos".
        auto *textos = new QLabel(QStringLiteral("%1<br><b>%2 %3</b>")
                                      .arg(QString::fromUtf8(l.titulo), textoQtd(l.qtd),
                                           QString::fromLatin1(l.qtd < 2 ? l.um : l.varios)));
        textos->setObjectName(QStringLiteral("texto"));
        // A rich-text label takes the press for its links; the line has none and the tap is the line's.
        textos->setAttribute(Qt::WA_TransparentForMouseEvents);
        h->addWidget(textos, 1);
        // A QPushButton works out its size from its own text and icon, not from a layout inside
        // it, so the height for two text lines is set by hand.
        item->setMinimumHeight(2 * textos->fontMetrics().height() + 20);
        // Copied into a string that the click handler can own, since the table of lines is local
        // to this call.
        const QString rota = QString::fromLatin1(l.rota);
        connect(item, &QPushButton::clicked, this, [this, rota] { abrirGuardado(this, manager_, rota); });
        itens << item;
    }
    auto *cabecalhoLinha = new QWidget;
    auto *ch = new QHBoxLayout(cabecalhoLinha);
    ch->setContentsMargins(0, 0, 0, 0);
    auto *sino = new QLabel;
    sino->setPixmap(sinoComBadge(a.qtd.value(), primaria));
    ch->addWidget(sino);
    auto *cabecalho = new QLabel(QStringLiteral("<b>Alertas</b>"));
    cabecalho->setObjectName(QStringLiteral("cabecalhoAlertas"));
    ch->addWidget(cabecalho, 1);
    ExpansionTileDefault::Options o;
    // The open or closed state lives in the controller because this tile is replaced at every
    // rebuild; without it the panel would fall back to a fixed state whenever a count changed.
    o.initiallyExpanded = manager_.controller().alertExpanded.value();
    o.onExpansionChanged = [this](bool v) { manager_.controller().setAlertExpanded(v); };
    conteudo_ = new ExpansionTileDefault(cabecalhoLinha, itens, o, this);
    conteudo_->setObjectName(QStringLiteral("expansaoAlertas"));
    layout()->addWidget(conteudo_);
}

// ---- pending NFC-e settings notice ------------------------------------------------------------

AvisoConfigNFCePendente::AvisoConfigNFCePendente(DashboardManager &manager, QWidget *parent)
    : QFrame(parent), manager_(manager) {
    setObjectName(QStringLiteral("AvisoConfigNFCePendente"));
    setStyleSheet(QStringLiteral("QFrame#AvisoConfigNFCePendente { background: white; border-radius: 12px; border: 1px solid #e0e0e0; }"));
    setCursor(Qt::PointingHandCursor);
    const QColor primaria = cor(manager_.app().customizacaoApp.value().primaryColor, kPrimaria);
    auto *l = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    auto *titulo = new QLabel(QStringLiteral("<b>Pendências NFC-e</b>"), this);
    titulo->setObjectName(QStringLiteral("tituloAviso"));
    topo->addWidget(titulo, 1);
    auto *fechar = new QToolButton(this);
    fechar->setObjectName(QStringLiteral("fecharAviso"));
    fechar->setIcon(app_icons::icon(AppIcon::close, Qt::darkGray, 18));
    fechar->setToolTip(QStringLiteral("Fechar"));
    fechar->setAutoRaise(true);
    connect(fechar, &QToolButton::clicked, this, [this] {
        performAction([this] {
            try {
                // hide clears exibir first, and the notifier below then hides this widget. A
                // failure to store the choice is therefore reported after the notice has already
                // gone.
                manager_.avisoConfigNFCePendenteController().hide();
            } catch (...) {
                DashboardDialogos::atual().erro(this, dashboardMensagemErro(std::current_exception()));
            }
        });
    });
    topo->addWidget(fechar);
    l->addLayout(topo);
    auto *texto = new QLabel(QStringLiteral("Você deve completar as configurações fiscais obrigatórias para a emissão da NFC-e."), this);
    texto->setWordWrap(true);
    QFont f = texto->font();
    f.setPixelSize(12);
    texto->setFont(f);
    l->addWidget(texto);
    auto *cta = new QLabel(QStringLiteral("<b style='color:%1'>Configurar</b>").arg(primaria.name()), this);
    l->addWidget(cta);
    auto &c = manager_.avisoConfigNFCePendenteController();
    exibir_ = c.exibir.addNotifier([this] { setVisible(manager_.avisoConfigNFCePendenteController().exibir.value()); });
    // The notifier reports changes only, so the initial visibility is set here.
    setVisible(c.exibir.value());
}

void AvisoConfigNFCePendente::mousePressEvent(QMouseEvent *e) {
    // The whole notice acts as the link, with the "Configurar" label only as a visual cue. The
    // close button consumes its own presses, so closing does not open the settings.
    if (e->button() == Qt::LeftButton) abrirGuardado(this, manager_, rotaModulo("configuracoes_pendentes_nfe"));
    QFrame::mousePressEvent(e);
}
