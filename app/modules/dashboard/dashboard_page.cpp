/*
 * Draws the home screen beneath a DashboardManager and runs the checks made at start-up. iniciar()
 * works once: it starts the manager's loads, builds the app bar and the scroll area, has
 * reconstruir() fill the central column and sets the timers for the checks. After that, changes
 * arrive through notifiers on bindable properties: a new operator rebuilds the column, while the
 * other properties refresh the app bar or the sync card in place. Slow work goes through
 * async::run and comes back to callbacks that open dialogs. Those dialogs are reached through
 * DashboardDialogos, apart from the download's progress dialog, which is built here.
 */
#include "app/modules/dashboard/dashboard_page.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/base_centralizada/components/status_sincronizacao_cloud.h"
#include "app/modules/dashboard/components/dashboard_widgets.h"
#include "app/modules/dashboard/dashboard_manager.h"
#include "app/modules/dashboard/dialogs/certificado_digital_disponivel_controller.h"
#include "app/modules/dashboard/dialogs/dashboard_dialogos.h"
#include "app/shared/api/urls.h"
#include "app/shared/components/dialogs/app_updating_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/layout_pieces.h"
#include "app/shared/plugins/auto_update/auto_update_plugin.h"
#include "app/shared/routing/routing.h"
#include "app/shared/utils/teclas_adiantadas.h"
#include "libs/kordan/src/exceptions/connection_exception.h"
#include "platform/async/async.h"
#include "platform/async/error_zone.h"
#include "platform/modular/modular.h"
#include "app/shared/components/dialogs/default_dialog.h"


#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Passed to verificarAcessoOperador(), which also answers true when no operator is set. The
// widgets behind this list therefore show without an operator as well as for an admin.
const std::vector<EnumFuncaoOperador> kAdmin{EnumFuncaoOperador::admin};

}  // namespace

// Sets the background and nothing more: the manager is not yet above the page, so whatever needs
// it waits for iniciar(). A plain child widget paints its palette's Window colour only with
// autoFillBackground on.
DashboardPage::DashboardPage(std::shared_ptr<CertificadoDigitalDisponivelController> certificado,
                             std::shared_ptr<ICertificadoDigitalApiService> certificadoApi, QWidget *parent)
    : QWidget(parent), certificado_(std::move(certificado)), certificadoApi_(std::move(certificadoApi)) {
    setObjectName(QStringLiteral("DashboardPage"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xf2, 0xf4, 0xf7));
    setPalette(pal);
}

DashboardPage::~DashboardPage() = default;

// Walks up the parents on every call and throws std::runtime_error when no manager is found, so it
// cannot be used before the page has been placed under one.
DashboardManager &DashboardPage::manager() const { return DashboardManager::of(this); }

// Asks the app directly and does not go through verificarAcessoOperador(), so it is a separate
// test from the kAdmin one that decides which widgets are shown.
bool DashboardPage::isAdmin() const { return manager().app().operadorAdmin(); }

