/*
 * Lays out the counter's sale page, side by side when wide and as two tabs when tall, and turns
 * its keystrokes into calls on a shared PdvController. The constructor builds a first layout, the
 * first show event schedules the load, and keys typed meanwhile are held until it ends. Controller
 * properties drive the title, the badge and the loading screen through notifiers. Key presses
 * reach one queue, from the page or from the search field's filter, and are handled one at a time.
 * The layout and the drawer may be rebuilt at any moment, so the pointers to them must always be
 * null or current.
 */
#include "app/modules/pdv/pages/pdv_page.h"

#include "app/modules/pdv/components/catalogo/catalogo_widgets.h"
#include "app/modules/pdv/components/dialogs_item/item_linha.h"
#include "app/modules/pdv/components/menu_lateral/menu_lateral_widget.h"
#include "app/modules/pdv/components/resumo/resumo_widgets.h"
#include "app/modules/pdv/pages/pdv_produtos_page.h"
#include "app/app_controller.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/utils/teclas_adiantadas.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/modular/modular.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPropertyNotifier>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The summary's own line inside the counter's dialogs, every flag off,
// redrawn while the dialog changes the item.
class LinhaResumoDialogo : public QWidget {
public:
    // The notifiers kept in n_ stay registered only while they exist, so they end with this
    // widget. A change to the unit price, quantity, percentage discount or note builds the line
    // anew; other properties of the item do not.
    LinhaResumoDialogo(VendaItemStore &item, QWidget *parent) : QWidget(parent), item_(item) {
        setObjectName(QStringLiteral("item linha"));
        auto *l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        auto redesenhar = [this] { redesenhar_(); };
        n_.push_back(item.valorUnitario.addNotifier(redesenhar));
        n_.push_back(item.qtd.addNotifier(redesenhar));
        n_.push_back(item.descontoPercentual.addNotifier(redesenhar));
        n_.push_back(item.observacao.addNotifier(redesenhar));
        redesenhar_();
    }
    ResumoItemWidget *linha() const { return linha_; }

private:
    void redesenhar_() {
        modular::Modular::discard(linha_);
        // Not owning: the dialog lives shorter than the sale's item.
        VendaItemPtr naoDono(std::shared_ptr<VendaItemStore>(), &item_);
        // The pointer shares ownership with an empty shared_ptr, so it counts no references and
        // deletes nothing. The item is held by reference and must outlive this widget.
        linha_ = new ResumoItemWidget(naoDono, false, false, false, {}, this);
        layout()->addWidget(linha_);
    }
    VendaItemStore &item_;
    ResumoItemWidget *linha_ = nullptr;
    std::vector<QPropertyNotifier> n_;
};

}  // namespace

