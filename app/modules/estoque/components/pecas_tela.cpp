/*
 * Makes the labels, dividers and bar buttons of the stock screens, and empties, scrolls and places
 * their lists and overlays. The functions keep no state of their own; they work on the widgets
 * handed to them, and the mark that limpar sets is what apagando later reads.
 */
#include "app/modules/estoque/components/pecas_tela.h"

#include "app/shared/components/responsive/layout_manager.h"
#include "app/shared/components/widgets/app_icons.h"
#include "platform/modular/modular.h"

#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <algorithm>

namespace pecas_tela {

QLabel *rotulo(const QString &texto, TextStyle estilo, int peso) {
    auto *l = new QLabel(texto);
    l->setFont(AppTheme::font(estilo, peso));
    return l;
}

QFrame *divisor(Qt::Orientation o) {
    auto *d = new QFrame;
    d->setFrameShape(o == Qt::Horizontal ? QFrame::HLine : QFrame::VLine);
    d->setStyleSheet(QStringLiteral("color: #e0e0e0;"));
    return d;
}

void limpar(QLayout *layout) {
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->setProperty("_apagando", true);
            modular::Modular::discard(w);
        }
        // Deletes only the layout's entry; the widget it held is left to discard.
        delete item;
    }
}

bool apagando(const QWidget *w) { return w->property("_apagando").toBool(); }

QToolButton *botaoBarra(const QString &objectName, const QString &dica, AppIcon icone) {
    auto *b = new QToolButton;
    b->setObjectName(objectName);
    b->setToolTip(dica);
    b->setAutoRaise(true);
    app_icons::setButtonIcon(b, icone);
    return b;
}

void rolarAteOFim(QScrollArea *scroll, int atrasoMs) {
    // With the scroll area as context, the timer's call is dropped if the area is destroyed first.
    QTimer::singleShot(atrasoMs, scroll, [scroll] {
        auto *barra = scroll->verticalScrollBar();
        auto *anim = new QPropertyAnimation(barra, "value", barra);
        anim->setDuration(500);
        anim->setEasingCurve(QEasingCurve::InOutQuad);
        // Read after the delay, so rows laid out in the meantime count towards the end position.
        anim->setEndValue(barra->maximum());
        anim->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

void posicionarGaveta(QWidget *pagina, QWidget *gaveta) {
    // A page 1000 wide puts the drawer at x 640 with width 360; one 300 wide is covered from x 0.
    gaveta->setGeometry(std::max(0, pagina->width() - 360), 0, std::min(pagina->width(), 360), pagina->height());
}

void ajustarBusca(QWidget *pagina, QWidget *botaoFiltros, QWidget *lateral, QWidget *gaveta, QWidget *adicionar,
                  QWidget *carregando) {
    const bool grande = LayoutManager::telaGrande(pagina);
    botaoFiltros->setVisible(!grande);
    lateral->setVisible(grande);
    if (grande && gaveta) modular::Modular::discard(gaveta);
    if (gaveta) posicionarGaveta(pagina, gaveta);
    const int direita = grande ? lateral->width() : 0;
    // On a large page of 1000 by 800 with side filters 300 wide, a 56 by 56 button lands at x 628,
    // y 728.
    adicionar->move(pagina->width() - direita - adicionar->width() - 16, pagina->height() - adicionar->height() - 16);
    adicionar->raise();
    carregando->setGeometry(pagina->rect());
    // Raised after the add button, so that the cover lies over it too.
    carregando->raise();
}

}  // namespace pecas_tela