void DashboardPage::iniciar() {
    if (iniciado_) return;
    // Set before the work, so that a showEvent() arriving meanwhile does not start a second build.
    iniciado_ = true;
    DashboardManager &m = manager();
    QPointer<DashboardPage> self(this);
    // The callback comes once, after all seven loads have ended, with the first failure if there
    // was one. Any failure is reported and the minimum version check is left out for this start.
    // The page may be gone by then, hence the QPointer.
    m.load([self](std::exception_ptr e) {
        if (!self) return;
        if (e) {
            ErrorZone::report(e);
            return;
        }
        self->verificaVersaoMinima();
    });
    // Taken before the build: atualizarAppBar(), reached through reconstruir(), reads it for the
    // operator strip, and the notifier below compares later values with it.
    operador_ = m.app().operador.value();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    montarAppBar(layout);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollDashboard"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    corpo_ = new QWidget;
    corpo_->setObjectName(QStringLiteral("corpoDashboard"));
    auto *h = new QHBoxLayout(corpo_);
    h->setContentsMargins(0, 0, 0, 0);
    // Two stretches with nothing between them yet. reconstruir() inserts the column at index 1,
    // which centres it: with a body 1200 pixels wide and the column's limit of 800, each side gets
    // 200.
    h->addStretch();
    h->addStretch();
    scroll->setWidget(corpo_);
    layout->addWidget(scroll, 1);
    reconstruir();

    // The returned handle has to be kept, since the subscription ends when it is destroyed.
    operadorReacao_ = m.app().operador.addNotifier([self] {
        if (!self) return;
        const auto &novo = self->manager().app().operador.value();
        // Just id, role and name count as a change, as they decide what the page shows. An
        // operator set again with the same three leaves the column alone, and so does going from
        // none to none; a changed role rebuilds it.
        const bool igual = (novo && self->operador_ && novo->fields.id == self->operador_->fields.id &&
                            novo->funcao == self->operador_->funcao && novo->nome == self->operador_->nome) ||
                           (!novo && !self->operador_);
        if (igual) return;
        self->operador_ = novo;
        self->reconstruir();
    });

    // Each check on its own: a failure in one does not stop the others. They
    // come on their own timers, asked by no input: what they show takes no
    // key typed before it, though a key may still settle as one fires.
    const auto porSi = [this](void (DashboardPage::*verificar)()) {
        // SemPedido lives as long as the check runs, dialogs opened directly by it included. An
        // answer that comes later from async::run is outside it and has to make its own.
        return [this, verificar] {
            const teclas_adiantadas::SemPedido semPedido;
            ErrorZone::run([this, verificar] { (this->*verificar)(); });
        };
    };
    // The five timers share one delay but fire as separate events. With the page as their context,
    // none fires after it is destroyed, which is what makes capturing a bare `this` possible.
    QTimer::singleShot(kAtrasoVerificacoes, this, porSi(&DashboardPage::verificarContingencia));
    // Runs on the app and not on the page, so porSi, which takes a DashboardPage method, does not
    // fit. It still gets its own ErrorZone.
    QTimer::singleShot(kAtrasoVerificacoes, this, [this] { ErrorZone::run([this] { manager().app().criarConfiguracaoInnerPrinter(); }); });
    QTimer::singleShot(kAtrasoVerificacoes, this, porSi(&DashboardPage::verificarReleaseNotes));
    QTimer::singleShot(kAtrasoVerificacoes, this, porSi(&DashboardPage::verificarValidadeCertificado));
    QTimer::singleShot(kAtrasoVerificacoes, this, porSi(&DashboardPage::verificarNovoCertificado));
}

