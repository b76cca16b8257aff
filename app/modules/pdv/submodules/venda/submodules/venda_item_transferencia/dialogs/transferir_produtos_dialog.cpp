/*
 * Shows the move as a dialog with three stacked pages: a loading text, the sale's lines with minus
 * and plus buttons, and a grid of destinations. Clicks change only the controller and its stores;
 * property notifiers then rebuild the lines or the grid and refresh the buttons, so the widgets
 * keep no selection of their own. The first press on the transfer button turns to the grid, the
 * second runs the move behind a progress display and closes with true. show queues the loading of
 * the sale so that it happens once the dialog is running.
 */
#include "app/modules/pdv/submodules/venda/submodules/venda_item_transferencia/dialogs/transferir_produtos_dialog.h"

#include "app/modules/pdv/submodules/venda/submodules/venda_item_transferencia/controllers/transferir_produtos_controller.h"
#include "app/shared/components/widgets/layout_pieces.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/modules/mesas_comandas/services/nuvem_com_progresso.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/number_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <cmath>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// Fixed decimals in Brazilian style: 1.5 with two places reads 1,50.
QString quantidade(double q, int casas) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(q, 'f', casas); }
// A flavour is a share of its composition (half a pizza): a whole unit would show 0,5 as 1.
QString quantidadeSabor(double q, int casas) {
    // Scales by the unit's decimals and looks for a remainder: 0.5 with 0 places leaves 0.5 and is
    // shown as 0,500, while 2 leaves nothing and stays 2. The small tolerance keeps binary
    // rounding noise from counting as a fraction.
    const double fator = std::pow(10.0, casas);
    return quantidade(q, std::abs(q * fator - std::round(q * fator)) > 1e-9 ? 3 : casas);
}
}  // namespace

CardMesaComandaSimple::CardMesaComandaSimple(MesaComandaPtr card, bool escolhido, std::function<void()> onTap,
                                             int largura, QWidget *parent)
    : CardConfigMesaComanda(card->identificador.value(), QColor::fromRgba(statusMesaComandaCor(card->status.value())),
                            escolhido, std::move(onTap), largura, int(largura / 2.1), parent),
      card_(std::move(card)), escolhido_(escolhido) {
    // Reads card_ because the parameter has been moved from by now. The base class is built before
    // the members, which is why the initialiser list can still read card for it.
    setObjectName(QStringLiteral("MesaComandaDestino") + card_->identificador.value());
}

GridSelecaoMesasComandas::GridSelecaoMesasComandas(std::shared_ptr<TransferirProdutosController> controller, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    setObjectName(QStringLiteral("GridSelecaoMesasComandas"));
    vazio_ = new QLabel(QStringLiteral("Nenhum destino disponível."), this);
    vazio_->setAlignment(Qt::AlignCenter);
}

// Answers the first card with this identifier, or null when there is none. The pointer lasts only
// until the next reconstruir, which discards the cards.
CardMesaComandaSimple *GridSelecaoMesasComandas::card(const QString &identificador) const {
    for (auto *c : cards_)
        if (c->card()->identificador.value() == identificador) return c;
    return nullptr;
}

// Rebuilds every card from the controller's list. It runs when the destinations, the store or the
// chosen destination change, and that is how the highlight moves from one card to another.
void GridSelecaoMesasComandas::reconstruir() {
    // A card may be the one being clicked: it goes once its event is over.
    descartarWidgets(QList<QWidget *>(cards_.begin(), cards_.end()));
    cards_.clear();
    const auto t = controller_->transferencia.value();
    const auto destino = t ? t->destino.value() : std::nullopt;
    for (const auto &store : controller_->mesasComandas.value()) {
        // Matched by identifier, since the store keeps the destination as a copied dto and not as
        // the card itself.
        const bool escolhido = destino && destino->identificador() == store->identificador.value();
        auto *c = new CardMesaComandaSimple(
            store, escolhido,
            [this, store] {
                // The store is fetched at the click because a reload may have replaced it. Setting
                // the destination can fire the notifier that rebuilds this grid, with the clicked
                // card still handling its event.
                if (auto t = controller_->transferencia.value()) t->setDestino(store->toDto());
            },
            largura(), this);
        // Qt leaves a child hidden when it is added to a parent that is already visible, so each
        // new card has to be shown explicitly.
        c->show();
        cards_ << c;
    }
    vazio_->setVisible(cards_.isEmpty());
    posicionar();
}

