/*
 * Draws a customer's earlier sales as cards, warns where an item differs from today's register,
 * and lets the user copy a sale's items or open its summary. The controller holds the data and its
 * properties drive the page: a load shows the overlay and ends in a redraw, while a change outside
 * a load schedules one. Copying asks the controller for a refreshed sale, confirms with the user
 * when something would be left out, and closes the page with the result.
 */
#include "app/modules/pdv/pages/pdv_listagem/pdv_listagem_pedidos_cliente/pdv_listagem_pedidos_cliente_page.h"

#include "app/modules/pdv/components/resumo/resumo_widgets.h"
#include "app/modules/pdv/pages/pdv_listagem/pdv_listagem_rotas.h"
#include "app/modules/pdv/pages/pdv_listagem/widgets/icones_listagem.h"
#include "app/modules/pdv/pdv_module.h"
#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/popup_menu/default_popup_menu.h"
#include "app/shared/components/widgets/layout_pieces.h"
#include "app/shared/components/widgets/lista_sob_demanda.h"
#include "app/shared/components/widgets/load_widget.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/date_extensions.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/services/coleta_dados_util.h"
#include "platform/modular/modular.h"

#include <QFrame>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kVermelho = QStringLiteral("#d32f2f");
// `resumoItemWidget` compares the text returned by `aviso` with this constant to choose how a row
// is drawn, so both must keep using it.
const QString kDeletado = QStringLiteral("Este produto foi deletado.");

// The label has no parent yet; the layout it is added to gives it one.
QLabel *textoAviso(const QString &texto) {
    auto *l = new QLabel(texto);
    l->setObjectName(QStringLiteral("aviso"));
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;").arg(kVermelho));
    return l;
}

}  // namespace

PdvListagemPedidosClientePage::PdvListagemPedidosClientePage(QString idCliente, Dependencias dependencias, QWidget *parent)
    : QWidget(parent), idCliente_(std::move(idCliente)), d_(std::move(dependencias)) {
    // A callable left empty by the caller gets a default that acts on the real routes. This one
    // hands the copied sale to whoever opened the page, as the result of the popped route.
    if (!d_.fechar) d_.fechar = [this](const VendaPtr &v) { modular::Modular::popPage(this, QVariant::fromValue(v)); };
    if (!d_.abrirResumo)
        d_.abrirResumo = [](const QString &id) {
            const QVariantMap args{{QStringLiteral("idVenda"), id}, {QStringLiteral("podeExibirMenu"), false}};
            modular::Modular::to().push(rotaVendaResumo(), args);
        };
    if (!d_.vendaCopiada) d_.vendaCopiada = [](const VendaDto &v) { ColetaDadosUtil::vendaCopiada(v); };

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(new AppBarWidget(QStringLiteral("Últimas ") + QStringLiteral("Negociações").toLower()));
    auto *pilha = new QWidget;
    auto *pl = new QVBoxLayout(pilha);
    pl->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *host = new QWidget;
    auto *hl = new QVBoxLayout(host);
    lista_ = new QVBoxLayout;
    lista_->setSpacing(12);
    hl->addLayout(lista_);
    hl->addStretch();
    scroll->setWidget(host);
    scroll_ = scroll;
    vazio_ = new NenhumRegistroWidget(QStringLiteral("Nenhum registro encontrado."));
    // The list and the empty notice share this space, and `redesenhar` shows at most one of them.
    // During a load with no sales yet, neither is visible.
    pl->addWidget(scroll, 1);
    pl->addWidget(vazio_, 1);
    root->addWidget(pilha, 1);

    // A load changes the sales and the products and ends: the list is drawn
    // once, when it ends; its overlay is on the screen while it reads.
    notifiers_.push_back(d_.controller->loading.addNotifier([this] {
        if (d_.controller->loading.value()) mostrarCarregando();
        else redesenhar();
    }));
    // Changes made during a load are covered by the redraw at its end. Outside a load the redraw
    // is deferred, so sales and products changed one after the other cost a single one.
    auto depois = [this] {
        if (!d_.controller->loading.value()) agendarRedesenho();
    };
    notifiers_.push_back(d_.controller->vendas.addNotifier(depois));
    notifiers_.push_back(d_.controller->produtos.addNotifier(depois));
    redesenhar();
}