PdvPage::PdvPage(std::shared_ptr<PdvController> controller, EnumTipoVenda tipoVenda, std::optional<EnumStatusMesaComanda> status,
                 std::shared_ptr<VendaStore> venda, std::shared_ptr<VendaClienteStore> vendaCliente, QWidget *parent)
    : QWidget(parent), c_(std::move(controller)), tipoVenda_(tipoVenda), statusMesaComanda_(status), venda_(std::move(venda)),
      vendaCliente_(std::move(vendaCliente)) {
    setObjectName(QStringLiteral("PdvPage"));
    // The factory is kept outside the page, so the lambda captures nothing: it stays valid after
    // this page is gone, and the next page simply sets it again.
    item_linha::setFactory([](VendaItemStore &item, QWidget *parent) -> QWidget * { return new LinhaResumoDialogo(item, parent); });
    // The page itself takes the keys and the barcode reader; Tab skips it.
    setFocusPolicy(Qt::ClickFocus);
    c_->pdvFocusNode = this;
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    corpo_ = new QStackedWidget(this);
    carregando_ = new QLabel(QStringLiteral("Carregando..."), corpo_);
    static_cast<QLabel *>(carregando_)->setAlignment(Qt::AlignCenter);
    corpo_->addWidget(carregando_);
    col->addWidget(corpo_);
    setStyleSheet(QStringLiteral("#PdvPage{background:%1;}").arg(AppTheme::css(AppTheme::backgroundColor())));
    setAttribute(Qt::WA_StyledBackground);

    // Until the page has loaded its own sale its summary shows none: the
    // controller may still hold the sale of an earlier visit.
    c_->isLoading = true;
    // Registered after isLoading is set, so that assignment does not run it. Going back to false
    // shows whichever layout_ is current then, which may be newer than the one that existed when
    // loading began.
    notificadores_.push_back(c_->isLoading.addNotifier([this] {
        if (c_->isLoading.value()) corpo_->setCurrentWidget(carregando_);
        else if (layout_) corpo_->setCurrentWidget(layout_);
    }));
    // The item list belongs to one sale, so a change of sale needs a new notifier; assigning it
    // drops the one on the former sale's list. The badge and title are then refreshed, since the
    // new sale brings its own values.
    auto religar = [this] {
        notificadorItens_ = c_->venda.value()->itens.addNotifier([this] { atualizarBadgeResumo(); });
        atualizarBadgeResumo();
        atualizarAppBar();
    };
    notificadores_.push_back(c_->venda.addNotifier(religar));
    notificadores_.push_back(c_->statusMesaComanda.addNotifier([this] { atualizarAppBar(); }));
    // A renamed loose service redraws the title.
    connect(c_.get(), &PdvController::vendaAlterada, this, [this] {
        atualizarBadgeResumo();
        atualizarAppBar();
    });
    connect(c_.get(), &PdvController::itemAdicionado, this, [this] { atualizarBadgeResumo(); });
    // The widget has no real size yet, and Qt's default is wider than high, so this normally
    // builds the landscape layout. resizeEvent replaces it if the real size turns out tall.
    construirLayout(width() > height());
    // What is typed while the page opens is for the sale it loads: it waits
    // until the sale is there (Esc too, then asked there). A key other than a
    // letter of the search waits for the list of what was typed before it.
    teclas_adiantadas::esperarAbertura(this, [this] { return !carregada_; });
    // For "caf" and then Enter typed quickly, the three letters pass at once, while Enter waits as
    // long as the search timer is active, so it acts on the list for "caf". Ctrl combinations and
    // F9 count as non-letters and wait too; Esc never waits here.
    teclas_adiantadas::esperarPorTecla(this, [this](const QKeyEvent &k) {
        if (k.key() == Qt::Key_Escape) return false;
        const bool letra = !k.text().isEmpty() && k.text().at(0).isPrint() && !(k.modifiers() & Qt::ControlModifier);
        return !letra && c_->timerPesquisa()->isActive();
    });
    // The search applied: what waited for it goes now, not at the queue's
    // next look.
    connect(c_->timerPesquisa(), &QTimer::timeout, this, [] { teclas_adiantadas::rever(); });
}

// The controller is shared and may outlive the page, while these two pointers lead to widgets that
// die with it.
PdvPage::~PdvPage() {
    if (c_) {
        c_->tabController = nullptr;
        c_->pageController = nullptr;
    }
}

// The event handlers and slots below catch exceptions and end up here, because Qt does not support
// exceptions thrown through its event loop.
void PdvPage::erro(const std::exception &e) { c_->dialogos().erro(this, exceptionText(e)); }

// Each show takes the focus back, but only the first one opens the sale. The zero timer lets this
// event finish before abrir runs, and having the page as its context cancels the call if the page
// is destroyed first.
void PdvPage::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    setFocus(Qt::OtherFocusReason);
    if (!aberto_) {
        aberto_ = true;
        QTimer::singleShot(0, this, [this] { abrir(); });
    }
}