// One column per full 100 pixels and at least one, which also keeps largura from dividing by zero:
// a width of 552 gives 5 columns.
int GridSelecaoMesasComandas::colunas() const { return std::max(1, std::max(1, width()) / 100); }

// An equal share of the width, capped at 150, less the gap of 8: 552 over 5 columns gives 110 - 8
// = 102, and 199 in one column gives 150 - 8 = 142. It never goes below 40.
int GridSelecaoMesasComandas::largura() const { return std::max(40, std::min(std::max(1, width()) / colunas(), 150) - 8); }

// Places the cards row by row. The fixed height of 80 set here replaces the one given to the
// constructor, so the row step of 88 below must stay in line with it.
void GridSelecaoMesasComandas::posicionar() {
    vazio_->setGeometry(rect());
    const int colunas = this->colunas();
    const int largura = this->largura();
    for (int i = 0; i < cards_.size(); ++i) {
        cards_[i]->setFixedSize(largura, 80);
        // With 5 columns of 102, card 7 falls in column 2 of row 1, at x = 2 * 110 = 220 and y =
        // 88.
        cards_[i]->move((i % colunas) * (largura + 8), (i / colunas) * (80 + 8));
    }
    // Rows are rounded up: 12 cards in 5 columns make (12 + 4) / 5 = 3 rows, or 264 pixels. The
    // minimum height is what makes the surrounding scroll area scroll, as the cards are in no
    // layout.
    setMinimumHeight(((int(cards_.size()) + colunas - 1) / colunas) * 88);
}

// The column count depends on the width, so the cards are laid out again at each resize.
void GridSelecaoMesasComandas::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    posicionar();
}

namespace {
QWidget *conteudo() {
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("conteudoTransferencia"));
    w->setFixedSize(600 - 48, 500);
    return w;
}
}  // namespace