// Called once, from iniciar(). It creates the widgets and subscribes to the state behind them;
// which of them are visible is left to atualizarAppBar(), which reconstruir() calls at its end. A
// rebuild of the column keeps this bar.
void DashboardPage::montarAppBar(QVBoxLayout *into) {
    DashboardManager &m = manager();
    auto *barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("appBar"));
    barra->setAutoFillBackground(true);
    QPalette p = barra->palette();
    const uint32_t primaria = m.app().customizacaoApp.value().primaryColor;
    // Zero stands for no colour chosen and gives the default blue. Other values are read as alpha,
    // red, green, blue: 0xff2e7d32 becomes the opaque green 46, 125, 50.
    p.setColor(QPalette::Window, primaria ? QColor::fromRgba(primaria) : QColor(0x15, 0x65, 0xc0));
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::ButtonText, Qt::white);
    barra->setPalette(p);
    auto *col = new QVBoxLayout(barra);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto *linha = new QHBoxLayout;
    linha->setContentsMargins(16, 8, 16, 8);
    titulo_ = new QLabel(m.app().customizacaoApp.value().appName, barra);
    titulo_->setObjectName(QStringLiteral("tituloApp"));
    QFont f = titulo_->font();
    f.setPixelSize(20);
    f.setWeight(QFont::Medium);
    titulo_->setFont(f);
    linha->addWidget(titulo_);
    linha->addStretch();
    atualizacaoTexto_ = new QPushButton(QStringLiteral("ATUALIZAÇÃO DISPONÍVEL"), barra);
    atualizacaoTexto_->setObjectName(QStringLiteral("btnAtualizacaoDisponivel"));
    atualizacaoTexto_->setFlat(true);
    atualizacaoTexto_->setStyleSheet(QStringLiteral("color: white; font-weight: 600;"));
    connect(atualizacaoTexto_, &QPushButton::clicked, this, [this] { update(); });
    linha->addWidget(atualizacaoTexto_);
    atualizacaoIcone_ = new QToolButton(barra);
    atualizacaoIcone_->setObjectName(QStringLiteral("iconeAtualizacaoDisponivel"));
    atualizacaoIcone_->setIcon(app_icons::icon(AppIcon::update, Qt::white, 22));
    atualizacaoIcone_->setToolTip(QStringLiteral("Atualização disponível"));
    atualizacaoIcone_->setAutoRaise(true);
    connect(atualizacaoIcone_, &QToolButton::clicked, this, [this] { update(); });
    linha->addWidget(atualizacaoIcone_);
    ocultarValores_ = new QToolButton(barra);
    ocultarValores_->setObjectName(QStringLiteral("HideValoresIcon"));
    ocultarValores_->setAutoRaise(true);
    connect(ocultarValores_, &QToolButton::clicked, this, [this] {
        // An exception must not leave a slot and pass through Qt's event loop, so it ends in a
        // dialog. The icon is not touched here: it changes when hideValoresDashboard notifies.
        try {
            manager().controller().setHideValoresDashboard();
        } catch (...) {
            DashboardDialogos::atual().erro(this, dashboardMensagemErro(std::current_exception()));
        }
    });
    linha->addWidget(ocultarValores_);
    sincronizacao_ = new StatusSincronizacaoCloudIcon(m.app().baseCentralizada.displayStatusCloud(), QColor(Qt::white),
                                                      [this] { onPressedSincronizacao(); }, 22, barra);
    linha->addWidget(sincronizacao_);
    col->addLayout(linha);

    faixaOperador_ = new QWidget(barra);
    faixaOperador_->setObjectName(QStringLiteral("faixaOperador"));
    faixaOperador_->setFixedHeight(48);
    auto *fo = new QHBoxLayout(faixaOperador_);
    fo->setContentsMargins(8, 0, 8, 0);
    botaoOperador_ = new QPushButton(faixaOperador_);
    botaoOperador_->setObjectName(QStringLiteral("btnOperador"));
    botaoOperador_->setFlat(true);
    botaoOperador_->setIcon(app_icons::icon(AppIcon::logout, Qt::white));
    botaoOperador_->setIconSize(QSize(18, 18));
    botaoOperador_->setStyleSheet(QStringLiteral("color: white; font-weight: 500;"));
    connect(botaoOperador_, &QPushButton::clicked, this, [] {
        // The login screen decides what happens to the operator.
        ErrorZone::run([] {
            modular::Modular::to().navigate(route().module(QStringLiteral("operador")).page(QStringLiteral("login")).to());
        });
    });
    fo->addWidget(botaoOperador_);
    fo->addStretch();
    col->addWidget(faixaOperador_);
    into->addWidget(barra);

    auto &c = m.controller();
    auto upd = [this] { atualizarAppBar(); };
    // Any of the four properties refreshes the whole bar. The handles go into notifiers_ because
    // dropping one would end its subscription.
    for (QUntypedBindable b : {QUntypedBindable(&c.updateAvailable), QUntypedBindable(&c.hideValoresDashboard),
                               QUntypedBindable(&m.app().baseCentralizada.ativada),
                               QUntypedBindable(m.app().baseCentralizada.bindableDisplayStatusCloud())})
        notifiers_.push_back(b.addNotifier(upd));
}

