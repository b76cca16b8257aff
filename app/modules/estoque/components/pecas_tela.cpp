#include "app/modules/estoque/components/pecas_tela.h"

#include "app/shared/components/widgets/app_icons.h"

#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QToolButton>
#include <QWidget>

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
            w->hide();
            w->deleteLater();
        }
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

}  // namespace pecas_tela