TransferirProdutosDialog::TransferirProdutosDialog(std::shared_ptr<TransferirProdutosController> controller, QWidget *parent)
    : DefaultDialog(conteudo(),
                    [] {
                        DefaultDialogOptions o;
                        o.title = QStringLiteral("Transferir produtos");
                        o.width = 600;
                        // The stock buttons are turned off because the constructor adds its own
                        // pair, whose text and state follow the page. Scrolling is left to the
                        // areas inside the pages.
                        o.showCancelButton = false;
                        o.actions = QList<DialogAction>{};
                        o.scrollable = false;
                        o.objectName = QStringLiteral("TransferirProdutosDialog");
                        return o;
                    }(),
                    parent),
      controller_(std::move(controller)) {
    auto *col = new QVBoxLayout(content());
    col->setContentsMargins(0, 0, 0, 0);
    paginas_ = new QStackedWidget;
    auto *carregando = new QLabel(QStringLiteral("Carregando..."));
    carregando->setAlignment(Qt::AlignCenter);
    paginas_->addWidget(carregando);

    produtos_ = new QWidget;
    auto *pl = new QVBoxLayout(produtos_);
    pl->setContentsMargins(0, 0, 0, 0);
    todos_ = new QPushButton(QStringLiteral("Selecionar todos"));
    todos_->setObjectName(QStringLiteral("BtnSelecionarTodosProdutosTransferencia"));
    todos_->setFlat(true);
    connect(todos_, &QPushButton::clicked, this, [this] {
        // Read at the click and not captured, since each load puts a new store in the controller.
        if (auto t = controller_->transferencia.value()) t->selecionarTodos();
    });
    pl->addWidget(todos_, 0, Qt::AlignRight);
    auto *area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    auto *lista = new QWidget;
    linhasLayout_ = new QVBoxLayout(lista);
    linhasLayout_->setContentsMargins(0, 0, 8, 0);
    area->setWidget(lista);
    pl->addWidget(area, 1);
    paginas_->addWidget(produtos_);

    auto *areaGrid = new QScrollArea;
    areaGrid->setWidgetResizable(true);
    areaGrid->setFrameShape(QFrame::NoFrame);
    grid_ = new GridSelecaoMesasComandas(controller_);
    areaGrid->setWidget(grid_);
    paginas_->addWidget(areaGrid);
    col->addWidget(paginas_, 1);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    voltar_ = new QPushButton(QStringLiteral("CANCELAR"));
    voltar_->setObjectName(QStringLiteral("BtnVoltarTransferirProdutos"));
    connect(voltar_, &QPushButton::clicked, this, [this] { pressionarVoltar(); });
    transferir_ = new QPushButton(QStringLiteral("TRANSFERIR"));
    transferir_->setObjectName(QStringLiteral("BtnTransferirProdutos"));
    connect(transferir_, &QPushButton::clicked, this, [this] { pressionarTransferir(); });
    botoes->addWidget(voltar_);
    botoes->addWidget(transferir_);
    col->addLayout(botoes);

    auto atualizarTudo = [this] { atualizar(); };
    // The handles must live in the dialog: a notifier is unsubscribed when its handle is
    // destroyed. The controller outlives the dialog, so a subscription left behind would call into
    // a dead object.
    notifiers_.push_back(controller_->isLoading.addNotifier(atualizarTudo));
    notifiers_.push_back(controller_->indexPage.addNotifier(atualizarTudo));
    notifiers_.push_back(controller_->mesasComandas.addNotifier([this] { grid_->reconstruir(); }));
    notifiers_.push_back(controller_->transferencia.addNotifier([this] {
        reconstruirLinhas();
        grid_->reconstruir();
        if (auto t = controller_->transferencia.value()) {
            // These two belong to a single store and are set up again for each new one; assigning
            // over a handle drops the subscription to the previous store.
            notifierTransferencia_ = t->revisao.addNotifier([this] {
                reconstruirLinhas();
                atualizar();
            });
            notifierDestino_ = t->destino.addNotifier([this] {
                grid_->reconstruir();
                atualizar();
            });
        }
        atualizar();
    }));
    // addNotifier does not call its function on registration, so the first state has to be drawn
    // by hand.
    reconstruirLinhas();
    atualizar();
}

TransferirProdutosDialog::~TransferirProdutosDialog() = default;

// Layout items without a widget, such as the stretch at the end, are skipped.
QList<QWidget *> TransferirProdutosDialog::linhas() const {
    QList<QWidget *> r;
    for (int i = 0; i < linhasLayout_->count(); ++i)
        if (auto *w = linhasLayout_->itemAt(i)->widget()) r << w;
    return r;
}

