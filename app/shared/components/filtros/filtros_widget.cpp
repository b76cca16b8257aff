/*
 * Lays out a heading, a scrolling form with the owner's controls and a "Filtrar" button that stays
 * below the scroll area. A click runs filtrar(), which validates the form, saves it, calls the
 * owner and may then ask to be closed, in that order. A failed validation stops before anything is
 * saved, and a standard exception from any of these steps ends in an error dialog.
 */
#include "app/shared/components/filtros/filtros_widget.h"

#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/button_widget.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/utils/stack_trace.h"
#include "app/shared/values/styles/app_theme.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

FiltrosWidget::FiltrosWidget(QList<QWidget *> controls, std::function<void()> onAplicar,
                             FiltrosOrientation orientation, Options options, QWidget *parent)
    : QWidget(parent), onAplicar_(std::move(onAplicar)), options_(options) {
    setObjectName(QStringLiteral("FiltrosWidget"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 15);
    col->setSpacing(0);

    auto *heading = new QHBoxLayout;
    heading->setContentsMargins(15, 15, 15, 5);
    auto *title = new QLabel(QStringLiteral("Filtros"), this);
    title->setFont(AppTheme::font(TextStyle::titleLarge, QFont::Medium));
    heading->addWidget(title, 1);
    // Only portrait gets a close button; in landscape closeButton() stays null.
    if (orientation == FiltrosOrientation::portrait) {
        close_ = new QToolButton(this);
        app_icons::setButtonIcon(close_, AppIcon::close);
        close_->setToolTip(QStringLiteral("Fechar"));
        close_->setAutoRaise(true);
        connect(close_, &QToolButton::clicked, this, &FiltrosWidget::close);
        heading->addWidget(close_);
    }
    col->addLayout(heading);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    form_ = new QWidget(scroll);
    form_->setObjectName(QStringLiteral("FiltrosForm"));
    // The flag starts off; the first failed filtrar() turns it on, and nothing here turns it off
    // again.
    form::setValidateAlways(form_, false);
    auto *controlsCol = new QVBoxLayout(form_);
    controlsCol->setContentsMargins(15, 15, 15, 15);
    controlsCol->setSpacing(15);
    for (QWidget *c : controls) {
        // The form becomes the parent and deletes the controls with itself, so the caller must not
        // delete them later. The list must hold no null pointer.
        c->setParent(form_);
        controlsCol->addWidget(c);
    }
    // Takes up the spare height, so that a few controls stay at the top.
    controlsCol->addStretch();
    scroll->setWidget(form_);
    col->addWidget(scroll, 1);

    auto *buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(15, 0, 15, 0);
    ButtonWidget::Options bo;
    bo.style = options_.filtrarButtonEnabled ? ButtonDefaultStyle::primary : ButtonDefaultStyle::disabled;
    bo.objectName = QStringLiteral("btn filtrar");
    button_ = new ButtonWidget([this] { filtrar(); }, QStringLiteral("Filtrar"), bo, this);
    buttonRow->addWidget(button_);
    col->addLayout(buttonRow);
}

bool FiltrosWidget::validateAlways() const { return form::validateAlways(form_); }

// Hides QWidget::close() and only emits the signal; the panel itself stays visible until its owner
// acts.
void FiltrosWidget::close() { emit closeRequested(); }

bool FiltrosWidget::filtrar() {
    // Guards direct calls too, since filtrar() is public and the style alone belongs to the
    // button.
    if (!options_.filtrarButtonEnabled) return false;
    try {
        if (!form::validate(form_)) {
            form::setValidateAlways(form_, true);
            return false;
        }
        form::save(form_);
        if (onAplicar_) onAplicar_();
        // Reached only when the callback returned without throwing, so a failed apply leaves the
        // panel open.
        if (options_.popOnAplicarFiltrosPressed) close();
        return true;
    } catch (const std::exception &e) {
        qWarning().noquote() << captureStackTrace();
        ErrorDialog::show(this, exceptionText(e));
        return false;
    }
}