// Queues one redraw for the next turn of the event loop and absorbs further requests until it
// runs. A direct `redesenhar` in between clears the flag, and the queued call then does nothing.
// With `this` as the timer's context, the call is dropped if the page is destroyed first.
void PdvListagemPedidosClientePage::agendarRedesenho() {
    if (redesenhoAgendado_) return;
    redesenhoAgendado_ = true;
    QTimer::singleShot(0, this, [this] {
        if (redesenhoAgendado_) redesenhar();
    });
}

// Creates the overlay on first use and keeps it for later loads; `redesenhar` hides it again.
void PdvListagemPedidosClientePage::mostrarCarregando() {
    if (!carregando_) {
        carregando_ = new LoadWidget(true, QStringLiteral("Carregando pedidos"), false, this);
        carregando_->setObjectName(QStringLiteral("carregando pedidos"));
    }
    carregando_->setLoading(true);
    // The overlay is a plain child outside the layout, so its size is set by hand here and again
    // when the page is shown or resized.
    carregando_->setGeometry(rect());
    carregando_->show();
    // Keeps the overlay above the page's other children.
    carregando_->raise();
    // The reads run next, on this thread: the overlay is painted before them.
    if (isVisible()) carregando_->repaint();
}

// The load is queued rather than called here, so that the show event finishes before the blocking
// reads. `iniciado_` is tested again when the queued call runs, because `load` may have been
// called by then or a second show may have queued it twice.
void PdvListagemPedidosClientePage::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    if (carregando_) carregando_->setGeometry(rect());
    // The first load runs once, unless it was already run by hand.
    if (!iniciado_) QMetaObject::invokeMethod(this, [this] { if (!iniciado_) load(); }, Qt::QueuedConnection);
}

void PdvListagemPedidosClientePage::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    if (carregando_) carregando_->setGeometry(rect());
}

void PdvListagemPedidosClientePage::load() {
    // Set before the reads, so a show event arriving during them does not queue another load. A
    // failed load counts too: showing the page again does not repeat it.
    iniciado_ = true;
    d_.controller->load(idCliente_, [this](const QString &mensagem) { ErrorDialog::show(this, mensagem); });
}