// Reads all its state afresh on each call, so it can be called at any time after the bar is built
// and in any order with the changes. It ends by refreshing the sync card, which depends on some of
// the same state.
void DashboardPage::atualizarAppBar() {
    DashboardManager &m = manager();
    const bool disponivel = m.controller().updateAvailable.value();
    QWidget *w = window();
    // Measured on the window, not the page. The text button needs a landscape window wider than
    // 495 pixels: 1024 by 768 gets the text, while 600 by 900 and 480 by 320 get the icon.
    const bool largo = w && w->width() > w->height() && w->width() > 495;
    atualizacaoTexto_->setVisible(disponivel && largo);
    atualizacaoIcone_->setVisible(disponivel && !largo);
    const auto &ocultar = m.controller().hideValoresDashboard.value();
    // An empty optional means there is no setting to toggle yet, so the button stays hidden even
    // for an admin.
    ocultarValores_->setVisible(ocultar.has_value() && m.verificarAcessoOperador(kAdmin));
    if (ocultar)
        ocultarValores_->setIcon(app_icons::icon(*ocultar ? AppIcon::visibilityOff : AppIcon::visibility, Qt::white, 22));
    const EnumStatusCloud status = m.app().baseCentralizada.displayStatusCloud();
    // On the app bar's colour: white, a light red for an error.
    sincronizacao_->setStatus(status, status == EnumStatusCloud::erro ? QColor(0xff, 0xcd, 0xd2) : QColor(Qt::white));
    sincronizacao_->setToolTip(descricaoStatusCloud(status));
    faixaOperador_->setVisible(operador_.has_value());
    // Without an operator the old text stays on the button, unseen because the strip around it is
    // hidden.
    if (operador_) botaoOperador_->setText(operador_->nome);
    atualizarCardSincronizacao();
}

// Replaces the central column as a whole, because the operator's role decides which widgets exist
// in it and not merely which are visible. The scroll area, its body and the two stretches stay.
void DashboardPage::reconstruir() {
    DashboardManager &m = manager();
    auto *h = static_cast<QHBoxLayout *>(corpo_->layout());
    if (coluna_) {
        // cardSincronizacao_ and fecharSincronizacao_ point into the old column. Both are assigned
        // anew below, before atualizarAppBar() uses them.
        modular::Modular::discard(coluna_);
    }
    coluna_ = new QWidget(corpo_);
    coluna_->setObjectName(QStringLiteral("colunaDashboard"));
    coluna_->setMaximumWidth(800);
    coluna_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    h->insertWidget(1, coluna_, 1);
    colunaLayout_ = new QVBoxLayout(coluna_);
    colunaLayout_->setContentsMargins(0, 12, 0, 0);
    colunaLayout_->setSpacing(0);
    // Guards the cards here and the warning and alerts further down. The module grid and the sync
    // card are built for every operator.
    const bool admin = m.verificarAcessoOperador(kAdmin);
    if (admin) colunaLayout_->addWidget(new DashboardCards(m, coluna_));
    auto *lateral = new QWidget(coluna_);
    auto *l = new QVBoxLayout(lateral);
    l->setContentsMargins(16, 0, 16, 0);
    l->setSpacing(12);

    // Made without a parent, as it is handed to the sync card built below. The click changes the
    // controller's setting; whether the card is shown is worked out in
    // atualizarCardSincronizacao().
    fecharSincronizacao_ = new QToolButton;
    fecharSincronizacao_->setObjectName(QStringLiteral("fecharStatusSincronizacao"));
    fecharSincronizacao_->setToolTip(QStringLiteral("Fechar"));
    fecharSincronizacao_->setAutoRaise(true);
    connect(fecharSincronizacao_, &QToolButton::clicked, this, [this] {
        try {
            manager().controller().setHideSincronizacaoDesabilitada();
        } catch (...) {
            DashboardDialogos::atual().erro(this, dashboardMensagemErro(std::current_exception()));
        }
    });
    const BaseCentralizadaStore &estado = m.app().baseCentralizada;
    cardSincronizacao_ = new StatusSincronizacaoCloudCard(estado.displayStatusCloud(), [this] { onPressedSincronizacao(); },
                                                          estado.displayStatus(), fecharSincronizacao_, lateral);
    l->addSpacing(3);
    l->addWidget(cardSincronizacao_);
    l->addWidget(new GridModulos(m, lateral));
    if (admin) {
        l->addWidget(new AvisoConfigNFCePendente(m, lateral));
        l->addWidget(new DashboardAlertas(m, lateral));
    }
    colunaLayout_->addWidget(lateral);
    colunaLayout_->addSpacing(35);
    colunaLayout_->addStretch();
    // The callback reads the card through the member when it runs, so it acts on the card of the
    // current column.
    for (QUntypedBindable b : {QUntypedBindable(&m.controller().showCloudDesabilitado),
                               QUntypedBindable(m.app().baseCentralizada.bindableDisplayStatus())})
        notifiers_.push_back(b.addNotifier([this] { atualizarCardSincronizacao(); }));
    // Comes last because the new card has had neither its visibility nor its close button set, and
    // both are settled through this call.
    atualizarAppBar();
    // Rebuilt for another operator on a page on screen: laid out at once too.
    if (isVisible()) disporJa(this);
}

