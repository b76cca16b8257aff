/*
 * Shows the search for unused invoice numbers: a filter panel with model and series, and a list
 * from which one number is picked. The widgets' callbacks write to the controller, and reactions
 * to its properties call redesenhar, which rebuilds the display from that state. The panel sits
 * beside the list in landscape and becomes a drawer over a dark backdrop in portrait; dispor moves
 * the one panel between the two. Picking a number, or a search that finds no issued notes with the
 * drawer closed, leaves the page through sair.
 */
#include "app/modules/nota_fiscal_inutilizacao/pages/nao_utilizadas/nota_fiscal_inutilizacao_numeracoes_nao_utilizadas_page.h"

#include "app/shared/components/layout/painel_lateral.h"
#include "app/modules/nota_fiscal_inutilizacao/exceptions/nenhuma_nota_emitida_exception.h"
#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/filtros/filtros_widget.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/button_widget.h"
#include "app/shared/components/widgets/drop_down_button_widget.h"
#include "app/shared/components/widgets/load_widget.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "platform/modular/modular.h"
#include "platform/observable/observable.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kLarguraFiltros = 340;

// The half-transparent backdrop that holds the filter panel in portrait. Hiding it hides the panel
// with it, as the panel is then its child.
class Fundo : public QWidget {
public:
    explicit Fundo(QWidget *parent) : QWidget(parent) {
    }

protected:
    // Painted, not styled: a style sheet would reach the panel's controls too.
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), QColor(0, 0, 0, 90)); }
    // A release over the panel can travel up to here when a control doesn't accept it, so only a
    // point with no child under it closes the drawer.
    void mouseReleaseEvent(QMouseEvent *e) override {
        if (!childAt(e->pos())) hide();
    }
};
}  // namespace

