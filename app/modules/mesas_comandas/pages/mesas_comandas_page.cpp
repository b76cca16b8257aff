/*
 * Shows the board and keeps it in step with the controller, which holds the state. Four property
 * notifiers lead to atualizarCorpo, which picks the progress bar, the card grid or one of two
 * empty states; the first load waits until the page is first shown. Typed or scanned text goes
 * through submeter and a tapped card through abrirCard, both ending in the same controller search.
 * The page itself normally holds the keyboard focus and feeds keys to the search field, so the
 * buttons here refuse focus and most actions hand it back. Boards that share a controller are
 * counted, and the count decides who releases it.
 */
#include "app/modules/mesas_comandas/pages/mesas_comandas_page.h"

#include "app/shared/components/layout/painel_lateral.h"
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/components/pedido_error_icon_button.h"
#include "app/modules/mesas_comandas/components/busca_por_teclado.h"
#include "app/modules/mesas_comandas/components/card_mesa_comanda.h"
#include "app/modules/mesas_comandas/components/grid_mesas_comandas.h"
#include "app/modules/mesas_comandas/components/menu_lateral_mesa_comanda_widget.h"
#include "app/modules/mesas_comandas/controllers/mesas_comandas_controller.h"
#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/layout_pieces.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/utils/product_codes.h"
#include "app/shared/utils/stack_trace.h"
#include "platform/modular/modular.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The band under the search field fades from the page background downwards.
class FaixaBusca : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        const QColor fundo = palette().color(QPalette::Window);
        QColor transparente = fundo;
        transparente.setAlpha(0);
        g.setColorAt(0, fundo);
        // The repeated background colour keeps the first 70% solid: with a height of 96 the fade
        // starts near pixel 67 and fills the last 29 or so.
        g.setColorAt(0.7, fundo);
        g.setColorAt(1, transparente);
        p.fillRect(rect(), g);
    }
};

// The live boards of each controller: a board opened again before the old
// one is deleted shares the module's controller, which only the last one
// releases.
QHash<const MesasComandasController *, int> &quadrosAbertos() {
    // Keyed by address only, so the table keeps no controller alive; the constructor counts up and
    // the destructor counts down.
    static QHash<const MesasComandasController *, int> quadros;
    return quadros;
}

}  // namespace

