#pragma once

#include "app/shared/components/widgets/app_icons.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

// A card of the backup screens: an icon over its explanation; callers add
// their controls to its vertical layout.
inline QFrame *cartaoBackup(AppIcon icone, const QString &texto, int larguraMinima, int larguraMaxima, const QColor &cor) {
    auto *card = new QFrame;
    card->setFrameShape(QFrame::StyledPanel);
    card->setMinimumWidth(larguraMinima);
    card->setMaximumWidth(larguraMaxima);
    auto *l = new QVBoxLayout(card);
    l->setContentsMargins(24, 24, 24, 24);
    l->setSpacing(12);
    auto *i = new QLabel;
    i->setPixmap(app_icons::pixmap(icone, 56, cor));
    i->setAlignment(Qt::AlignCenter);
    auto *t = new QLabel(texto);
    t->setWordWrap(true);
    t->setAlignment(Qt::AlignCenter);
    l->addWidget(i);
    l->addWidget(t);
    return card;
}
