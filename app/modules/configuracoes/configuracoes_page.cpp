#include "app/modules/configuracoes/configuracoes_page.h"

#include "app/modules/configuracoes/configuracoes_controller.h"
#include "app/shared/components/app_bar/search_bar_widget.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/menu/menu_busca_page.h"
#include "app/shared/components/menu/menu_grupo_widget.h"
#include "app/shared/components/menu/menu_item_widget.h"
#include "app/shared/components/widgets/layout_pieces.h"
#include "app/shared/utils/teclas_adiantadas.h"
#include "app/shared/values/styles/app_theme.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

ConfiguracoesPage::ConfiguracoesPage(std::shared_ptr<ConfiguracoesController> controller, QString versaoApp,
                                     QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    setObjectName(QStringLiteral("configuracoes page"));
    setFocusPolicy(Qt::StrongFocus);
    appBarController_ = new AppBarController(this);
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    ConfiguracoesController *c = controller_.get();
    searchBar_ = new SearchBarWidget(QStringLiteral("Configurações"), QStringLiteral("Digite para buscar"),
                                     [c](const std::optional<QString> &t) { c->setSearch(t); }, {}, appBarController_);
    col->addWidget(searchBar_);

    auto *scroll = scroll_ = new QScrollArea;
    scroll->setObjectName(QStringLiteral("scroll configuracoes"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    auto *body = new QWidget;
    auto *bodyCol = new QVBoxLayout(body);
    bodyCol->setContentsMargins(0, 15, 0, 15);
    bodyCol->setSpacing(0);
    menu_ = new QWidget;
    menuLayout_ = new QVBoxLayout(menu_);
    menuLayout_->setContentsMargins(0, 0, 0, 0);
    menuLayout_->setSpacing(0);
    bodyCol->addWidget(menu_);
    bodyCol->addSpacing(15);
    versao_ = new QPushButton(QStringLiteral("Versão: ") + versaoApp);
    versao_->setObjectName(QStringLiteral("btn versao"));
    versao_->setFlat(true);
    versao_->setCursor(Qt::PointingHandCursor);
    versao_->setFocusPolicy(Qt::NoFocus);
    versao_->setFont(AppTheme::font(TextStyle::bodySmall));
    connect(versao_, &QPushButton::clicked, this, [this] {
        try {
            controller_->historicoVersoes();
        } catch (const std::exception &e) {
            ErrorDialog::show(this, QString::fromUtf8(e.what()));
        }
    });
    bodyCol->addWidget(versao_, 0, Qt::AlignHCenter);
    bodyCol->addStretch(1);
    scroll->setWidget(body);
    col->addWidget(scroll, 1);

    // Whenever the search field lets go of the focus, the page takes it so typed keys keep arriving.
    // Where Tab or a click puts it (an entry, the search button) it stays: Enter opens an entry,
    // and the keys a control does not use come up to the page all the same.
    focoConexao_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (!isVisible() || searchFieldFocused()) return;
        if (now == nullptr || now == this || !isAncestorOf(now)) return;
        if (!old || old != searchBar_->searchAppBar()->field()) return;
        if (!qobject_cast<QLineEdit *>(now) && !qobject_cast<menu::MenuItemWidget *>(now)) setFocus(Qt::OtherFocusReason);
    });

    menuNotifier_ = controller_->menuGruposDisplay.addNotifier([this] { rebuildMenu(); });
    // An entry found by the search was the search's end: back from it, the
    // shop is on the settings, not on a search it no longer needs to leave.
    connect(c, &ConfiguracoesController::entradaFechada, this, [this] {
        if (searchBar_->searchAppBar()->isOpen()) fecharBusca();
    });
    // The page is open once the loads that decide its entries are in: built
    // before, the entries moved under the pointer as each load came.
    teclas_adiantadas::esperarAbertura(this, [c] { return c->carregando(); });
    connect(c, &ConfiguracoesController::carregou, this, [this] {
        rebuildMenu();
        teclas_adiantadas::rever();
    });
    rebuildMenu();
    setFocus(Qt::OtherFocusReason);
}

// Focus moves while the children are destroyed: the page must not hear them.
ConfiguracoesPage::~ConfiguracoesPage() { disconnect(focoConexao_); }

bool ConfiguracoesPage::searchFieldFocused() const {
    QLineEdit *field = searchBar_->searchAppBar()->field();
    return field && field->hasFocus();
}

void ConfiguracoesPage::rebuildMenu() {
    if (!menuMostrado_ && controller_->carregando()) return;
    menuMostrado_ = true;
    menu_busca::mostrarGrupos(menuLayout_, controller_->menuGruposDisplay.value(), controller_->matches.value());
    // Laid out now, not over the next rounds of the loop: once the page is
    // open its entries stand where they are drawn, and the scroll area knows
    // how far they reach (a wheel turned as they came scrolled nothing).
    // Deepest first, the scroll area's own request last: asking the area
    // to size its body again also put the page's layout off to a later round.
    disporJa(this);
}

void ConfiguracoesPage::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    if (!searchFieldFocused()) setFocus(Qt::OtherFocusReason);
}

void ConfiguracoesPage::keyPressEvent(QKeyEvent *e) {
    // Esc first clears and leaves an open search, as a side panel closes
    // first; the next Esc leaves the page.
    if (e->key() == Qt::Key_Escape && searchBar_->searchAppBar()->isOpen()) {
        e->accept();
        if (e->isAutoRepeat()) return;
        fecharBusca();
        return;
    }
    handleKeyEvent(e);
    if (!e->isAccepted()) QWidget::keyPressEvent(e);
}

void ConfiguracoesPage::fecharBusca() {
    searchBar_->searchAppBar()->field()->clear();
    appBarController_->send(std::nullopt);
    controller_->setSearch(std::nullopt);
    setFocus(Qt::OtherFocusReason);
}

void ConfiguracoesPage::handleKeyEvent(QKeyEvent *e) {
    menu_busca::digitar(this, e, *appBarController_, searchFieldFocused());
}
