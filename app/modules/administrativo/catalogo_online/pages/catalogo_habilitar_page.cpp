/*
 * Draws the settings page for either the online catalogue or the digital menu, as the controller's
 * flag decides. Changes to the controller's store or products schedule one rebuild of the whole
 * list, while the loading flag swaps between the spinner and the content. The first show starts
 * the load. The enable switch never moves on its own: a click is turned into a request, checked,
 * saved and applied, and the rebuild that follows shows the stored state.
 */
#include "app/modules/administrativo/catalogo_online/pages/catalogo_habilitar_page.h"

#include "app/modules/administrativo/base_centralizada/components/linha_switch.h"
#include "app/modules/administrativo/catalogo_online/components/habilitar_base_dialog.h"
#include "app/modules/administrativo/catalogo_online/components/subdominio_widget.h"
#include "app/modules/administrativo/catalogo_online/pages/catalogo_sub_page.h"
#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/layout_pieces.h"
#include "app/shared/components/widgets/load_widget.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/values/styles/app_theme.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

CatalogoEntradaWidget::CatalogoEntradaWidget(const QString &titulo, std::optional<QString> subtitulo,
                                             std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), onTap_(std::move(onTap)) {
    // The title doubles as the object name, which is how entrada finds the row; titles must
    // therefore stay distinct within a page.
    setObjectName(titulo);
    setCursor(Qt::PointingHandCursor);
    auto *linha = new QHBoxLayout(this);
    linha->setContentsMargins(16, 10, 8, 10);
    auto *textos = new QVBoxLayout;
    textos->setSpacing(2);
    textos->addWidget(new QLabel(titulo));
    subtitulo_ = new QLabel(subtitulo.value_or(QString()));
    subtitulo_->setObjectName(QStringLiteral("subtitulo"));
    subtitulo_->setStyleSheet(QStringLiteral("color: palette(mid);"));
    // No subtitle hides the label, so it takes up no space in the row.
    subtitulo_->setVisible(subtitulo.has_value());
    textos->addWidget(subtitulo_);
    linha->addLayout(textos, 1);
    auto *seta = new QLabel;
    seta->setPixmap(app_icons::pixmap(AppIcon::chevronRight, 22, AppTheme::fontColor()));
    linha->addWidget(seta);
}

void CatalogoEntradaWidget::mouseReleaseEvent(QMouseEvent *e) {
    // The widget that took the press also receives the release, even outside its bounds, so the
    // rect test lets the user cancel by dragging away.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onTap_) onTap_();
}

QString CatalogoHabilitarPage::textoProdutos(int n) {
    if (n == 0) return QStringLiteral("Nenhum produto selecionado.");
    if (n == 1) return QStringLiteral("1 produto selecionado.");
    return QString::number(n) + QStringLiteral(" produtos selecionados.");
}

CatalogoHabilitarPage::CatalogoHabilitarPage(std::shared_ptr<CatalogoHabilitarController> controller, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)),
      recurso_(controller_->isCatalogoOnline() ? QStringLiteral("Catálogo Online") : QStringLiteral("Menu Digital")) {
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(new AppBarWidget(recurso_));
    auto *host = new QWidget;
    corpo_ = new QStackedLayout(host);
    loading_ = new LoadWidget(true);
    // Index 0 is the loading view and index 1, added below, the scrolling list; the calls to
    // setCurrentIndex depend on this order.
    corpo_->addWidget(loading_);
    auto *conteudo = new QWidget;
    lista_ = new QVBoxLayout(conteudo);
    lista_->setContentsMargins(0, 8, 0, 8);
    lista_->setSpacing(0);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(conteudo);
    corpo_->addWidget(scroll);
    col->addWidget(host, 1);

    // Both stores change together when the settings load: drawn once.
    auto redesenhar = [this] {
        // A load sets the store and then the products: the first change schedules a rebuild and
        // the second finds the flag set and returns.
        if (montagemAgendada_) return;
        montagemAgendada_ = true;
        QTimer::singleShot(0, this, [this] {
            // Cleared before the rebuild, so a change made during it can schedule another one.
            montagemAgendada_ = false;
            montar();
        });
    };
    // A notifier unsubscribes when it is destroyed, so all three are kept for the life of the
    // page.
    notifiers_.push_back(controller_->configuracaoCatalogo.addNotifier(redesenhar));
    notifiers_.push_back(controller_->produtos.addNotifier(redesenhar));
    notifiers_.push_back(controller_->loading.addNotifier([this] {
        corpo_->setCurrentIndex(controller_->loading.value() ? 0 : 1);
        loading_->setLoading(controller_->loading.value());
    }));
    // Draws the controller's present values at once, because the notifiers report only later
    // changes.
    montar();
}