void PdvPage::abrir() {
    aberto_ = true;
    // What the page opens by itself (the till's opening, an error) takes no
    // key typed before it showed.
    const teclas_adiantadas::SemPedido semPedido;
    // Each step has its own try block, so a failed load still leaves a product list, and the code
    // always gets to the end, where the held keys are released.
    try {
        c_->load(tipoVenda_, statusMesaComanda_, venda_, vendaCliente_);
    } catch (const std::exception &e) {
        erro(e);
    }
    try {
        c_->filtrarProdutos();
    } catch (const std::exception &e) {
        erro(e);
    }
    if (c_->isNegociacao()) {
        try {
            c_->abrirCaixaDialog(this);
        } catch (const std::exception &e) {
            erro(e);
        }
    }
    // The tab was chosen from the sale held before the load, so it is chosen again: 1 (Resumo)
    // when finalizacaoAtendimentos is set, otherwise 0. If the layout no longer matches the size,
    // the rebuild picks the tab itself; in landscape abas_ is null.
    if (orientacao_ && *orientacao_ == (width() > height()) && abas_)
        abas_->setCurrentIndex(c_->venda.value()->finalizacaoAtendimentos ? 1 : 0);
    setFocus(Qt::OtherFocusReason);
    // Must come before rever: the waiting condition given in the constructor reads this flag, and
    // while it is false the keys stay held.
    carregada_ = true;
    teclas_adiantadas::rever();
}

void PdvPage::solicitarVoltar() {
    try {
        c_->sairCaixaOptionMenu(this);
    } catch (const std::exception &e) {
        erro(e);
    }
}

// ---- layouts ------------------------------------------------------------------------------

QWidget *PdvPage::criarAppBar(bool paisagem) {
    // Created without a parent; whoever receives the bar places it, the products page in landscape
    // or the column in portrait. The member pointers set below then refer to this newest bar.
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("AppBarPdv"));
    bar->setFixedHeight(56);
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#AppBarPdv{background:%1;} QLabel{color:white;}").arg(AppTheme::css(AppTheme::primary())));
    auto *l = new QHBoxLayout(bar);
    l->setContentsMargins(16, 0, 8, 0);
    titulo_ = new QLabel(bar);
    QFont f = AppTheme::font(TextStyle::titleLarge);
    f.setBold(true);
    titulo_->setFont(f);
    lapis_ = new QToolButton(bar);
    app_icons::setButtonIcon(lapis_, AppIcon::edit);
    lapis_->setObjectName(QStringLiteral("Btn Editar Identificador"));
    lapis_->setAutoRaise(true);
    // Without focus the button cannot take the keyboard away from the page after a click, so
    // typing and the barcode reader go on working.
    lapis_->setFocusPolicy(Qt::NoFocus);
    lapis_->setStyleSheet(QStringLiteral("color:white;"));
    status_ = new QLabel(bar);
    status_->setObjectName(QStringLiteral("StatusMesaComandaBadge"));
    menu_ = new QToolButton(bar);
    app_icons::setButtonIcon(menu_, AppIcon::menu);
    menu_->setObjectName(paisagem ? QStringLiteral("BtnMenuPdvLandScape") : QStringLiteral("BtnMenuPdvPortrait"));
    menu_->setAutoRaise(true);
    menu_->setFocusPolicy(Qt::NoFocus);
    menu_->setStyleSheet(QStringLiteral("color:white;font-size:20px;"));
    l->addWidget(titulo_);
    l->addWidget(lapis_);
    l->addWidget(status_);
    l->addStretch();
    l->addWidget(menu_);
    connect(lapis_, &QToolButton::clicked, this, [this] {
        try {
            c_->editarIdentificadorComanda(this, titulo_->text());
        } catch (const std::exception &e) {
            erro(e);
        }
    });
    connect(menu_, &QToolButton::clicked, this, [this] { abrirMenuLateral(); });
    // Runs only once the title, pencil and status exist, because atualizarAppBar checks titulo_
    // alone and then uses all three.
    atualizarAppBar();
    return bar;
}

void PdvPage::atualizarAppBar() {
    // titulo_ stands for the whole bar: it is null while a layout is being replaced, and a
    // notifier may fire in that gap.
    if (!titulo_) return;
    const auto &v = c_->venda.value();
    titulo_->setText(v->tituloVendaDisplay());
    const auto &at = v->atendimento.value();
    // atendimento may be null even for a sale that reports isAtendimento, so it is tested before
    // avulso is read.
    lapis_->setVisible(v->isAtendimento() && at && at->avulso());
    const auto st = c_->statusMesaComanda.value();
    status_->setVisible(st.has_value());
    if (st) {
        status_->setText(statusMesaComandaLabel(*st).toUpper());
        status_->setStyleSheet(QStringLiteral("background:%1;color:white;border-radius:8px;padding:2px 8px;")
                                   .arg(AppTheme::css(QColor::fromRgba(statusMesaComandaCor(*st)))));
    }
}