MesasComandasPage::MesasComandasPage(std::shared_ptr<MesasComandasController> controller, bool liberarBinding,
                                     QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)), liberarBinding_(liberarBinding) {
    // A key not yet in the hash starts at 0, so the first board of a controller makes it 1 and a
    // second one 2.
    if (controller_) ++quadrosAbertos()[controller_.get()];
    setObjectName(QStringLiteral("MesasComandasPage"));
    setFocusPolicy(Qt::StrongFocus);
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    pedidosErro_ = new PedidoErrorIconButton(false, 0, [this] {
        // The hook is optional and may return nothing. A returned count is shown at once through
        // the qtdPedidosComErro notifier; the count is asked of the controller again in either
        // case.
        if (controller_->ganchos().abrirPedidosComErro)
            if (auto n = controller_->ganchos().abrirPedidosComErro(this)) controller_->qtdPedidosComErro = *n;
        controller_->getQtdPedidosComErro();
    });
    botaoMenu_ = new QToolButton;
    botaoMenu_->setObjectName(QStringLiteral("btn menu"));
    app_icons::setButtonIcon(botaoMenu_, AppIcon::menu);
    botaoMenu_->setAutoRaise(true);
    // A click must not take the focus from the page, or the next scanned characters would miss
    // keyPressEvent.
    botaoMenu_->setFocusPolicy(Qt::NoFocus);
    botaoMenu_->setFixedSize(40, 40);
    QFont fm = botaoMenu_->font();
    fm.setPixelSize(22);
    botaoMenu_->setFont(fm);
    connect(botaoMenu_, &QToolButton::clicked, this, [this] { abrirMenu(); });
    appBar_ = new AppBarWidget(controller_->mesasOuComandasText(), {pedidosErro_, botaoMenu_});
    col->addWidget(appBar_);

    // The progress page has to be added first, because atualizarCorpo selects it by index 0.
    corpo_ = new QStackedWidget;
    corpo_->setFocusPolicy(Qt::NoFocus);
    auto *carregandoW = new QWidget;
    auto *cl = new QVBoxLayout(carregandoW);
    auto *barra = new QProgressBar;
    barra->setObjectName(QStringLiteral("carregando"));
    // An equal minimum and maximum of 0 makes Qt show a busy bar with no percentage.
    barra->setRange(0, 0);
    barra->setMaximumWidth(200);
    cl->addWidget(barra, 0, Qt::AlignCenter);
    corpo_->addWidget(carregandoW);

    areaCards_ = new QWidget;
    areaCards_->setFocusPolicy(Qt::NoFocus);
    // The contents of this area are placed by hand instead of by a layout, so its resizes have to
    // be watched.
    areaCards_->installEventFilter(this);
    auto *al = new QStackedWidget(areaCards_);
    // atualizarCorpo and posicionarSobreposicoes find this stack by its object name; change it in
    // all three places together.
    al->setObjectName(QStringLiteral("conteudoCards"));
    grid_ = new GridMesasComandas(controller_);
    grid_->onTap = [this](const MesaComandaPtr &c) { abrirCard(c); };
    grid_->onMenu = [this](CardMesaComanda *c, const QPoint &global) {
        QMenu *m = menuDoCard(c);
        // A card may allow no action, for example one without an atendimento while the board is
        // not in table mode. Such a menu is never shown and so never closes, which means
        // discardOnClose would not free it; it is discarded here.
        if (m->actions().isEmpty()) {
            modular::Modular::discard(m);
            return;
        }
        m->popup(global);
    };
    al->addWidget(grid_);
    auto *cadastrar = new QPushButton(QStringLiteral("CADASTRAR MESAS"));
    cadastrar->setObjectName(QStringLiteral("btn cadastrar mesas"));
    cadastrar->setFocusPolicy(Qt::NoFocus);
    connect(cadastrar, &QPushButton::clicked, this, [this] {
        // Without the hook the button does nothing. With it, the callback handed over reloads the
        // board, and catches load errors itself because it runs later, outside this slot.
        if (controller_->ganchos().abrirCadastroMesas)
            controller_->ganchos().abrirCadastroMesas([this] {
                try {
                    controller_->load();
                } catch (const std::exception &e) {
                    ErrorDialog::show(this, exceptionText(e), captureStackTrace());
                }
            });
    });
    vazioMesas_ = new NenhumRegistroWidget(QStringLiteral("Nenhuma mesa cadastrada."), {cadastrar});
    vazioComandas_ = new NenhumRegistroWidget(QStringLiteral("Nenhuma comanda aberta."));
    al->addWidget(vazioMesas_);
    al->addWidget(vazioComandas_);

    faixaBusca_ = new FaixaBusca(areaCards_);
    auto *fl = new QVBoxLayout(faixaBusca_);
    fl->setContentsMargins(20, 10, 20, 16);
    fl->setSpacing(2);
    auto *rotulo = new QLabel(QStringLiteral("Identificador"));
    rotulo->setStyleSheet(QStringLiteral("color: #616161; font-size: 12px;"));
    fl->addWidget(rotulo);
    auto *linha = new QHBoxLayout;
    busca_ = new QLineEdit;
    busca_->setObjectName(QStringLiteral("Identificador"));
    busca_->setMinimumHeight(36);
    // Its Enter is submitted by the filter, which keeps it from the page too.
    busca_->installEventFilter(this);
    linha->addWidget(busca_, 1);
    auto *buscar = new QPushButton(QStringLiteral("Buscar"));
    buscar->setObjectName(QStringLiteral("btn buscar"));
    buscar->setFlat(true);
    buscar->setFocusPolicy(Qt::NoFocus);
    connect(buscar, &QPushButton::clicked, this, [this] { submeter(busca_->text()); });
    linha->addWidget(buscar);
    fl->addLayout(linha);
    auto *dica = new QLabel(QStringLiteral("[Identificador] + [Enter]"));
    dica->setStyleSheet(QStringLiteral("color: #9E9E9E; font-size: 11px;"));
    fl->addWidget(dica);
    corpo_->addWidget(areaCards_);
    col->addWidget(corpo_, 1);

    // Veil and side menu are children of the page but not in its layout, so they can lie over the
    // body. A press on the veil reaches eventFilter, which closes the menu.
    veu_ = new QWidget(this);
    veu_->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 80);"));
    veu_->hide();
    veu_->installEventFilter(this);
    menu_ = new MenuLateralMesaComandaWidget(controller_, this);
    menu_->hide();
    painel_lateral::fecharAoVoltar(menu_, [this] { fecharMenu(); });
    menu_->onFechar = [this] { fecharMenu(); };
    menu_->onNovoAtendimentoAvulso = [this] {
        try {
            controller_->fazerPedidoAvulso(this);
        } catch (const std::exception &e) {
            ErrorDialog::show(this, exceptionText(e), captureStackTrace());
        }
    };
    menu_->onFinalizarAtendimentos = [this] {
        controller_->finalizarComandas();
        fecharMenu();
    };
    // The controller can outlive this page when two boards share it. The QPointer turns null once
    // the page is destroyed, so a late call does nothing. The board built last owns the hook.
    controller_->ganchos().fecharMenu = [pagina = QPointer<MesasComandasPage>(this)] {
        if (pagina) pagina->fecharMenu();
    };

    // addNotifier calls back on later changes only, hence the direct call after the four
    // registrations. The returned notifiers must be kept, since destroying one ends its
    // subscription.
    auto atualizar = [this] { atualizarCorpo(); };
    notifiers_.push_back(controller_->loading.addNotifier(atualizar));
    notifiers_.push_back(controller_->mesasComandas.addNotifier(atualizar));
    notifiers_.push_back(controller_->_configMesasComandasStore.addNotifier(atualizar));
    notifiers_.push_back(controller_->qtdPedidosComErro.addNotifier(atualizar));
    atualizarCorpo();
}