void DashboardPage::atualizarCardSincronizacao() {
    // The app bar's notifiers are in place before the first column is built, and a change in
    // between would arrive here with no card.
    if (!cardSincronizacao_) return;
    DashboardManager &m = manager();
    const EnumStatusCloud status = m.app().baseCentralizada.displayStatusCloud();
    const bool desabilitado = m.controller().showCloudDesabilitado.value();
    // Two separate reasons to show the card. The close button goes with the first alone: a card
    // shown just for an error cannot be closed and leaves when the status changes.
    const bool visivel = desabilitado || status == EnumStatusCloud::erro;
    // Coming or going, it moves the tiles beneath it by its height.
    if (visivel == cardSincronizacao_->isHidden()) teclas_adiantadas::mudouSozinha(cardSincronizacao_->parentWidget());
    // Has to follow the test above, which finds a change by comparing the wanted state with
    // isHidden(). That flag is the widget's own, so it serves before the page is on screen too.
    cardSincronizacao_->setVisible(visivel);
    cardSincronizacao_->setStatus(status, m.app().baseCentralizada.displayStatus());
    fecharSincronizacao_->setVisible(desabilitado);
    fecharSincronizacao_->setIcon(app_icons::icon(AppIcon::close, corStatusCloud(status), 18));
}

void DashboardPage::showEvent(QShowEvent *e) {
    // Starts a page that was put under a manager without a call to iniciar(). With no manager
    // above, it stays unstarted, since iniciar() would throw out of the event handler.
    if (!iniciado_ && DashboardManager::maybeOf(this)) iniciar();
    QWidget::showEvent(e);
    // Built before the page had its size and its widgets were shown: laid out
    // at once, before the frame that shows it. Painted as the layouts came,
    // the tiles stood a row higher for the first frames, where the cloud's
    // status card then came.
    if (iniciado_) disporJa(this);
}

void DashboardPage::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    // Resizing can swap the update text for the icon or back. Before iniciar() there are no bar
    // widgets to update.
    if (iniciado_) atualizarAppBar();
}

bool DashboardPage::eventFilter(QObject *o, QEvent *e) { return QWidget::eventFilter(o, e); }

// Shared by the app bar icon and the card. A disabled sync leads to its settings screen, open to
// admins alone; any other status opens the status dialog for every operator.
void DashboardPage::onPressedSincronizacao() {
    DashboardManager &m = manager();
    // The stored status decides, not the displayed one.
    if (m.app().baseCentralizada.status.value() == EnumStatusCloud::desabilitado) {
        if (!isAdmin()) {
            DashboardDialogos::atual().erro(
                this, QStringLiteral("Apenas usuários administradores podem acessar o menu de sincronização."));
            return;
        }
        try {
            // Goes through the manager, so closing the settings reloads the dashboard. An unknown
            // route throws right here and ends in the dialog below.
            m.toRoute(route().module(QStringLiteral("configuracoes")).module(QStringLiteral("base_centralizada")).to());
        } catch (...) {
            DashboardDialogos::atual().erro(this, dashboardMensagemErro(std::current_exception()));
        }
        return;
    }
    DashboardDialogos::atual().statusSincronizacao(this);
}

