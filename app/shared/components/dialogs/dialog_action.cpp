/*
 * Builds the text buttons that dialogs put in their action row. A DialogAction holds a recipe that
 * makes its TextButton only once build() supplies a parent, and hasFocus() later examines the
 * widget that build() stored. The button's colours come from restyle(), which runs at construction
 * and again when the text colour changes.
 */
#include "app/shared/components/dialogs/dialog_action.h"

#include "app/shared/values/styles/app_theme.h"

#include <QApplication>

DialogAction DialogAction::text(const QString &label, std::function<void()> onPressed, const QString &objectName,
                                bool enabled) {
    return DialogAction([=](QWidget *parent) -> QWidget * {
        auto *b = new TextButton(label, onPressed, parent);
        if (!objectName.isEmpty()) b->setObjectName(objectName);
        // Without a callback the button is disabled, even when enabled is true.
        b->setEnabled(enabled && bool(onPressed));
        return b;
    });
}

bool DialogAction::hasFocus() const {
    QWidget *w = state_->widget;
    if (!w) return false;
    // Asks the button's own window for its focus widget, so the answer holds while that window is
    // inactive.
    QWidget *focus = w->window() ? w->window()->focusWidget() : nullptr;
    return focus && (focus == w || w->isAncestorOf(focus));
}

TextButton::TextButton(const QString &label, std::function<void()> onPressed, QWidget *parent, bool upperCase)
    : QPushButton(upperCase ? label.toUpper() : label, parent) {
    // QDialog would otherwise let Enter press this button from elsewhere in the dialog.
    setAutoDefault(false);
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFont(AppTheme::font(TextStyle::labelLarge));
    setMinimumHeight(40);
    if (onPressed) connect(this, &QPushButton::clicked, this, [onPressed] { onPressed(); });
    restyle();
}

void TextButton::setTextColor(const QColor &c) {
    color_ = c;
    restyle();
}

void TextButton::restyle() {
    const QColor c = color_.value_or(AppTheme::primary());
    QColor hover = c;
    // Alpha runs to 255: 25 tints about 10%, 45 about 18%.
    hover.setAlpha(25);
    QColor focus = c;
    focus.setAlpha(45);
    setStyleSheet(QStringLiteral("QPushButton{color:%1;background:transparent;border:none;border-radius:20px;"
                                 "padding:8px 12px;}"
                                 "QPushButton:hover{background:%2;}"
                                 "QPushButton:focus{background:%3;}"
                                 "QPushButton:disabled{color:%4;}")
                      .arg(AppTheme::css(c), AppTheme::css(hover), AppTheme::css(focus),
                           AppTheme::css(AppTheme::disabledColor())));
}