// Called from a button's click, so a failure is caught and shown here: an exception must not
// escape into Qt's event loop.
void PdvListagemPedidosClientePage::toVendaResumo(const QString &idVenda) {
    try {
        d_.abrirResumo(idVenda);
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
}

// Returns the first warning that applies, or an empty text, so the order of the checks is their
// priority. A simple item sold at 10.00 that costs 12.00 today and has no stock gets the price
// warning, not the stock one. Cancelled items get no warning.
QString PdvListagemPedidosClientePage::aviso(const VendaItemPtr &item) const {
    const auto &c = *d_.controller;
    if (item->cancelado.value()) return {};
    if (!item->composicao) {
        const ProdutoDto *p = c.produto(item->idProduto);
        if (!p) return kDeletado;
        // The price of a simple item is compared exactly, so 10.00 against 10.01 already warns;
        // the tolerance of two cents is only for flavours.
        if (p->precoVenda != item->valorUnitario.value()) return QStringLiteral("Alteração no preço");
        if (!(p->qtdEstoque > 0) && c.apenasProdutosComEstoque()) return QStringLiteral("Este produto está sem estoque.");
        return {};
    }
    // The item is just one flavour here, so the composition's own product is looked up first and
    // then its flavours. Stock is not checked for compositions, as in `atualizarVenda`.
    const auto &composicao = *item->composicao;
    if (!c.produto(composicao.idProduto.value_or(QString()))) return kDeletado;
    if (c.temSaboresDeletados(composicao)) return QStringLiteral("Este produto tem sabores deletados.");
    if (c.temSaboresComPrecosZerado(composicao)) return QStringLiteral("Este produto tem sabores com preço zerado.");
    if (c.temSaboresComPrecoAlterado(composicao)) return QStringLiteral("Este produto tem sabores com preço alterado.");
    return {};
}

// Shows the price paid struck through, followed by today's price.
QWidget *PdvListagemPedidosClientePage::alteracaoPrecoWidget(const ProdutoDto &produto, const VendaItemPtr &item) {
    auto *painel = new QFrame;
    painel->setObjectName(QStringLiteral("Alteracao Preco"));
    auto *l = new QVBoxLayout(painel);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(textoAviso(QStringLiteral("Alteração no preço")));
    // The label is rich text, so the formatted prices are escaped to keep their characters from
    // being read as markup.
    auto *precos = new QLabel(QStringLiteral("<span style=\"color:%1; text-decoration: line-through;\">%2</span> - %3")
                                  .arg(kVermelho, ext::money(item->valorUnitario.value()).toHtmlEscaped(),
                                       ext::money(produto.precoVenda).toHtmlEscaped()));
    precos->setObjectName(QStringLiteral("precos"));
    precos->setTextFormat(Qt::RichText);
    l->addWidget(precos);
    return painel;
}

// Builds one row: the item's summary, the warning under it and an info button that repeats the
// warning in a popup. For a composition, `item` is its first flavour and `sabores` holds the
// flavours gathered by `cartao`.
QWidget *PdvListagemPedidosClientePage::resumoItemWidget(const VendaItemPtr &item, const QList<VendaItemPtr> &sabores) {
    const auto &c = *d_.controller;
    const QString texto = aviso(item);
    // Stays null for a composition, which limits the price panel and the prices in the popup to
    // simple items.
    const ProdutoDto *p = item->composicao ? nullptr : c.produto(item->idProduto);
    // Items no longer sold are drawn struck through; a composition never is.
    const bool riscado = !item->composicao && (texto == kDeletado || texto == QStringLiteral("Este produto está sem estoque."));
    auto *linha = new QWidget;
    linha->setObjectName(QStringLiteral("Linha Item"));
    auto *hl = new QHBoxLayout(linha);
    hl->setContentsMargins(0, 0, 0, 0);
    auto *coluna = new QVBoxLayout;
    coluna->setSpacing(2);
    auto *resumo = new ResumoItemWidget(item, riscado, true, false, sabores);
    coluna->addWidget(resumo);
    if (!texto.isEmpty()) {
        if (p && texto == QStringLiteral("Alteração no preço")) coluna->addWidget(alteracaoPrecoWidget(*p, item));
        else coluna->addWidget(textoAviso(texto));
    }
    hl->addLayout(coluna, 1);
    if (!texto.isEmpty()) {
        auto *info = new QToolButton;
        info->setObjectName(QStringLiteral("Info Aviso"));
        info->setAutoRaise(true);
        info->setIcon(QIcon(pixmapIconeListagem(IconeListagem::info, 18, QColor(kVermelho))));
        // The popup text is put together now and captured by value, because `p` may no longer be
        // valid when the button is clicked.
        QString popup = texto;
        if (p && texto == QStringLiteral("Alteração no preço"))
            popup += QStringLiteral(": ") + ext::money(item->valorUnitario.value()) + QStringLiteral(" - ") + ext::money(p->precoVenda);
        connect(info, &QToolButton::clicked, this, [this, info, popup] {
            showPopupMenu(this, {DefaultPopupMenuItem{QIcon(), popup, false, {}}}, info->mapToGlobal(info->rect().center()));
        });
        hl->addWidget(info, 0, Qt::AlignTop);
    }
    return linha;
}

QWidget *PdvListagemPedidosClientePage::cartao(const VendaPtr &venda) {
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("Cartao Pedido"));
    // The backslash escapes the space in the object name, and selecting by that name keeps the
    // border and background off the card's child widgets.
    card->setStyleSheet(QStringLiteral("#Cartao\\ Pedido { background: white; border: 1px solid #e0e0e0; border-radius: 8px; }"));
    auto *col = new QVBoxLayout(card);
    auto *topo = new QHBoxLayout;
    // A sale without a finishing date shows its creation date; with neither, the label stays
    // empty.
    const auto data = venda->dataHoraFinalizada.value() ? venda->dataHoraFinalizada.value() : venda->dataHoraCriado.value();
    auto *dataLabel = new QLabel(data ? ext::formattedOnlyDate(*data) : QString());
    dataLabel->setObjectName(QStringLiteral("data"));
    topo->addWidget(dataLabel);
    topo->addStretch();
    auto *total = new QLabel(ext::money(venda->valorTotalLiquidoItens()));
    total->setObjectName(QStringLiteral("total"));
    QFont f = total->font();
    f.setBold(true);
    total->setFont(f);
    topo->addWidget(total);
    col->addLayout(topo);
    // One row per composition in this card, at its first item, with the
    // flavours the card's sale holds: one pass over its items.
    struct Linha {
        VendaItemPtr item;
        QList<VendaItemPtr> sabores;
    };
    QList<Linha> linhas;
    // Maps each composition met so far to its position in `linhas`, or to -1 when it has no row.
    QHash<const VendaItemComposicaoStore *, qsizetype> composicoes;
    // Take flavour A1, simple item B and flavour A2 of the same composition as A1. A1 opens row 0,
    // B becomes row 1, and A2 joins row 0, so the card has two rows.
    for (const auto &item : venda->itens.value()) {
        if (!item->composicao) {
            if (!item->cancelado.value()) linhas.append({item, {}});
            continue;
        }
        const auto onde = composicoes.constFind(item->composicao.get());
        if (onde != composicoes.cend()) {
            // A later flavour joins the row even if it is cancelled itself. With -1 it is passed
            // over, even if it is not cancelled.
            if (*onde >= 0) linhas[*onde].sabores.append(item);
            continue;
        }
        // A composition whose first item is cancelled has no row here.
        composicoes.insert(item->composicao.get(), item->cancelado.value() ? -1 : linhas.size());
        // Appended after the position was recorded: the size before the append is the index of the
        // new row.
        if (!item->cancelado.value()) linhas.append({item, {item}});
    }
    // Only the rows in sight are widgets: a sale of thousands of lines opens as fast as one of ten.
    auto *itens = new LinhasSobDemanda(col->spacing());
    itens->setObjectName(QStringLiteral("Linhas Pedido"));
    col->addWidget(itens);
    // The builder holds its own copy of `linhas`, whose shared pointers keep the items alive for
    // rows built after this method has returned.
    itens->definir(int(linhas.size()), [this, linhas](int i) { return resumoItemWidget(linhas[i].item, linhas[i].sabores); });
    auto *botoes = new QHBoxLayout;
    auto *copiar = new QPushButton(QStringLiteral("COPIAR ITENS"));
    copiar->setObjectName(QStringLiteral("COPIAR ITENS"));
    copiar->setIcon(QIcon(pixmapIconeListagem(IconeListagem::copiar, 16)));
    auto *detalhes = new QPushButton(QStringLiteral("VER DETALHES"));
    detalhes->setObjectName(QStringLiteral("VER DETALHES"));
    // Capturing the shared pointer keeps the sale alive for the click, even if the controller's
    // list has been replaced.
    connect(copiar, &QPushButton::clicked, this, [this, venda] { copiarItens(venda); });
    const QString id = venda->base.value().id.value_or(QString());
    connect(detalhes, &QPushButton::clicked, this, [this, id] { toVendaResumo(id); });
    botoes->addStretch();
    botoes->addWidget(copiar);
    botoes->addWidget(detalhes);
    col->addLayout(botoes);
    return card;
}

