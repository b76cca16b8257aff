/*
 * Builds one settings row from plain Qt widgets and hands the checkbox back through the reference
 * parameter, so the caller can connect it; the row's layout makes the row its parent, while the
 * row itself is returned without one.
 */
#include "app/modules/administrativo/base_centralizada/components/linha_switch.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

QWidget *linhaSwitch(const QString &titulo, const QString &subtitulo, const QString &nomeChave, QCheckBox *&chave) {
    auto *linha = new QWidget;
    auto *l = new QHBoxLayout(linha);
    l->setContentsMargins(0, 0, 0, 0);
    chave = new QCheckBox;
    chave->setObjectName(nomeChave);
    l->addWidget(chave, 0, Qt::AlignTop);
    auto *textos = new QVBoxLayout;
    auto *t = new QLabel(titulo);
    QFont f = t->font();
    f.setBold(true);
    t->setFont(f);
    textos->addWidget(t);
    auto *s = new QLabel(subtitulo);
    s->setWordWrap(true);
    textos->addWidget(s);
    l->addLayout(textos, 1);
    return linha;
}