NotaFiscalInutilizacaoNumeracoesNaoUtilizadasPage::NotaFiscalInutilizacaoNumeracoesNaoUtilizadasPage(
    std::shared_ptr<NotaFiscalInutilizacaoNumeracoesNaoUtilizadasController> controller, Fechar fechar, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)), fechar_(std::move(fechar)) {
    setObjectName(QString::fromUtf8("Numerações não utilizadas"));
    // An empty callback is replaced by one that pops this page with the answer.
    if (!fechar_) fechar_ = [this](const QVariant &resposta) { modular::Modular::popPage(this, resposta); };
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    filtroButton_ = new QToolButton;
    filtroButton_->setObjectName(QStringLiteral("Btn Filtros"));
    app_icons::setButtonIcon(filtroButton_, AppIcon::filterList);
    filtroButton_->setAutoRaise(true);
    connect(filtroButton_, &QToolButton::clicked, this, [this] { abrirFiltros(); });
    root->addWidget(new AppBarWidget(QString::fromUtf8("Numerações não utilizadas"), {filtroButton_}));
    corpo_ = new QHBoxLayout;
    corpo_->setContentsMargins(0, 0, 0, 0);
    auto *col = new QVBoxLayout;
    aviso_ = new QLabel;
    aviso_->setObjectName(QStringLiteral("Aviso limite"));
    aviso_->setWordWrap(true);
    aviso_->setStyleSheet(QStringLiteral("background: #fff8e1; color: #6d4c00; padding: 8px;"));
    col->addWidget(aviso_);
    lista_ = new QListWidget;
    lista_->setObjectName(QStringLiteral("Numeracoes"));
    lista_->setFrameShape(QFrame::NoFrame);

    // The row's text is the bare number written by redesenhar, so it converts straight back. Any
    // decoration added to that text would break this.
    connect(lista_, &QListWidget::itemClicked, this, [this](QListWidgetItem *i) { escolher(i->text().toInt()); });
    col->addWidget(lista_, 1);
    vazio_ = new NenhumRegistroWidget(QStringLiteral("Nenhum registro encontrado."));
    col->addWidget(vazio_, 1);
    corpo_->addLayout(col, 1);
    root->addLayout(corpo_, 1);

    DropDownButtonWidget::Options mo;
    mo.objectName = QStringLiteral("Modelo");
    mo.decoration.label = QStringLiteral("Modelo");
    mo.validator = [](const QVariant &v) -> std::optional<QString> {
        if (!v.isValid() || v.isNull()) return QStringLiteral("Selecione um modelo.");
        return std::nullopt;
    };
    mo.onChanged = [this](const QVariant &v) {
        controller_->setModelo(modeloGetByValue(v.toInt()));
        modelo_->validate();  // a model chosen clears "Selecione um modelo."
        // The series depend on the model, so they are reloaded at once. On failure the controller
        // has already emptied its list, and the page stays open with the error shown.
        try {
            controller_->carregarSeries();
        } catch (const std::exception &e) {
            ErrorDialog::show(this, exceptionText(e));
        }
        // Done after loading, because the fields are hidden while the series load and a hidden
        // widget can't hold the focus.
        series_->setFocus();
    };
    mo.onSaved = [this](const QVariant &v) { controller_->setModelo(modeloGetByValue(v.toInt())); };
    modelo_ = new DropDownButtonWidget({{modeloNumero(EnumModelo::NFe), modeloDescricao(EnumModelo::NFe)},
                                        {modeloNumero(EnumModelo::NFCe), modeloDescricao(EnumModelo::NFCe)}},
                                       QVariant(), mo);
    DropDownButtonWidget::Options so;
    so.objectName = QString::fromUtf8("Séries utilizadas");
    so.decoration.label = QString::fromUtf8("Séries utilizadas");
    so.onChanged = [this](const QVariant &v) {
        // An invalid value means there is no series to choose, so the index is left alone. The
        // same function serves as onSaved.
        if (v.isValid()) controller_->setIndexSerieUtilizada(v.toInt());
    };
    so.onSaved = so.onChanged;
    series_ = new DropDownButtonWidget({}, QVariant(), so);
    considerar_ = new QCheckBox;
    considerar_->setObjectName(QStringLiteral("Considerar primeira"));
    considerarTexto_ = new QLabel;
    considerarTexto_->setWordWrap(true);
    // Matches the controller's initial true. It is set before the connection below, so it doesn't
    // call the setter.
    considerar_->setChecked(true);
    connect(considerar_, &QCheckBox::toggled, this, [this](bool v) { controller_->setConsiderarNotasEmitidas(v); });
    auto *nota = new QLabel(QString::fromUtf8("Se desmarcada, será considerado a partir da nota Nº 1."));
    nota->setStyleSheet(QStringLiteral("color: #757575; font-size: 11px;"));
    nota->setWordWrap(true);
    auto *campos = new QWidget;
    auto *cc = new QVBoxLayout(campos);
    cc->setContentsMargins(0, 0, 0, 0);
    cc->addWidget(modelo_);
    cc->addWidget(series_);
    auto *linhaConsiderar = new QHBoxLayout;
    linhaConsiderar->addWidget(considerar_, 0, Qt::AlignTop);
    linhaConsiderar->addWidget(considerarTexto_, 1);
    cc->addLayout(linhaConsiderar);
    cc->addWidget(nota);
    carregandoSeries_ = new ProgressRing(32);
    filtros_ = new FiltrosWidget({carregandoSeries_, campos}, [this] { filtrar(); }, FiltrosOrientation::landscape);
    filtros_->setFixedWidth(kLarguraFiltros);
    // The panel paints its own window colour; otherwise the dark backdrop would show through it in
    // portrait.
    filtros_->setAutoFillBackground(true);
    filtros_->setBackgroundRole(QPalette::Window);
    fundo_ = new Fundo(this);
    fundo_->hide();
    painel_lateral::fecharAoVoltar(fundo_, [this] { fundo_->hide(); }, [this] { return drawerAberto(); });
    carregando_ = new LoadWidget(false, QString::fromUtf8("Buscando numerações..."), false, this);
    carregando_->hide();

    auto &c = *controller_;
    // One handler for the six properties redesenhar reads. The model and the first-note option
    // aren't watched because the drawing doesn't depend on them.
    auto r = [this](auto &&...) { redesenhar(); };
    reacoes_.push_back(observable::react(c.seriesUtilizadas, r));
    reacoes_.push_back(observable::react(c.indexSerieUtilizada, r));
    reacoes_.push_back(observable::react(c.loading, r));
    reacoes_.push_back(observable::react(c.filtrando, r));
    reacoes_.push_back(observable::react(c.numeracoes, r));
    reacoes_.push_back(observable::react(c.avisoLimite, r));
    retrato_ = !isPortrait();  // forces the first layout
    // Until this runs the filter panel belongs to neither the row nor the backdrop.
    dispor();
    redesenhar();
}

void NotaFiscalInutilizacaoNumeracoesNaoUtilizadasPage::dispor() {
    const bool retrato = isPortrait();
    // Resizes that keep the orientation end here, so the panel changes parent only when the page
    // turns.
    if (retrato == retrato_) return;
    retrato_ = retrato;
    if (retrato) {
        corpo_->removeWidget(filtros_);
        // setParent hides a widget, hence the show() that follows. The panel still isn't seen
        // until the backdrop itself is shown.
        filtros_->setParent(fundo_);
        filtros_->show();
    } else {
        fundo_->hide();
        // Adding the panel to the row's layout also makes the page its parent again, taking it off
        // the backdrop.
        corpo_->addWidget(filtros_);
        filtros_->show();
    }
    filtroButton_->setVisible(retrato);
}

bool NotaFiscalInutilizacaoNumeracoesNaoUtilizadasPage::drawerAberto() const { return isPortrait() && fundo_->isVisible(); }

// Places the drawer against the right edge: on a page 400 wide it starts at x = 60 and is 340
// wide. It does nothing in landscape, where the panel is already in the row. resizeEvent calls it
// again to fit an open drawer to the new size.
void NotaFiscalInutilizacaoNumeracoesNaoUtilizadasPage::abrirFiltros() {
    if (!isPortrait()) return;
    fundo_->setGeometry(rect());
    const int w = std::min(kLarguraFiltros, width());
    filtros_->setGeometry(width() - w, 0, w, height());
    fundo_->show();
    fundo_->raise();
    modelo_->setFocus();
}

