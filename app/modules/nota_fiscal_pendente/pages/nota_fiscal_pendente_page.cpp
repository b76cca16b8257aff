/*
 * Builds the pending-notes page: a filter panel, a list with one item per note, a selection bar
 * and a loading overlay. The filter controls write to the controller; applying them calls
 * carregarNotasFiscais(), and the controller's observables bring the result back, with
 * redesenharLista() rebuilding the rows and redesenharEstado() setting what is visible. The panel
 * is rebuilt when the page turns between portrait and landscape. The first show either opens the
 * filters or, when the route asks for it, loads at once and then selects the notes.
 */
#include "app/modules/nota_fiscal_pendente/pages/nota_fiscal_pendente_page.h"

#include "app/shared/components/layout/painel_lateral.h"
#include "app/shared/components/widgets/layout_pieces.h"
#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/filtros/filtro_periodo_widget.h"
#include "app/shared/components/filtros/filtros_widget.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/load_widget.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "app/shared/exceptions/app_exception.h"
#include "platform/modular/modular.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kLarguraFiltros = 340;

QLabel *titulo(const QString &texto) {
    auto *l = new QLabel(texto);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QFrame *divisor() {
    auto *d = new QFrame;
    d->setFrameShape(QFrame::HLine);
    d->setStyleSheet(QStringLiteral("color: #e0e0e0;"));
    return d;
}

// The dimmed area beside the drawer: a tap closes it.
class FundoDrawer : public QWidget {
public:
    explicit FundoDrawer(QWidget *parent) : QWidget(parent) {
        setObjectName(QStringLiteral("Fundo Filtros"));
    }

protected:
    // Painted, not styled: a style sheet would reach the panel's controls too.
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), QColor(0, 0, 0, 90)); }
    void mouseReleaseEvent(QMouseEvent *e) override {
        // A release that the panel's own widgets ignore travels up to this parent, so the position
        // is checked: only a tap where no child lies closes the drawer.
        if (!childAt(e->pos())) hide();
    }
};
}  // namespace

NotaFiscalPendentePage::Argumentos NotaFiscalPendentePage::Argumentos::fromRoute(const QVariant &data) {
    Argumentos a;
    if (data.typeId() != QMetaType::QVariantMap) return a;
    const QVariantMap m = data.toMap();
    const QVariant serie = m.value(QStringLiteral("serie"));
    // A missing or null series stays unset, which differs from series 0: only a set value is put
    // in the filter later.
    if (serie.isValid() && !serie.isNull()) a.serie = serie.toInt();
    a.abrirFiltrado = m.value(QStringLiteral("abrirFiltrado")).toBool();
    return a;
}