// Discards the cards and builds them again from the controller's sales, then sets the visibility
// of the list, the empty notice and the overlay to match.
void PdvListagemPedidosClientePage::redesenhar() {
    // Cleared first, so a redraw still waiting in the event loop finds nothing to do.
    redesenhoAgendado_ = false;
    auto &c = *d_.controller;
    limparLista(lista_);
    const auto vendas = c.vendas.value();
    for (const auto &v : vendas)
        if (!v->itens.value().isEmpty()) lista_->addWidget(cartao(v));
    // Goes by the sales read, not by the cards drawn: a sale without items has no card but still
    // counts.
    const bool vazio = vendas.isEmpty();
    scroll_->setVisible(!vazio);
    vazio_->setVisible(vazio && !c.loading.value());
    if (c.loading.value()) mostrarCarregando();
    else if (carregando_) {
        carregando_->setLoading(false);
        carregando_->hide();
    }
}

// Works on a refreshed sale and does not change the listed one. The question is asked between the
// two steps of the copy, while the items that would be dropped are still there to be counted.
void PdvListagemPedidosClientePage::copiarItens(const VendaPtr &antiga) {
    auto &c = *d_.controller;
    try {
        auto params = c.atualizarVenda(*antiga);
        const auto itens = params.venda->itens.value();
        const bool algumZerado =
            std::any_of(itens.begin(), itens.end(), [](const VendaItemPtr &i) { return i->valorUnitario.value() == 0; });
        if (!params.itensNaoAtualizados.isEmpty() || algumZerado) {
            // Decides which dialog appears. Simple items at 0, 0 and 15 give 1, so the user may
            // continue and the two at 0 are left out; with 0 there is nothing to copy and only OK
            // is offered.
            const auto comPreco =
                std::count_if(itens.begin(), itens.end(), [](const VendaItemPtr &i) { return i->valorUnitario.value() > 0; });
            // The message mentions stock only when the setting makes it a reason to leave an item
            // out.
            const bool estoque = c.apenasProdutosComEstoque();
            QString primeira, segunda;
            if (comPreco == 0) {
                primeira = estoque ? QStringLiteral("Neste pedido todos os produtos foram deletados, estão com o valor zerado ou "
                                                    "estão sem estoque.")
                                   : QStringLiteral("Neste pedido todos os produtos foram deletados ou estão com o valor zerado.");
                segunda = QStringLiteral("O pedido não poderá ser copiado.");
            } else {
                primeira = estoque ? QStringLiteral("Este pedido possui produtos que foram deletados, estão com o valor zerado ou "
                                                    "não possui estoque.")
                                   : QStringLiteral("Este pedido possui produtos que foram deletados ou estão com o valor zerado.");
                segunda = QStringLiteral("Estes produtos não serão copiados.");
            }
            auto *texto = new QLabel(primeira + QStringLiteral("\n") + segunda);
            texto->setObjectName(QStringLiteral("texto"));
            texto->setWordWrap(true);
            DefaultDialogOptions o;
            o.title = QStringLiteral("Pedido incompleto");
            o.width = 460;
            // The actions are made before the dialog they close, so they reach it through this
            // pointer, which is set before `execAnswer` runs. They may capture it by reference
            // because the dialog lives and ends within this block.
            DefaultDialog *dialogo = nullptr;
            if (comPreco > 0) {
                o.actions = QList<DialogAction>{DialogAction::text(
                    QStringLiteral("CONTINUAR"), [&dialogo] { dialogo->closeWith(true); }, QStringLiteral("CONTINUAR"))};
            } else {
                // OK answers false, so this dialog cannot lead to a copy.
                o.showCancelButton = false;
                o.actions = QList<DialogAction>{
                    DialogAction::text(QStringLiteral("OK"), [&dialogo] { dialogo->closeWith(false); }, QStringLiteral("OK"))};
            }
            DefaultDialog d(texto, o, DefaultDialog::hostFor(this));
            d.setObjectName(QStringLiteral("Pedido incompleto"));
            dialogo = &d;
            // Any answer other than true abandons the copy. Only local data has been built so far,
            // so there is nothing to undo.
            if (d.execAnswer() != QVariant(true)) return;
        }
        // Must come after the question, since it removes the items priced 0 that the message is
        // about.
        c.prepararCopia(params);
        // Closing may destroy the page: keep what the event needs first.
        const auto evento = d_.vendaCopiada;
        // Taken before the sale is handed over, so the event reports the copy as it was at that
        // moment.
        const VendaDto copia = params.venda->toDto();
        d_.fechar(params.venda);
        // Reached only if closing raised no exception, so a copy that could not be delivered is
        // not reported.
        evento(copia);
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
}