// Rebuilds everything from the controller's state, whichever property changed, so it can be called
// at any time and in any order with the setters.
void NotaFiscalInutilizacaoNumeracoesNaoUtilizadasPage::redesenhar() {
    const auto &c = *controller_;
    const auto series = c.seriesUtilizadas.value();
    QList<DropDownButtonWidget::Entry> entradas;
    // The entry's value is the position in the list and its label the series number: series 1 and
    // 5 become (0, "1") and (1, "5"). The position is what indexSerieUtilizada stores.
    for (size_t i = 0; i < series.size(); ++i) entradas.push_back({int(i), QString::number(series[i].serie)});
    series_->setItems(entradas, series.empty() ? QVariant() : QVariant(c.indexSerieUtilizada.value()));
    const auto sel = c.serieSelecionada();
    considerar_->setEnabled(sel.has_value());
    considerarTexto_->setEnabled(sel.has_value());
    considerarTexto_->setText(sel ? QString::fromUtf8("Considerar a partir da nota Nº ") + QString::number(sel->primeiroNumero) +
                                   QString::fromUtf8(" (1ª nota emitida).")
                             : QStringLiteral("Nenhuma nota emitida"));
    const bool carregando = c.loading.value();
    carregandoSeries_->setVisible(carregando);
    // The parent is the container of all the filter fields, so they give way together to the
    // progress ring.
    modelo_->parentWidget()->setVisible(!carregando);
    // The button is only greyed, not disabled: a click still reaches filtrar, which answers with
    // the message that no note was issued.
    filtros_->filtrarButton()->setProperty("inativo", series.empty());
    filtros_->filtrarButton()->setStyleSheet(series.empty() ? QStringLiteral("color: #9e9e9e;") : QString());

    lista_->clear();
    for (int n : c.numeracoes.value()) {
        auto *item = new QListWidgetItem(QString::number(n), lista_);
        item->setSizeHint(QSize(0, 40));
    }
    lista_->doItemsLayout();
    // While a search runs, an empty list isn't reported as no results, since the answer hasn't
    // arrived yet.
    const bool vazio = !c.filtrando.value() && c.numeracoes.value().empty();
    lista_->setVisible(!vazio);
    vazio_->setVisible(vazio);
    aviso_->setText(c.avisoLimite.value());
    aviso_->setVisible(!c.avisoLimite.value().isEmpty());
    carregando_->setLoading(c.filtrando.value());
    carregando_->setVisible(c.filtrando.value());
    carregando_->setGeometry(rect());
    // Brought to the front so that it covers the list and, in portrait, an open drawer.
    if (c.filtrando.value()) carregando_->raise();
}

void NotaFiscalInutilizacaoNumeracoesNaoUtilizadasPage::filtrar() {
    // Reached after the panel validated and saved its fields.
    setFocus();
    try {
        controller_->filtrar();
        // The drawer closes only after the search succeeds. The general handler below leaves it
        // open, so the filters can be changed and tried again.
        if (drawerAberto()) fundo_->hide();
    } catch (const NenhumaNotaEmitidaException &e) {
        ErrorDialog::show(this, exceptionText(e));
        // With the drawer open only the drawer closes, leaving the page for another choice;
        // otherwise the page closes with an invalid answer, meaning nothing was chosen.
        if (drawerAberto()) fundo_->hide();
        else sair(QVariant());
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
}

// Answers with the model's number, the chosen number and the series number, not the series'
// position. Model or series is an invalid QVariant when none is selected.
void NotaFiscalInutilizacaoNumeracoesNaoUtilizadasPage::escolher(int numero) {
    const auto sel = controller_->serieSelecionada();
    const auto modelo = controller_->modelo.value();
    QVariantMap r;
    r.insert(QStringLiteral("modelo"), modelo ? QVariant(modeloNumero(*modelo)) : QVariant());
    r.insert(QStringLiteral("numeracao"), numero);
    r.insert(QStringLiteral("serie"), sel ? QVariant(sel->serie) : QVariant());
    sair(r);
}

void NotaFiscalInutilizacaoNumeracoesNaoUtilizadasPage::sair(const QVariant &resposta) {
    // Left after the current event: the button or row that asked is still on the stack.
    QTimer::singleShot(0, this, [this, resposta] {
        if (fechar_) fechar_(resposta);
    });
}

void NotaFiscalInutilizacaoNumeracoesNaoUtilizadasPage::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    // A page can be shown more than once; only the first time opens the drawer or sets the focus.
    if (iniciado_) return;
    iniciado_ = true;
    // Queued so that the drawer opens after this show event has been handled.
    if (isPortrait()) QMetaObject::invokeMethod(this, [this] { abrirFiltros(); }, Qt::QueuedConnection);
    else modelo_->setFocus();
}

void NotaFiscalInutilizacaoNumeracoesNaoUtilizadasPage::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    // dispor comes first: turning to landscape hides the backdrop, and the test below then skips
    // the drawer.
    dispor();
    carregando_->setGeometry(rect());
    if (fundo_->isVisible()) abrirFiltros();
}