void PdvPage::atualizarBadgeResumo() {
    // Only the portrait layout has a badge. There a count of 3 shows "3", and 0 hides the label.
    if (!badgeResumo_) return;
    const int n = c_->venda.value()->qtdItensNaoCancelados();
    badgeResumo_->setText(QString::number(n));
    badgeResumo_->setVisible(n > 0);
}

void PdvPage::construirLayout(bool paisagem) {
    // Going from 800x600 to 1000x600 keeps the widgets and their state; only a change of
    // orientation rebuilds. A square page counts as portrait, since callers test width strictly
    // greater than height.
    if (orientacao_ && *orientacao_ == paisagem) return;
    orientacao_ = paisagem;
    paisagem_ = paisagem;
    // The controller's pointers are cleared along with the old layout, so nothing reaches its tabs
    // through them while the new one is being built.
    if (layout_) {
        corpo_->removeWidget(layout_);
        modular::Modular::discard(layout_);
        c_->tabController = nullptr;
        c_->pageController = nullptr;
    }
    // Cleared before anything new is created, so refreshes triggered meanwhile skip the old
    // widgets. After a landscape build badgeResumo_ and abas_ stay null, which is how other
    // methods recognise that there are no tabs.
    titulo_ = nullptr;
    badgeResumo_ = nullptr;
    abas_ = nullptr;
    layout_ = new QWidget(corpo_);
    layout_->setObjectName(paisagem ? QStringLiteral("PdvPageLandscape") : QStringLiteral("PdvPagePortrait"));
    if (paisagem) {
        auto *linha = new QHBoxLayout(layout_);
        linha->setContentsMargins(0, 0, 0, 0);
        linha->setSpacing(0);
        produtos_ = new PdvProdutosPage(*c_, true, criarAppBar(true), layout_);
        resumo_ = new PdvResumoWidget(*c_, layout_);
        // Stretch factors, not pixels: of a width of 1000, about 550 goes to the products and 450
        // to the summary, within their minimum sizes.
        linha->addWidget(produtos_, 55);
        linha->addWidget(resumo_, 45);
    } else {
        auto *col = new QVBoxLayout(layout_);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(0);
        col->addWidget(criarAppBar(false));
        abas_ = new QTabWidget(layout_);
        abas_->setObjectName(QStringLiteral("Abas Pdv"));
        abas_->setFocusPolicy(Qt::NoFocus);
        abas_->tabBar()->setFocusPolicy(Qt::NoFocus);
        abas_->tabBar()->setExpanding(true);
        abas_->setDocumentMode(true);
        produtos_ = new PdvProdutosPage(*c_, false, nullptr, abas_);
        resumo_ = new PdvResumoWidget(*c_, abas_);
        abas_->addTab(produtos_, QStringLiteral("Produtos"));
        abas_->addTab(resumo_, QStringLiteral("Resumo"));
        badgeResumo_ = new QLabel(abas_->tabBar());
        badgeResumo_->setObjectName(QStringLiteral("Badge Resumo"));
        badgeResumo_->setStyleSheet(QStringLiteral("background:%1;color:white;border-radius:9px;padding:0 5px;"
                                                   "font-size:11px;font-weight:bold;")
                                        .arg(AppTheme::css(AppTheme::primary())));
        badgeResumo_->setAlignment(Qt::AlignCenter);
        badgeResumo_->setMinimumSize(18, 18);
        // Index 1 is the summary tab because it was added second; changing the order of the addTab
        // calls would move the badge to the wrong tab.
        abas_->tabBar()->setTabButton(1, QTabBar::RightSide, badgeResumo_);
        col->addWidget(abas_, 1);
        const int inicial = c_->venda.value()->finalizacaoAtendimentos ? 1 : 0;
        // The tab is set before currentChanged is connected, so the initial choice does not go
        // through setPageViewItemActive; the property is written directly instead.
        abas_->setCurrentIndex(inicial);
        c_->pageViewItemActive = inicial;
        c_->tabController = abas_;
        connect(abas_, &QTabWidget::currentChanged, this, [this](int i) {
            // The comparison stops an echo: when the controller already holds this index, the tab
            // change is not reported back to it.
            if (c_->pageViewItemActive.value() != i) c_->setPageViewItemActive(i);
        });
        atualizarBadgeResumo();
    }
    // In a rebuild during loading, removing the old layout has left the loading label current and
    // adding this one does not change that; the isLoading notifier shows it later.
    corpo_->addWidget(layout_);
    // Before its first load the page is laid out already, its summary empty.
    if (!c_->isLoading.value() || !aberto_) corpo_->setCurrentWidget(layout_);
    // Each layout has a new search field, so the filter is installed again every time. eventFilter
    // only acts on the key when that field is also the controller's searchFocusNode.
    if (auto *campo = produtos_->busca()->campo()) campo->installEventFilter(this);
}