MesasComandasPage::~MesasComandasPage() {
    // Goes first, so that nothing the controller changes while it is released calls atualizarCorpo
    // on a page being destroyed.
    notifiers_.clear();
    if (!controller_) return;
    auto &quadros = quadrosAbertos();
    // With two boards open, the first destructor brings 2 to 1 and leaves the controller running;
    // the second reaches 0 and goes on to release it.
    if (--quadros[controller_.get()] > 0) return;
    quadros.remove(controller_.get());
    controller_->ganchos().fecharMenu = {};
    // Its own instance only: a board freed late, once a new one had opened,
    // disposed the new board's controller and the board stopped following
    // the cloud.
    if (liberarBinding_) modular::Modular::injector().dispose(controller_);
    else controller_->dispose();
}

QString MesasComandasPage::titulo() const { return appBar_->title(); }

// Follows the same choice as atualizarCorpo: nothing while loading or when there are cards,
// otherwise the empty state of the current mode.
NenhumRegistroWidget *MesasComandasPage::vazio() const {
    if (controller_->loading.value() || !controller_->mesasComandas.value().empty()) return nullptr;
    return controller_->isMesa() ? vazioMesas_ : vazioComandas_;
}

void MesasComandasPage::trocarTitulo(const QString &titulo) {
    // atualizarCorpo calls this on each notification, so an unchanged title must cost nothing;
    // only a real change builds a new bar.
    if (appBar_->title() == titulo) return;
    // The two buttons are reused. They have to leave the old bar before it is discarded, or they
    // would be deleted with it as its children; the new bar then takes them.
    pedidosErro_->setParent(nullptr);
    botaoMenu_->setParent(nullptr);
    auto *novo = new AppBarWidget(titulo, {pedidosErro_, botaoMenu_});
    // The layout hands back the old bar's item: ours to delete.
    delete layout()->replaceWidget(appBar_, novo);
    modular::Modular::discard(appBar_);
    appBar_ = novo;
    // Shown with the page now, not from the next turn of the loop.
    if (isVisible()) novo->show();
}

