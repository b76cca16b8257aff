/*
 * Shows a dark bar along the bottom of a window after a file is saved, with a button that opens
 * it. show() creates the bar, places it and starts its timer; the button or the timer, whichever
 * comes first, discards it.
 */
#include "app/shared/components/snackbar/snack_bar_open_file.h"

#include "app/shared/values/styles/app_theme.h"
#include "platform/modular/modular.h"

#include <QApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

SnackBarOpenFile::SnackBarOpenFile(const QString &path, QWidget *parent) : QWidget(parent), path_(path) {
    setObjectName(QStringLiteral("snack bar open file"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 6, 8, 6);
    auto *text = new QLabel(QStringLiteral("Arquivo salvo com sucesso."));
    text->setStyleSheet(QStringLiteral("color:white;"));
    row->addWidget(text, 1);
    auto *open = new QPushButton(QStringLiteral("ABRIR"));
    open->setObjectName(QStringLiteral("btn abrir"));
    open->setFlat(true);
    open->setCursor(Qt::PointingHandCursor);
    open->setStyleSheet(QStringLiteral("QPushButton{color:#ffffeb3b;border:none;background:transparent;padding:8px;"
                                       "font-weight:600;}"));
    connect(open, &QPushButton::clicked, this, &SnackBarOpenFile::open);
    row->addWidget(open);
}

SnackBarOpenFile *SnackBarOpenFile::show(QWidget *ctx, const QString &path) {
    // Without a context or an active window there is no host, and the bar appears as a window of
    // its own.
    QWidget *host = ctx ? ctx->window() : QApplication::activeWindow();
    auto *bar = new SnackBarOpenFile(path, host);
    if (host) {
        const int h = bar->sizeHint().height();
        bar->setGeometry(0, host->height() - h, host->width(), h);
    }
    // The static show() hides the inherited one, so the base class is named.
    bar->QWidget::show();
    bar->raise();
    // The bar is the timer's context object: once it is destroyed, the pending call is dropped.
    QTimer::singleShot(displayMs, bar, [bar] { modular::Modular::discard(bar); });
    return bar;
}

void SnackBarOpenFile::open() {
    QDesktopServices::openUrl(QUrl::fromLocalFile(path_));
    modular::Modular::discard(this);
}

void SnackBarOpenFile::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x32, 0x32, 0x32));
}
