/*
 * Builds the rows and headings of the settings cards from plain Qt widgets, leaving out the second
 * label when its text is empty.
 */
#include "app/modules/administrativo/config_comprovantes/components/switch_linha_widget.h"

#include "app/shared/values/styles/app_theme.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

SwitchLinhaWidget::SwitchLinhaWidget(const QString &titulo, const QString &subtitulo, QWidget *parent) : QWidget(parent) {
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 4, 0, 4);
    col->setSpacing(0);
    // Created without a parent; adding it to the layout installed on this widget makes this its
    // owner.
    chave_ = new QCheckBox(titulo);
    chave_->setObjectName(titulo);
    col->addWidget(chave_);
    if (!subtitulo.isEmpty()) {
        auto *s = new QLabel(subtitulo);
        s->setWordWrap(true);
        s->setFont(AppTheme::font(TextStyle::bodySmall));
        s->setStyleSheet(QStringLiteral("color: palette(mid);"));
        s->setContentsMargins(26, 0, 0, 0);
        col->addWidget(s);
    }
}

// The returned widget has no parent, so the caller has to place it in a layout or delete it.
QWidget *tituloCartao(const QString &titulo, const QString &descricao) {
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 8, 0, 8);
    auto *t = new QLabel(titulo);
    t->setFont(AppTheme::font(TextStyle::titleMedium, QFont::Bold));
    col->addWidget(t);
    if (!descricao.isEmpty()) {
        auto *d = new QLabel(descricao);
        d->setWordWrap(true);
        col->addWidget(d);
    }
    return w;
}