void MesasComandasPage::atualizarCorpo() {
    const int qtd = controller_->qtdPedidosComErro.value();
    pedidosErro_->atualizar(qtd > 0, qtd);
    trocarTitulo(controller_->mesasOuComandasText());
    // The button and title above are refreshed even during a load. The rest waits for the end of
    // it, when the loading notifier runs this method again.
    if (controller_->loading.value()) {
        corpo_->setCurrentIndex(0);
        return;
    }
    corpo_->setCurrentWidget(areaCards_);
    auto *conteudo = areaCards_->findChild<QStackedWidget *>(QStringLiteral("conteudoCards"));
    if (!controller_->mesasComandas.value().empty()) conteudo->setCurrentWidget(grid_);
    else conteudo->setCurrentWidget(controller_->isMesa() ? vazioMesas_ : vazioComandas_);
    menu_->atualizar();
    posicionarSobreposicoes();
}

void MesasComandasPage::posicionarSobreposicoes() {
    // The card stack fills the whole area and the search band covers its top 96 pixels, so the
    // band has to be raised over it.
    auto *conteudo = areaCards_->findChild<QStackedWidget *>(QStringLiteral("conteudoCards"));
    conteudo->setGeometry(areaCards_->rect());
    faixaBusca_->setGeometry(0, 0, areaCards_->width(), 96);
    faixaBusca_->raise();
    // QRect::bottom() is the last row inside the rectangle: a bar 56 high at the top has bottom
    // 55, and the veil and menu begin at 56.
    const int topo = appBar_->geometry().bottom() + 1;
    veu_->setGeometry(0, topo, width(), height() - topo);
    // On a page 1024 wide the menu starts at x 724; on one narrower than 300 it takes the full
    // width.
    const int largura = std::min(300, width());
    menu_->setGeometry(width() - largura, topo, largura, height() - topo);
}

void MesasComandasPage::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    posicionarSobreposicoes();
}

void MesasComandasPage::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    posicionarSobreposicoes();
    // Qt sends a show event each time the page reappears, but the load must run once. The zero
    // timer lets the first show finish, and is dropped if the page is destroyed before it fires.
    if (!iniciado_) {
        iniciado_ = true;
        QTimer::singleShot(0, this, [this] { iniciar(); });
    }
}

void MesasComandasPage::iniciar() {
    controller_->setLoading(true);
    try {
        controller_->load();
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e), captureStackTrace());
    }
    // The cards and the app bar their settings name laid out before they are
    // painted: first painted as the layouts came, the cards stood where the
    // bar then came, over the search band.
    disporJa(this);
    // The page takes the focus, not the field, so the first key of a scan already passes through
    // keyPressEvent.
    setFocus();
}

bool MesasComandasPage::eventFilter(QObject *o, QEvent *e) {
    // The field's Enter submits once: the field lets it go on to the page,
    // which submits what it reads again once the focus came back to it.
    if (o == busca_ && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(e)->key();
        // Key_Return is the main key and Key_Enter the one on the numeric keypad.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            submeter(busca_->text());
            return true;
        }
    }
    if (o == busca_ && e->type() == QEvent::FocusOut) {
        // The page takes the keys back, unless a dialog or menu took the focus.
        QTimer::singleShot(0, this, [this] {
            if (!busca_->hasFocus() && isActiveWindow() && !menuAberto()) setFocus();
        });
    }
    if (o == areaCards_ && e->type() == QEvent::Resize) posicionarSobreposicoes();
    if (o == veu_ && e->type() == QEvent::MouseButtonPress) {
        fecharMenu();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void MesasComandasPage::keyPressEvent(QKeyEvent *e) {
    try {
        // If the field has the focus, a key arriving here is one it has already declined, so it is
        // not fed to it a second time. Qt handlers must not let exceptions escape, hence the try.
        if (busca_->hasFocus() || !tratarTeclaDaBusca(e, busca_, [this](const QString &t) { submeter(t); }))
            QWidget::keyPressEvent(e);
    } catch (const std::exception &ex) {
        ErrorDialog::show(this, exceptionText(ex), captureStackTrace());
    }
}

QString MesasComandasPage::textoDaBusca(const QString &texto) {
    // The flag passed to the converter is true for labels beginning with 3. Anything that is not a
    // valid EAN-13, such as "12", is searched unchanged.
    if (BarcodeUtils::isValidEAN13(texto))
        return BarcodeUtils::converterEAN13ToNumeroComanda(texto, texto.startsWith(QLatin1Char('3')));
    return texto;
}

void MesasComandasPage::submeter(const QString &texto) {
    if (texto.trimmed().isEmpty()) return;
    try {
        controller_->buscarMesaComandaOuAtendimentoAvulso(this, textoDaBusca(texto));
        // Reached only when the search did not throw; after an error the text stays in the field
        // to be corrected.
        busca_->clear();
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
    if (!menuAberto()) setFocus();
}

void MesasComandasPage::abrirCard(const MesaComandaPtr &card) {
    try {
        // Uses the card's own identifier without textoDaBusca, so it is not read as a barcode, and
        // leaves the search field alone.
        controller_->buscarMesaComandaOuAtendimentoAvulso(this, card->identificador.value());
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e), captureStackTrace());
    }
}