void CatalogoHabilitarPage::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    // Only the first show loads; hiding the page and showing it again keeps the current data.
    if (carregado_) return;
    carregado_ = true;
    // Deferred to the event loop so that the show event finishes before the load starts. With the
    // page as context, the call is dropped if the page is destroyed first.
    QTimer::singleShot(0, this, [this] { controller_->load(); });
}

// Gives null when there is no such row, for instance "Formas de pagamento" on the digital-menu
// page.
CatalogoEntradaWidget *CatalogoHabilitarPage::entrada(const QString &titulo) const {
    return findChild<CatalogoEntradaWidget *>(titulo);
}

// Rebuilds every row from the controller's current values instead of updating widgets. Pointers to
// rows are therefore good only until the next rebuild.
void CatalogoHabilitarPage::montar() {
    corpo_->setCurrentIndex(controller_->loading.value() ? 0 : 1);
    limparLista(lista_);
    // Reset because the widget belonged to the list just cleared, and a new one is made only when
    // there is a subdomain.
    subdominio_ = nullptr;
    const ConfiguracaoCatalogoStorePtr store = controller_->configuracaoCatalogo.value();
    const bool catalogo = controller_->isCatalogoOnline();

    auto *linha = new QWidget;
    auto *l = new QVBoxLayout(linha);
    l->setContentsMargins(16, 8, 16, 8);
    l->addWidget(linhaSwitch(QStringLiteral("Habilitar"),
                             QStringLiteral("Você terá uma página na internet com os seus produtos e com a cara da sua loja."),
                             QStringLiteral("Habilitar"), habilitar_));
    habilitar_->setChecked(catalogo ? store->catalogoHabilitado() : store->menuDigitalHabilitado());
    // clicked comes from user action and not from setChecked, so putting the box back below does
    // not trigger this handler again.
    connect(habilitar_, &QCheckBox::clicked, this, [this](bool pedido) {
        const auto s = controller_->configuracaoCatalogo.value();
        // The box has already toggled by now. It returns to the stored state, so a cancelled or
        // failed request needs no undoing.
        habilitar_->setChecked(controller_->isCatalogoOnline() ? s->catalogoHabilitado() : s->menuDigitalHabilitado());
        // Runs after the click handler has returned, because the request may open dialogs and lead
        // to a rebuild that replaces this very checkbox. The requested value is captured, as the
        // box no longer shows it.
        QTimer::singleShot(0, this, [this, pedido] { habilitarChanged(pedido); });
    });
    lista_->addWidget(linha);

    // A missing subdomain and an empty one are treated alike: no address box, and no subtitle
    // under the identification row.
    const QString sub_ = store->subdominio.value().value_or(QString());
    if (!sub_.isEmpty()) {
        auto *caixa = new QWidget;
        auto *cl = new QVBoxLayout(caixa);
        cl->setContentsMargins(16, 4, 16, 8);
        subdominio_ = new SubdominioWidget(sub_, catalogo);
        cl->addWidget(subdominio_);
        lista_->addWidget(caixa);
    }
    auto adicionar = [this](const QString &t, std::optional<QString> s, std::function<void()> tap) {
        lista_->addWidget(divisoriaCatalogo());
        lista_->addWidget(new CatalogoEntradaWidget(t, std::move(s), std::move(tap)));
    };
    // A plain pointer is enough for the row callbacks, since the page shares ownership of the
    // controller and the rows live inside the page.
    auto *c = controller_.get();
    adicionar(QStringLiteral("Identificação"), sub_.isEmpty() ? std::nullopt : std::optional<QString>(sub_), [c] { c->identificacao(); });
    adicionar(QStringLiteral("Produtos"), textoProdutos(int(controller_->produtos.value().size())),
              [this] { controller_->selecionarProdutos(); });
    // Opening hours, payment and delivery rows appear for the catalogue only.
    if (catalogo) {
        adicionar(QStringLiteral("Horário de atendimento"), store->horarioAtendimentoDisplay(), [c] { c->selecionarHorarioAtendimento(); });
        adicionar(QStringLiteral("Formas de pagamento"), std::nullopt, [c] { c->formasPagamento(); });
        adicionar(QStringLiteral("Opções de entrega"), std::nullopt, [c] { c->opcoesEntrega(); });
    }
    adicionar(QStringLiteral("Opções de pedido"), std::nullopt, [c] { c->opcoesPedido(); });
    // The stretch takes the spare height, keeping the rows together at the top.
    lista_->addStretch();
}

