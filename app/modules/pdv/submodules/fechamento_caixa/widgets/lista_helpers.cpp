/*
 * Builds a grey horizontal line without a parent, so the caller must place it in a layout or
 * otherwise take ownership.
 */
#include "app/modules/pdv/submodules/fechamento_caixa/widgets/lista_helpers.h"

#include <QFrame>
#include <QLayout>

QFrame *divisorLista() {
    auto *f = new QFrame;
    f->setFrameShape(QFrame::HLine);
    f->setStyleSheet(QStringLiteral("color: #e0e0e0;"));
    return f;
}
