/*
 * Stacks a picture, an optional text and an optional row of buttons in a centred column.
 * sizePicture runs at the end of the constructor, so the label has a pixmap from the start, and
 * again at each show, when the real window can be measured. A resize in between keeps the pixmap
 * of the last run.
 */
#include "app/shared/components/widgets/nenhum_registro_widget.h"

#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/os/paths.h"

#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

NenhumRegistroWidget::NenhumRegistroWidget(const QString &text, QList<QWidget *> actions, EnumNenhumRegistroIcon,
                                           QWidget *parent)
    : QWidget(parent), text_(text) {
    setObjectName(QStringLiteral("nenhum registro"));
    auto *col = new QVBoxLayout(this);
    col->setAlignment(Qt::AlignCenter);
    col->setSpacing(0);
    picture_ = new QLabel;
    picture_->setAlignment(Qt::AlignCenter);
    col->addWidget(picture_, 0, Qt::AlignHCenter);
    // A blank text creates no label, so label_ stays null and showsText answers false, while
    // text() still returns what was passed.
    if (ext::notIsNullOrWhiteSpace(text)) {
        col->addSpacing(30);
        label_ = new QLabel(text);
        label_->setObjectName(QStringLiteral("nenhum registro text"));
        label_->setAlignment(Qt::AlignCenter);
        label_->setWordWrap(true);
        label_->setFont(AppTheme::font(TextStyle::bodyLarge));
        label_->setStyleSheet(QStringLiteral("color:#ff616161;"));
        col->addWidget(label_);
    }
    if (!actions.isEmpty()) {
        col->addSpacing(15);
        auto *row = new QHBoxLayout;
        row->setAlignment(Qt::AlignHCenter);
        for (QWidget *a : actions) {
            // Only the horizontal policy is replaced; each button keeps its vertical one. The
            // entries are dereferenced here, so the list must hold no null.
            a->setSizePolicy(QSizePolicy::Preferred, a->sizePolicy().verticalPolicy());
            row->addWidget(a);
        }
        col->addLayout(row);
    }
    sizePicture();
}

NenhumRegistroWidget *NenhumRegistroWidget::semFiltragem(QWidget *parent) {
    return new NenhumRegistroWidget(QStringLiteral("Aplique o filtro para exibir os resultados desejados."), {},
                                    EnumNenhumRegistroIcon::empty, parent);
}

bool NenhumRegistroWidget::showsText() const { return label_ != nullptr; }

int NenhumRegistroWidget::pictureWidth(const QSize &screen) {
    // 1280x720 gives 360 and 400x800 gives 320; a square screen takes the 80 % branch.
    if (screen.width() > screen.height()) return screen.height() / 2;
    return int(screen.width() * 0.8);
}

void NenhumRegistroWidget::sizePicture() {
    // The size comes from the visible window around this widget, else from the primary screen,
    // else stays at 1280x720. A widget without a parent is its own window and is skipped, since
    // its size says nothing about the space around it.
    QSize screenSize(1280, 720);
    if (window() && window() != this && window()->isVisible()) screenSize = window()->size();
    else if (const QScreen *s = QGuiApplication::primaryScreen()) screenSize = s->availableGeometry().size();
    // Kept modest inside small boxes.
    int w = pictureWidth(screenSize);
    // Before the first show the width is only Qt's default, not one set by a layout, so it limits
    // the picture only once visible.
    if (width() > 0 && isVisible()) w = qMin(w, width());
    const QString asset = os::Paths::asset(QStringLiteral("images/undraw_empty_xct9.png"));
    QPixmap pm;
    if (QFile::exists(asset)) pm = QPixmap(asset).scaledToWidth(w, Qt::SmoothTransformation);
    else {
        // A stand-in for the picture: the empty tray, light enough to stay behind the text.
        QColor cor = AppTheme::secondary();
        cor.setAlphaF(0.35);
        // The tray stops at 160 px: a computed width of 360 draws it at 160, one of 120 at 120.
        pm = app_icons::pixmap(AppIcon::empty, qMin(w, 160), cor);
    }
    picture_->setPixmap(pm);
}

void NenhumRegistroWidget::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
}

void NenhumRegistroWidget::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    sizePicture();
}