void TransferirProdutosDialog::reconstruirLinhas() {
    // A button of the row may be the one being clicked.
    limparLista(linhasLayout_);
    const auto t = controller_->transferencia.value();
    if (t) {
        for (size_t i = 0; i < t->itens.size(); ++i) {
            // i remains the index into t->itens even when earlier lines are hidden, so the row
            // names and the button handlers use store positions, not positions on screen.
            if (!t->mostraLinha(i)) continue;
            const auto &item = t->itens[i].item;
            const auto composicao = item->composicao;
            auto *linha = new QWidget;
            linha->setObjectName(QStringLiteral("LinhaTransferencia%1").arg(i));
            auto *l = new QHBoxLayout(linha);
            l->setContentsMargins(0, 4, 0, 4);
            auto *textos = new QVBoxLayout;
            // A line with a composition shows the composition's unit, quantity, description and
            // net total; a plain item shows its own, with the gross total.
            const int casas = composicao ? composicao->casasDecimaisUnidade.value() : item->casasDecimaisUnidade.value();
            const QString unidade = composicao ? composicao->descricaoUnidade.value().value_or(QString())
                                               : item->descricaoUnidade.value();
            const double qtd = composicao ? composicao->qtd.value() : item->qtd.value();
            auto *descricao = new QLabel(composicao ? composicao->descricao.value_or(QString()) : item->descricao.value());
            descricao->setObjectName(QStringLiteral("descricao"));
            textos->addWidget(descricao);
            const double total = composicao ? composicao->preco.calcular().valorTotalLiquido : item->preco.calcular().valorTotalBruto;
            auto *detalhe = new QLabel(quantidade(qtd, casas) + QLatin1Char(' ') + unidade + QLatin1Char(' ') + ext::money(total));
            detalhe->setStyleSheet(QStringLiteral("color: #757575; font-size: 12px;"));
            textos->addWidget(detalhe);
            // A composition takes one row for all its items: linhasDaLinha gives the indexes of
            // the items to list below it, and the buttons of the row act on index i.
            if (composicao)
                for (size_t j : t->linhasDaLinha(i)) {
                    const auto &s = t->itens[j].item;
                    const bool cancelado = s->cancelado.value();
                    auto *sabor = new QLabel(s->descricao.value());
                    sabor->setObjectName(QStringLiteral("sabor"));
                    auto *linhaSabor = new QLabel(quantidadeSabor(s->qtd.value(), s->casasDecimaisUnidade.value()) + QLatin1Char(' ') +
                                                  s->descricaoUnidade.value() + QLatin1Char(' ') +
                                                  ext::money(s->valorUnitario.value()) + QLatin1Char(' ') +
                                                  ext::money(ext::evenRound(s->preco.calcular().valorTotalBruto)));
                    linhaSabor->setObjectName(QStringLiteral("detalheSabor"));
                    // Behind a grey bar; a cancelled flavour struck through in red.
                    const QString barra = QStringLiteral("border-left: 3px solid #E0E0E0; padding-left: 6px; margin-left: 8px;");
                    sabor->setStyleSheet(barra + (cancelado ? QStringLiteral("color: #D32F2F; text-decoration: line-through; font-size: 11px;")
                                                            : QStringLiteral("color: #616161; font-size: 11px;")));
                    linhaSabor->setStyleSheet(barra + (cancelado ? QStringLiteral("color: #E57373; text-decoration: line-through; font-size: 11px;")
                                                                 : QStringLiteral("color: #9E9E9E; font-size: 11px;")));
                    textos->addWidget(sabor);
                    textos->addWidget(linhaSabor);
                }
            l->addLayout(textos, 1);
            auto *menos = new QPushButton;
            app_icons::setButtonIcon(menos, AppIcon::remove, 20);
            menos->setObjectName(QStringLiteral("menos"));
            menos->setFixedSize(32, 32);
            // The state of the buttons and the quantity shown hold only until the next rebuild; a
            // change of revisao triggers it.
            menos->setEnabled(t->podeDiminuir(i));
            connect(menos, &QPushButton::clicked, this, [this, i] {
                // The captured index fits the store in use, because replacing transferencia
                // rebuilds the rows along with it.
                if (auto t = controller_->transferencia.value()) t->diminuir(i);
            });
            auto *valor = new QLabel(quantidade(t->qtdDaLinha(i), casas));
            valor->setObjectName(QStringLiteral("qtd"));
            valor->setAlignment(Qt::AlignCenter);
            valor->setMinimumWidth(20);
            valor->setMaximumWidth(40);
            auto *mais = new QPushButton;
            app_icons::setButtonIcon(mais, AppIcon::add, 20);
            mais->setObjectName(QStringLiteral("mais"));
            mais->setFixedSize(32, 32);
            mais->setEnabled(t->podeAumentar(i));
            connect(mais, &QPushButton::clicked, this, [this, i] {
                if (auto t = controller_->transferencia.value()) t->aumentar(i);
            });
            l->addWidget(menos);
            l->addWidget(valor);
            l->addWidget(mais);
            linhasLayout_->addWidget(linha);
        }
    }
    // Takes up the free height so that a few rows stay at the top instead of spreading out.
    linhasLayout_->addStretch(1);
}