// ---- start-up checks ----------------------------------------------------------------

bool DashboardPage::estaAbaixoDaVersaoMinima() {
    DashboardManager &m = manager();
    auto appConfig = m.app().config.appConfig();
    const bool has = m.controller().hasToUpdate.value();
    // The answer is hasToUpdate alone. Storing the minimum version in the configuration is a side
    // effect, skipped when there is no configuration, and does not change what is returned.
    if (has && appConfig) {
        appConfig->versaoMinima = m.controller().autoUpdate().minimumVersionNeeded();
        m.app().updateConfig(*appConfig);
    }
    return has;
}

// Called at the end of a load without failures. It catches its own errors so that they reach the
// user as a dialog and do not run back into the callback that ended the load.
void DashboardPage::verificaVersaoMinima() {
    try {
        if (estaAbaixoDaVersaoMinima())
            DashboardDialogos::atual().versaoMinima(this, [self = QPointer<DashboardPage>(this)] {
                // The dialog keeps this callback and may call it after the page is gone.
                if (self) self->redirecionaParaStore();
            });
    } catch (...) {
        DashboardDialogos::atual().erro(this, dashboardMensagemErro(std::current_exception()));
    }
}

// Opens no store page: it goes straight to the download, without the question that update() asks
// first.
void DashboardPage::redirecionaParaStore() { getUpdate(); }

// Hides QWidget::update(): calling update() without arguments on a DashboardPage looks for a new
// version and does not ask for a repaint.
void DashboardPage::update() {
    // Fetched before async::run so that the work function needs neither the page nor its manager.
    AutoUpdatePlugin *plugin = &manager().controller().autoUpdate();
    async::run(
        this, [plugin] { return plugin->latestVersionAvailable(); },
        [this](QString versao) {
            // True means the user accepted the version offered; a refusal ends here with nothing
            // downloaded.
            if (DashboardDialogos::atual().atualizacaoDisponivel(this, versao)) getUpdate();
        },
        async::Options().onError([this](std::exception_ptr e) {
            DashboardDialogos::atual().erro(this, dashboardMensagemErro(e));
        }));
}

// Shows a progress dialog and runs the update behind it. Reports travel from the plugin through
// the stream to the dialog, and both the success and the error path end in fechar().
void DashboardPage::getUpdate() {
    AutoUpdatePlugin *plugin = &manager().controller().autoUpdate();
    auto *stream = new UpdateProgressStream(this);
    auto *dialog = new AppUpdatingDialog(stream, DefaultDialog::hostFor(this));
    dialog->setObjectName(QStringLiteral("AppUpdatingDialog"));
    dialog->open();
    // The stream belongs to the page and the dialog to its host, so either may be destroyed while
    // the download runs. The callbacks hold guarded pointers and test them on use.
    QPointer<AppUpdatingDialog> d(dialog);
    QPointer<UpdateProgressStream> s(stream);
    // The order matters: the stream is closed, then the dialog that listens to it is finished and
    // discarded, and the stream itself goes last. Each pointer is tested again because an earlier
    // step may have destroyed its object.
    auto fechar = [d, s] {
        if (s) s->close();
        if (d) {
            d->finish();
            modular::Modular::discard(d);
        }
        if (s) modular::Modular::discard(s);
    };
    async::run(
        this,
        [plugin, s, ctx = QPointer<DashboardPage>(this)] {
            // Reports are posted to the UI before they touch the stream. One that arrives when the
            // stream is already destroyed finds a null pointer and is dropped.
            return plugin->update([s, ctx](const UpdateProgress &p) {
                async::postToUi(ctx.data(), [s, p] {
                    if (s) s->add(p.progress, p.downloaded, p.size);
                });
            });
        },
        [fechar](QString) { fechar(); },
        async::Options().onError([this, fechar](std::exception_ptr e) {
            // Takes the progress dialog away first, so the error is not shown on top of it.
            fechar();
            QString texto = dashboardMensagemErro(e);
            try {
                // Rethrown just to learn its type, which an exception_ptr does not tell. A
                // ConnectionException gets the fixed download message; anything else keeps the
                // text worked out above, and the empty handler stops it from going further.
                std::rethrow_exception(e);
            } catch (const ConnectionException &) {
                texto = QStringLiteral("Erro ao realizar o download da atualização, tente novamente.");
            } catch (...) {
            }
            DashboardDialogos::atual().erro(this, texto);
        }));
}