void PdvPage::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    construirLayout(width() > height());
    // The drawer and its veil belong to no layout, so they have to be moved by hand on every
    // resize.
    posicionarMenuLateral();
}

// ---- side menu -----------------------------------------------------------------------------

MenuLateralWidget *PdvPage::menuLateral() const { return menuLateral_; }

void PdvPage::abrirMenuLateral() {
    // Closing first means there is never more than one drawer and veil, even when the menu is
    // asked for twice.
    fecharMenuLateral();
    AppController *app = c_->dependencias().appController.get();
    if (!app) return;
    // A dimmed veil over the page; a tap on it closes the drawer.
    auto *veu = new QWidget(this);
    veu->setObjectName(QStringLiteral("VeuMenuLateral"));
    veu->setAttribute(Qt::WA_StyledBackground);
    veu->setStyleSheet(QStringLiteral("#VeuMenuLateral{background:rgba(0,0,0,90);}"));
    veu->installEventFilter(this);
    veuMenu_ = veu;
    // The drawer, like the veil, is a child of the page and not of layout_, so it survives a
    // change of orientation.
    menuLateral_ = new MenuLateralWidget(*c_, *app, this);
    connect(menuLateral_, &MenuLateralWidget::fecharSolicitado, this, [this] { fecharMenuLateral(); });
    posicionarMenuLateral();
    // The order of the raises matters: the veil covers the page, then the drawer goes above the
    // veil. Reversed, the veil would cover the drawer and take its clicks.
    veu->show();
    veu->raise();
    menuLateral_->show();
    menuLateral_->raise();
}

void PdvPage::fecharMenuLateral() {
    // Remembered before the pointers are cleared, so a call with nothing open does not pull the
    // focus to the page.
    const bool aberto = menuLateral_ || veuMenu_;
    // Hidden at once: the entry that closed it may open a page and wait for it.
    if (menuLateral_) {
        modular::Modular::discard(menuLateral_);
    }
    if (veuMenu_) {
        modular::Modular::discard(veuMenu_);
    }
    // keyPressEvent treats a non-null menuLateral_ as an open drawer and swallows the keys, so it
    // has to be null as soon as the drawer closes.
    menuLateral_ = nullptr;
    veuMenu_ = nullptr;
    if (aberto) setFocus(Qt::OtherFocusReason);
}

void PdvPage::posicionarMenuLateral() {
    if (veuMenu_) veuMenu_->setGeometry(rect());
    // Aligned to the right edge at full height: on a page 1000 wide, a drawer of 300 starts at x =
    // 700.
    if (menuLateral_) menuLateral_->setGeometry(width() - menuLateral_->width(), 0, menuLateral_->width(), height());
}

// ---- keyboard ------------------------------------------------------------------------------