NotaFiscalPendentePage::NotaFiscalPendentePage(std::shared_ptr<NotaFiscalPendenteController> controller, Argumentos argumentos,
                                               NotaFiscalPendenteItem::AbrirVerificacaoNcm abrirVerificacaoNcm, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)), argumentos_(argumentos), abrirNcm_(std::move(abrirVerificacaoNcm)) {
    setObjectName(QStringLiteral("Notas pendentes"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    filtroButton_ = new QToolButton;
    filtroButton_->setObjectName(QStringLiteral("Btn Filtros"));
    app_icons::setButtonIcon(filtroButton_, AppIcon::filterList);
    filtroButton_->setToolTip(QStringLiteral("Filtros"));
    filtroButton_->setAutoRaise(true);
    connect(filtroButton_, &QToolButton::clicked, this, [this] { abrirFiltros(); });
    root->addWidget(new AppBarWidget(QStringLiteral("Notas pendentes"), {filtroButton_}));

    corpo_ = new QHBoxLayout;
    corpo_->setContentsMargins(0, 0, 0, 0);
    corpo_->setSpacing(0);
    lista_ = new QWidget;
    auto *col = new QVBoxLayout(lista_);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    selecionarTodas_ = new QCheckBox(QStringLiteral("Selecionar todas"));
    selecionarTodas_->setObjectName(QStringLiteral("Selecionar todas"));
    selecionarTodas_->setTristate(true);
    selecionarTodas_->setContentsMargins(12, 8, 12, 8);
    // clicked comes from user action, not from setCheckState(). redesenharEstado() sets the state
    // from code, and a signal that also fired then would change the selection again.
    connect(selecionarTodas_, &QCheckBox::clicked, this, [this] { controller_->selecionarDesselecionarTodos(); });
    auto *topo = new QHBoxLayout;
    topo->setContentsMargins(12, 8, 12, 8);
    topo->addWidget(selecionarTodas_);
    col->addLayout(topo);
    scroll_ = new QScrollArea;
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    auto *host = new QWidget;
    linhas_ = new QVBoxLayout(host);
    linhas_->setContentsMargins(0, 0, 0, 0);
    linhas_->setSpacing(0);
    scroll_->setWidget(host);
    col->addWidget(scroll_, 1);
    vazio_ = new NenhumRegistroWidget(QStringLiteral("Nenhum registro encontrado."));
    semFiltro_ = NenhumRegistroWidget::semFiltragem();
    col->addWidget(vazio_, 1);
    col->addWidget(semFiltro_, 1);
    barra_ = new NotasFiscaisSelecionadasOpcoesWidget(controller_.get());
    col->addWidget(barra_);
    corpo_->addWidget(lista_, 1);
    root->addLayout(corpo_, 1);

    // Made before montarFiltros(), which may put the panel inside it and which, through
    // posicionar(), also needs carregando_.
    fundoDrawer_ = new FundoDrawer(this);
    fundoDrawer_->hide();
    painel_lateral::fecharAoVoltar(fundoDrawer_, [this] { fundoDrawer_->hide(); }, [this] { return drawerAberto(); });
    carregando_ = new LoadWidget(false, QString(), false, this);
    carregando_->hide();

    auto &c = *controller_;
    reacoes_.push_back(observable::react(c.notasFiscaisOfflines, [this](auto &&) { redesenharLista(); }));
    // These flags affect visibility, the check state and the selection bar, so they refresh the
    // state and leave the rows alone.
    for (auto *p : {&c.isLoading, &c.nenhumRegistroEncontrado, &c.notaFiscalFiltrada, &c.temItensSelecionados,
                    &c.todosItensSelecionados, &c.temItensArquivadosSelecionados})
        reacoes_.push_back(observable::react(*p, [this](bool) { redesenharEstado(); }));
    reacoes_.push_back(observable::react(c.loadingMessage, [this](const QString &) { redesenharEstado(); }));
    montarFiltros();
    redesenharLista();
}

void NotaFiscalPendentePage::montarFiltros() {
    const bool landscape = isLandscape();
    if (filtros_) {
        // Resizes that keep the orientation stop here, so the controls keep their focus and input
        // while a window is being dragged.
        if (landscapeMontado_ == landscape) return;
        // The filter values survive the rebuild because they live in the controller: the new
        // controls are given its filter objects, and the radio buttons take their state from
        // c.filtro.
        modular::Modular::discard(filtros_);
        filtros_ = nullptr;
    }
    landscapeMontado_ = landscape;
    auto &c = *controller_;
    QList<QWidget *> controles;
    controles << new FiltroPeriodoWidget(&c.filtroPeriodo);
    controles << titulo(QStringLiteral("Nota fiscal"));
    controles << new FiltroNumericoWidget(&c.filtroSerie, QStringLiteral("Série"), 0, 999);
    controles << titulo(QString::fromUtf8("Opções"));
    auto *grupo = new QButtonGroup(this);
    opcoes_.clear();
    // opcao() uses the enum value as an index into opcoes_, so this order must match the values of
    // FiltroExibicaoNotas.
    for (FiltroExibicaoNotas f : {FiltroExibicaoNotas::Todas, FiltroExibicaoNotas::SomenteArquivadas, FiltroExibicaoNotas::SomenteNaoArquivadas}) {
        auto *r = new QRadioButton(filtroExibicaoNotasLabel(f));
        r->setObjectName(filtroExibicaoNotasLabel(f));
        // Set before the signal is connected, so building the panel does not call setFiltro().
        r->setChecked(c.filtro.value() == f);
        grupo->addButton(r);
        connect(r, &QRadioButton::toggled, this, [this, f](bool on) {
            // A change toggles two buttons, the one left and the one chosen; only the latter
            // reports.
            if (on) controller_->setFiltro(f);
        });
        opcoes_ << r;
        controles << r;
    }
    // Without a close button of its own: that one would leave the page.
    filtros_ = new FiltrosWidget(controles, [this] { aplicarFiltro(); }, FiltrosOrientation::landscape);
    filtros_->setFixedWidth(kLarguraFiltros);
    // In portrait the panel lies on the dimmed area, which would show through without a filled
    // background.
    filtros_->setAutoFillBackground(true);
    filtros_->setBackgroundRole(QPalette::Window);
    if (landscape) {
        corpo_->addWidget(filtros_);
        filtros_->show();
        fundoDrawer_->hide();
    } else {
        // As a child of the backdrop the panel appears and vanishes with it. setParent() hides a
        // widget, so show() has to follow; the panel is seen once the backdrop itself is shown.
        filtros_->setParent(fundoDrawer_);
        filtros_->show();
    }
    filtroButton_->setVisible(!landscape);
    posicionar();
}

void NotaFiscalPendentePage::aplicarFiltro() {
    if (!isLandscape()) fundoDrawer_->hide();
    // The load may answer after the page is closed; self is then null. Only failure is handled
    // here, since the rows arrive through the reaction to notasFiscaisOfflines.
    QPointer<NotaFiscalPendentePage> self(this);
    controller_->carregarNotasFiscais([self](std::exception_ptr e) {
        if (!self || !e) return;
        try {
            std::rethrow_exception(e);
        } catch (const std::exception &x) {
            ErrorDialog::show(self, exceptionText(x));
        }
    });
}

bool NotaFiscalPendentePage::drawerAberto() const { return !isLandscape() && fundoDrawer_->isVisible(); }

void NotaFiscalPendentePage::abrirFiltros() {
    if (isLandscape()) return;
    posicionar();
    fundoDrawer_->show();
    fundoDrawer_->raise();
    // Raised last, so that a running load still covers the drawer.
    carregando_->raise();
}

QRadioButton *NotaFiscalPendentePage::opcao(FiltroExibicaoNotas filtro) const { return opcoes_.value(int(filtro)); }

QList<NotaFiscalPendenteItem *> NotaFiscalPendentePage::itens() const {
    return scroll_->widget()->findChildren<NotaFiscalPendenteItem *>(QString(), Qt::FindDirectChildrenOnly);
}

void NotaFiscalPendentePage::redesenharLista() {
    // Reactions to the old notes go first, so none of them fires while the rows are being
    // replaced.
    reacoesLinhas_.clear();
    limparLista(linhas_);
    bool primeiro = true;
    for (const auto &store : controller_->notasFiscaisOfflines.value()) {
        if (!primeiro) linhas_->addWidget(divisor());
        primeiro = false;
        linhas_->addWidget(new NotaFiscalPendenteItem(store, controller_.get(), abrirNcm_));
        // The selection bar follows each row's selection and archive flag.
        reacoesLinhas_.push_back(observable::react(store->selecionado, [this](bool) { barra_->atualizar(); }));
        reacoesLinhas_.push_back(observable::react(store->notaFiscalDto, [this](auto &&) { barra_->atualizar(); }));
    }
    linhas_->addStretch();
    redesenharEstado();
}

void NotaFiscalPendentePage::redesenharEstado() {
    const auto &c = *controller_;
    // While a load runs nothing counts as empty, so the list stays in place under the overlay.
    // Afterwards notaFiscalFiltrada decides which of the two empty messages shows.
    const bool vazio = !c.isLoading.value() && c.nenhumRegistroEncontrado.value();
    scroll_->setVisible(!vazio);
    selecionarTodas_->setVisible(!vazio);
    vazio_->setVisible(vazio && c.notaFiscalFiltrada.value());
    semFiltro_->setVisible(vazio && !c.notaFiscalFiltrada.value());
    barra_->setVisible(!vazio && c.temItensSelecionados.value());
    barra_->atualizar();
    // Checked when all are selected, partial for some, such as 2 of 5. The second condition keeps
    // an empty result from showing as fully selected.
    selecionarTodas_->setCheckState(c.todosItensSelecionados.value() && !c.nenhumRegistroEncontrado.value() ? Qt::Checked
                                    : c.temItensSelecionados.value()                                      ? Qt::PartiallyChecked
                                                                                                          : Qt::Unchecked);
    const bool ocupado = c.isLoading.value();
    if (ocupado) {
        // The message is given to the constructor, so each refresh while busy replaces the
        // overlay; a pointer taken earlier from carregando() no longer refers to the current one.
        modular::Modular::discard(carregando_);
        carregando_ = new LoadWidget(true, c.loadingMessage.value(), false, this);
        carregando_->setGeometry(rect());
        carregando_->show();
        carregando_->raise();
    } else {
        carregando_->setLoading(false);
        carregando_->hide();
    }
}

void NotaFiscalPendentePage::posicionar() {
    carregando_->setGeometry(rect());
    if (!isLandscape() && filtros_) {
        fundoDrawer_->setGeometry(rect());
        // Docks the panel at the right edge: on a page 400 wide and 800 high it starts at x = 400
        // - 340 = 60, which leaves a strip of 60 to tap for closing.
        filtros_->setGeometry(width() - std::min(kLarguraFiltros, width()), 0, std::min(kLarguraFiltros, width()), height());
    }
}

void NotaFiscalPendentePage::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    // montarFiltros() places the overlays only when it rebuilds, so posicionar() must run again
    // for a resize within the same orientation.
    montarFiltros();
    posicionar();
}

void NotaFiscalPendentePage::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    posicionar();
    // Qt sends a show event each time the page reappears; the flag keeps a return to it from
    // opening the filters or loading again.
    if (iniciado_) return;
    iniciado_ = true;
    if (!argumentos_.abrirFiltrado) {
        // Queued to run after this show event has been handled; abrirFiltros() then judges the
        // orientation by the size at that moment and does nothing in landscape.
        QMetaObject::invokeMethod(this, [this] { abrirFiltros(); }, Qt::QueuedConnection);
        return;
    }
    // The series has to be in the filter before the load starts.
    if (argumentos_.serie) controller_->filtroSerie.setValor(*argumentos_.serie);
    QPointer<NotaFiscalPendentePage> self(this);
    controller_->carregarNotasFiscais([self](std::exception_ptr e) {
        if (!self) return;
        if (e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception &x) {
                ErrorDialog::show(self, exceptionText(x));
            }
            return;
        }
        // Only after a load without error, as the selection works on the notes it brought.
        self->controller_->selecionarDesselecionarTodos();
    });
}