// Handles a request to switch the feature on or off, in the order cloud base, subdomain,
// closed-shop confirmation, save. Stopping at any step leaves the controller's store, and so the
// switch, as it was.
void CatalogoHabilitarPage::habilitarChanged(bool value) {
    const bool catalogo = controller_->isCatalogoOnline();
    if (!controller_->baseCentralizadaAtivada()) {
        // The dialog answers through a callback, which may come after the page is gone, so the
        // page is held weakly. Activating the base only reloads the settings; the user has to
        // click the switch again.
        QPointer<CatalogoHabilitarPage> self(this);
        HabilitarBaseDialog::show(this, recurso_, [self](bool ativada) {
            if (self && ativada) self->controller_->load();
        });
        return;
    }
    try {
        const ConfiguracaoCatalogoStorePtr store = controller_->configuracaoCatalogo.value();
        // Required only for switching on, so a feature without a subdomain can still be switched
        // off.
        if (value && store->subdominio.value().value_or(QString()).isEmpty())
            throw AppException(QStringLiteral("Preencha um subdomínio no menu \"Identificação\"."));
        // The new value goes into a DTO copy and not into the displayed store, so a failed save
        // leaves nothing to roll back.
        ConfiguracaoCatalogoDto record = store->toDto();
        (catalogo ? record.catalogoHabilitado : record.menuDigitalHabilitado) = value;
        // The platform test comes first, so the digital menu never asks. The service judges the
        // record with the requested value already in it, and declining ends here with nothing
        // saved.
        if (catalogo && controller_->exibirMensagemLojaFechadaCatalogoOnline(record) && !ConfirmLojaFechadaDialog::show(this))
            return;
        auto *c = controller_.get();
        // The record is captured by value, so the task works on its own copy.
        const ConfiguracaoCatalogoDto salvo = LoadingDialog::inProgress<ConfiguracaoCatalogoDto>(
            this, value ? QStringLiteral("Habilitando...") : QStringLiteral("Desabilitando..."),
            [c, record](LoadingDialogController &) { return c->save(record); });
        // Applied only after the save has returned, and from the stored record rather than the one
        // sent. Replacing the store schedules the rebuild that finally moves the switch.
        controller_->aplicar(salvo);
    } catch (const std::exception &e) {
        // Shows the missing-subdomain message as well as failures from saving or from converting
        // the stored record.
        ErrorDialog::show(this, exceptionText(e));
    }
}
