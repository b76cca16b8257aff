/*
 * Builds a scroll area whose inner widget follows the viewport's width, so that rows added to the
 * column fill it.
 */
#include "app/modules/estoque/components/lista_rolavel.h"

#include <QScrollArea>
#include <QVBoxLayout>

QScrollArea *listaRolavel(QVBoxLayout *&linhas) {
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *corpo = new QWidget;
    linhas = new QVBoxLayout(corpo);
    linhas->setContentsMargins(0, 0, 0, 0);
    linhas->setSpacing(0);
    scroll->setWidget(corpo);
    return scroll;
}