void DashboardPage::verificarContingencia() {
    // Zero or one day passes in silence; from two on the dialog shows, so 2 gives "em contingência
    // offline a 2 dias". Errors are left to the ErrorZone around the check.
    const int dias = manager().app().verificarContingencia();
    if (dias > 1)
        DashboardDialogos::atual().contingencia(
            this, manager().controller(), QStringLiteral("A emissão da NFC-e está em contingência offline a %1 dias.").arg(dias));
}

void DashboardPage::verificarReleaseNotes() {
    try {
        AppController &app = manager().app();
        auto appConfig = app.config.appConfig();
        const auto &nota = app.novidadesVersao();
        if (!nota) return;
        // Keeps the notes to one showing per version: with "3.1" stored and a note for "3.2" they
        // are shown and "3.2" is stored, so the next start stops here. Without a configuration
        // nothing is remembered and they show at each start.
        if (appConfig && appConfig->ultimoHistoricoVersoesExibido == nota->versao) return;
        DashboardDialogos::atual().releaseNotes(this, *nota);
        // Recorded after the dialog: if showing it throws, the version is not stored and the notes
        // come again at the next start.
        if (appConfig) {
            appConfig->ultimoHistoricoVersoesExibido = nota->versao;
            app.updateConfig(*appConfig);
        }
    } catch (...) {
        DashboardDialogos::atual().erro(this, dashboardMensagemErro(std::current_exception()));
    }
}

void DashboardPage::verificarValidadeCertificado() {
    try {
        // The check answers by throwing. A normal return shows nothing, and any exception,
        // whatever its cause, goes to the expired certificate dialog with its own message.
        manager().app().verificaValidadeCertificado();
    } catch (...) {
        DashboardDialogos::atual().certificadoVencido(this, dashboardMensagemErro(std::current_exception()));
    }
}

void DashboardPage::verificarNovoCertificado() {
    // Without the service there is nothing to ask, and the check ends without a notice.
    if (!certificadoApi_) return;
    AppController &app = manager().app();
    std::optional<DadosEmpresaDto> dados;
    std::optional<NfeConfigDto> nfe;
    try {
        // Read before the asynchronous part, which then works on its own copies and does not reach
        // into the app. Either may be empty and is passed on that way; a failure to read is shown
        // and ends the check.
        dados = app.config.dadosEmpresa();
        nfe = app.config.nfeConfig();
    } catch (...) {
        DashboardDialogos::atual().erro(this, dashboardMensagemErro(std::current_exception()));
        return;
    }
    // A shared copy, so the service stays alive for the whole request even if the page is
    // destroyed meanwhile.
    auto api = certificadoApi_;
    async::run(
        this, [api, dados, nfe] { return DashboardController::temNovoCertificadoDigitalDisponivel(dados, nfe, *api); },
        [this](bool novo) {
            // The answer comes whenever the service gives it: no input's.
            const teclas_adiantadas::SemPedido semPedido;
            // The controller goes along for the dialog to work with. When there is no new
            // certificate, nothing is shown.
            if (novo) DashboardDialogos::atual().certificadoDisponivel(this, certificado_);
        },
        async::Options().onError([this](std::exception_ptr e) {
            // Asked at every start, not by the user: an account service this
            // installation does not set is only noted in the log.
            if (urls::naoConfiguradoRegistrado(e)) return;
            const teclas_adiantadas::SemPedido semPedido;
            DashboardDialogos::atual().erro(this, dashboardMensagemErro(e));
        }));
}
