/*
 * Creates one card widget per store in the controller's list and places them in centred rows on a
 * content widget that scrolls. A change of the list rebuilds the cards, while a resize only
 * recomputes the layout and moves the ones that exist. Clicks are passed on to the grid's own
 * callbacks, looked up at the time of the click, so the owner may set them after construction.
 */
#include "app/modules/mesas_comandas/components/grid_mesas_comandas.h"

#include "app/modules/mesas_comandas/components/card_mesa_comanda.h"
#include "app/modules/mesas_comandas/controllers/mesas_comandas_controller.h"
#include "app/shared/components/widgets/layout_pieces.h"
#include "app/shared/utils/teclas_adiantadas.h"

#include <QResizeEvent>
#include <QScrollBar>

// A width of 800 aims at 150 per column: 5 columns with a share of 160, cards of 138 and gaps of
// 22, so the row takes 778. At 390 the narrow form gives 3 columns of 122 with gaps of 8, or 382.
GridMesasComandas::Layout GridMesasComandas::calcular(int w) {
    Layout l;
    l.narrow = w <= 390;
    const int alvo = l.narrow ? 100 : (w >= 600 ? 150 : 130);
    l.colunas = std::max(1, w / alvo);
    l.espaco = l.narrow ? 8 : 22;
    l.altura = l.narrow ? 130 : 180;
    // The gaps come out of the column's share so the row fits the width.
    const int porColuna = w / l.colunas;
    // Two columns need at least 200 pixels, so the floor of 40 only acts on a single, very narrow
    // column.
    l.largura = std::min(150, std::max(40, porColuna - (l.colunas > 1 ? l.espaco : 0)));
    return l;
}

GridMesasComandas::GridMesasComandas(std::shared_ptr<MesasComandasController> controller, QWidget *parent)
    : QScrollArea(parent), controller_(std::move(controller)), conteudo_(new QWidget) {
    setObjectName(QStringLiteral("GridMesasComandas"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    // posicionar sets the content's size itself; a resizable widget would have it overridden by
    // the scroll area.
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    conteudo_->setFocusPolicy(Qt::NoFocus);
    setWidget(conteudo_);
    notifier_ = controller_->mesasComandas.addNotifier([this] { reconstruir(); });
    // The notifier only reports later changes, so the list already present is built by hand.
    reconstruir();
}

// The pointer is good only until the next rebuild, which discards the cards.
CardMesaComanda *GridMesasComandas::card(const QString &identificador) const {
    for (auto *c : cards_)
        if (c->card()->identificador.value() == identificador) return c;
    return nullptr;
}

void GridMesasComandas::reconstruir() {
    // A card may be the one being clicked (its tap reloads the board): it
    // goes once its event is over.
    descartarWidgets(QList<QWidget *>(cards_.begin(), cards_.end()));
    cards_.clear();
    for (const auto &store : controller_->mesasComandas.value()) {
        auto *c = new CardMesaComanda(store, layout_.narrow, conteudo_);
        c->onTap = [this, store] {
            if (onTap) onTap(store);
        };
        c->onMenu = [this, c](const QPoint &global) {
            if (onMenu) onMenu(c, global);
        };
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        c->show();
        cards_ << c;
    }
    posicionar();
    // Cards come, go or move on by themselves too (another register's sale).
    teclas_adiantadas::mudouSozinha(conteudo_);
}

void GridMesasComandas::posicionar() {
    const int disponivel = viewport()->width() - 2 * kMargemLateral;
    layout_ = calcular(std::max(1, disponivel));
    const int linhaLargura = layout_.colunas * layout_.largura + (layout_.colunas - 1) * layout_.espaco;
    const int x0 = kMargemLateral + std::max(0, (disponivel - linhaLargura) / 2);
    for (int i = 0; i < cards_.size(); ++i) {
        const int linha = i / layout_.colunas;
        const int coluna = i % layout_.colunas;
        cards_[i]->setNarrow(layout_.narrow);
        cards_[i]->setGeometry(x0 + coluna * (layout_.largura + layout_.espaco),
                               kMargemVertical + linha * (layout_.altura + layout_.espaco), layout_.largura,
                               layout_.altura);
    }
    // Rounds up: 7 cards in 5 columns make 2 rows, and an empty board makes 0, leaving just the
    // margins.
    const int linhas = (int(cards_.size()) + layout_.colunas - 1) / layout_.colunas;
    const int altura = 2 * kMargemVertical + linhas * layout_.altura + std::max(0, linhas - 1) * layout_.espaco;
    conteudo_->resize(viewport()->width(), altura);
}

// Viewport resizes arrive here too, so a vertical scroll bar that appears and takes width leads to
// a new layout.
void GridMesasComandas::resizeEvent(QResizeEvent *e) {
    QScrollArea::resizeEvent(e);
    posicionar();
}