// Derives the page and the buttons from the controller alone, so it can be called at any time and
// in any order, with no store loaded too.
void TransferirProdutosDialog::atualizar() {
    const auto t = controller_->transferencia.value();
    const bool carregando = controller_->isLoading.value();
    const int pagina = controller_->indexPage.value();
    // Loading wins over the page: indexPage 0 shows the lines at stack index 1 and indexPage 1 the
    // grid at 2, but both give way to index 0 while isLoading is set.
    paginas_->setCurrentIndex(carregando ? 0 : pagina + 1);
    voltar_->setText(pagina == 0 ? QStringLiteral("CANCELAR") : QStringLiteral("VOLTAR"));
    const double selecionada = t ? t->qtdTotalSelecionada() : 0;
    // The first page asks only for a quantity; the second also needs a destination, because the
    // next press starts the move.
    transferir_->setEnabled(selecionada > 0 && (pagina == 0 || (t && t->destino.value())));
    // With 5 available and 3 selected the button is on; at 5 it goes off, as nothing is left to
    // select.
    todos_->setEnabled(t && t->qtdTotalDisponivel() != selecionada);
}

void TransferirProdutosDialog::pressionarVoltar() {
    if (controller_->indexPage.value() == 0) {
        reject();
        return;
    }
    // Only the page changes here, so the selected quantities and the destination are kept.
    controller_->setIndexPage(0);
}

void TransferirProdutosDialog::pressionarTransferir() {
    // Repeats the button's condition so that a direct call cannot skip it either.
    if (controller_->isLoading.value() || !transferir_->isEnabled()) return;
    if (controller_->indexPage.value() == 0) {
        controller_->setIndexPage(1);
        return;
    }
    try {
        // The checks with the cloud, the move and its post off the screen's thread.
        mesas_nuvem::comProgresso<void>(this, QStringLiteral("Transferindo produtos..."), controller_->prepararTransferencia());
    } catch (const TransferenciaDesatualizadaException &e) {
        // The lines shown were stale: reloaded as stored now, or none left.
        controller_->recarregarOrigem();
        ErrorDialog::show(this, e.message());
        // No store after the reload means that the source sale is gone, and the dialog has nothing
        // left to offer.
        if (!controller_->transferencia.value()) reject();
        return;
    } catch (const std::exception &e) {
        // Other failures leave the page and the selection as they were, so the user can try again.
        ErrorDialog::show(this, exceptionText(e));
        return;
    }
    SuccessDialog::ok(this, QStringLiteral("Transferência realizada com sucesso!"));
    closeWith(true);
}

void TransferirProdutosDialog::carregar(const VendaDto &venda) {
    // The controller may still be on the grid page from an earlier opening.
    controller_->setIndexPage(0);
    try {
        controller_->load(venda);
    } catch (const std::exception &e) {
        // The dialog stays open after a failed load; load has already cleared isLoading, so it
        // does not hang on the loading page.
        ErrorDialog::show(this, exceptionText(e));
    }
}

std::optional<bool> TransferirProdutosDialog::show(QWidget *ctx, std::shared_ptr<TransferirProdutosController> controller,
                                                   const VendaDto &venda) {
    TransferirProdutosDialog d(std::move(controller), DefaultDialog::hostFor(ctx));
    // Queued, so it runs once execAnswer starts the event loop and an error from load appears over
    // an open dialog. The sale is copied into the call; d can be taken by reference because it
    // lives until this function returns.
    QMetaObject::invokeMethod(&d, [&d, venda] { d.carregar(venda); }, Qt::QueuedConnection);
    const QVariant v = d.execAnswer();
    // An invalid answer means that the dialog closed without one, which the caller can tell apart
    // from the true given after a successful move.
    if (!v.isValid()) return std::nullopt;
    return v.toBool();
}