bool PdvPage::eventFilter(QObject *o, QEvent *e) {
    if (o == veuMenu_ && e->type() == QEvent::MouseButtonRelease) {
        fecharMenuLateral();
        return true;
    }
    // F9 and Ctrl+S act while the search field is being typed into.
    if (e->type() == QEvent::KeyPress && o == c_->searchFocusNode) {
        auto *k = static_cast<QKeyEvent *>(e);
        const bool ctrlS = k->key() == Qt::Key_S && (k->modifiers() & Qt::ControlModifier);
        if (k->key() == Qt::Key_F9 || ctrlS) {
            // Returning true afterwards keeps the key from the field as well, so it is handled
            // once; all other keys go on to the field.
            _handleKeyEvent(*k);
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void PdvPage::keyPressEvent(QKeyEvent *e) {
    // While the drawer is open the keys are not the sale's; Esc closes it.
    if (menuLateral_) {
        if (e->key() == Qt::Key_Escape) fecharMenuLateral();
        // Accepting the event stops Qt from passing the key on to the parent widget.
        e->accept();
        return;
    }
    // Esc is the back request: the counter asks whether the sale may be left.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        // Holding Esc down sends repeats; only the first press asks to leave.
        if (!e->isAutoRepeat()) solicitarVoltar();
        return;
    }
    _handleKeyEvent(*e);
    e->accept();
}

void PdvPage::_handleKeyEvent(const QKeyEvent &e) {
    // Repeats are dropped, so a held F9 does not ask for payment several times; a held Backspace
    // likewise removes one character only.
    if (e.type() != QEvent::KeyPress || e.isAutoRepeat()) return;
    // The fields are copied because Qt's event object is only valid during its own handler, while
    // a queued key may run later.
    fila_.push_back(Tecla{e.key(), e.modifiers(), e.text(), e.isAutoRepeat()});
    if (tratando_) return;  // the running handler takes it in turn
    tratando_ = true;
    // A handler may open a dialog with its own event loop, and a key arriving then re-enters this
    // method. It is only queued, and this loop handles it once the first handler returns, so keys
    // keep their order and never overlap.
    while (!fila_.empty()) {
        // Copied and removed before handling, since a nested call may push to the queue and
        // invalidate references into it.
        const Tecla t = fila_.front();
        fila_.erase(fila_.begin());
        tratar(t);
    }
    tratando_ = false;
}

void PdvPage::tratar(const Tecla &t) {
    PdvController &c = *c_;
    // With the search field focused, Enter, Backspace and plain characters are left to the field;
    // F9 and Ctrl+S work either way. That is why the general focus check comes after those two.
    const bool buscaFocada = c.searchFocusNode && c.searchFocusNode->hasFocus();
    const QString texto = c.textoPesquisa.value();
    try {
        if ((t.key == Qt::Key_Return || t.key == Qt::Key_Enter) && !buscaFocada) {
            // The on-screen keyboard does not exist here; the text typed
            // before Enter is what enterPressed reads.
            c.enterPressed(this);
            c.setShowTextFieldBuscaProduto(false);
            return;
        }
        if (t.key == Qt::Key_Backspace && !buscaFocada) {
            // A text of spaces alone counts as empty and is left as it is; otherwise one character
            // goes, "12" becoming "1".
            if (texto.trimmed().isEmpty()) return;
            c.setTextoPesquisa(texto.left(texto.size() - 1));
            return;
        }
        if (t.key == Qt::Key_F9) {
            if (!c.venda.value()->itensNaoCanceladosMaisRecebimentos().isEmpty()) c.pagamento(this);
            return;
        }
        if (t.key == Qt::Key_S && (t.modificadores & Qt::ControlModifier)) {
            const auto &v = c.venda.value();
            if (!v->isAtendimento() && v->finalizacaoAtendimentos) return;
            c.salvarAtendimento(this);
            return;
        }
        if (buscaFocada) return;
        // The empty test is needed because all_of is true for an empty range. With "12" typed, "*"
        // opens the quantity shortcut for "12"; with "1a" it is just appended, giving "1a*".
        const bool digitos =
            !texto.isEmpty() && std::all_of(texto.begin(), texto.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
        if (t.texto == QStringLiteral("*") && digitos) {
            c.informarQuantidadeComAtalho(this, texto);
            return;
        }
        // Keys without text, such as arrows, and control characters are ignored. The rest builds
        // the search one key at a time: "78" and then "9" gives "789".
        if (!t.texto.isEmpty() && t.texto.at(0).isPrint()) c.setTextoPesquisa(texto + t.texto);
    } catch (const std::exception &e) {
        erro(e);
    }
}