void MesasComandasPage::acaoDoCard(const MesaComandaPtr &card, const std::function<void()> &acao) {
    card->setLoading(true);
    try {
        acao();
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e), captureStackTrace());
    }
    // Also reached after a failed action, because the catch above has handled the error; otherwise
    // the card would stay marked as loading.
    card->setLoading(false);
}

QMenu *MesasComandasPage::menuDoCard(CardMesaComanda *widget) {
    auto *m = new QMenu(this);
    m->setObjectName(QStringLiteral("menuCard"));
    modular::Modular::discardOnClose(m);
    // The entries offered depend on the state read here, when the menu is built. The actions keep
    // the card itself and work on what it holds when they are clicked.
    const MesaComandaPtr card = widget->card();
    const auto mesa = card->mesa.value();
    const auto atendimento = card->atendimento();
    const bool bloqueada = mesa && mesa->bloqueada.value();
    auto trocarMesa = [card](MesaConfigPtr nova) {
        card->setMesa(std::move(nova));
        card->atualizarDisplay();
    };
    // A free, unblocked table gets only "Bloquear". A table with a sale and an atendimento not in
    // closing gets "Fechar conta" and the print entry instead.
    if (controller_->isMesa() && mesa && !card->venda.value() && !bloqueada)
        m->addAction(QStringLiteral("Bloquear"), this, [this, card, trocarMesa] {
            // The inner lambda may capture by reference because acaoDoCard runs it before
            // returning. The outer one captures by value, as it fires after menuDoCard has ended.
            acaoDoCard(card, [&] { trocarMesa(controller_->bloquearMesa(*card, this)); });
        });
    if (controller_->isMesa() && bloqueada)
        m->addAction(QStringLiteral("Desbloquear"), this, [this, card, trocarMesa] {
            acaoDoCard(card, [&] { trocarMesa(controller_->desbloquearMesa(*card, this)); });
        });
    // This entry and the next exclude each other. The controller returns the changed atendimento,
    // which has to be put back on the card before its display is refreshed.
    if (atendimento && atendimento->emFechamento.value())
        m->addAction(QStringLiteral("Reabrir conta"), this, [this, card] {
            acaoDoCard(card, [&] {
                card->setAtendimento(controller_->reabrirConta(*card, this));
                card->atualizarDisplay();
            });
        });
    if (atendimento && !atendimento->emFechamento.value())
        m->addAction(QStringLiteral("Fechar conta"), this, [this, card] {
            acaoDoCard(card, [&] {
                card->setAtendimento(controller_->fecharConta(*card, this));
                card->atualizarDisplay();
            });
        });
    if (atendimento)
        m->addAction(QStringLiteral("Imprimir ") + QStringLiteral("Conferência").toLower(), this, [this, card] {
            acaoDoCard(card, [&] { controller_->imprimirConferencia(card->atendimento(), this); });
        });
    return m;
}

void MesasComandasPage::abrirMenu() {
    // Contents and geometry are brought up to date before showing, since atualizarCorpo skips the
    // menu during a load. The menu is raised after the veil, so it stays clickable above it.
    menu_->atualizar();
    posicionarSobreposicoes();
    veu_->show();
    veu_->raise();
    menu_->show();
    menu_->raise();
}

void MesasComandasPage::fecharMenu() {
    menu_->hide();
    veu_->hide();
    // Keys go to the search again once the menu is gone.
    setFocus();
}

// isVisible also needs visible parents, so this is false while the page itself is hidden.
bool MesasComandasPage::menuAberto() const { return menu_->isVisible(); }
