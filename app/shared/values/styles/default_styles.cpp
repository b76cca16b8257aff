/*
 * Turns the current theme into ready-made widget styles and passes short messages on to Toast.
 */
#include "app/shared/values/styles/default_styles.h"

#include "app/shared/plugins/fullscreen/fullscreen_plugin.h"
#include "app/shared/values/styles/app_theme.h"

#include <QAbstractButton>

namespace DefaultStyles {

void flatButtonStyle(QAbstractButton *button) {
    button->setMinimumSize(64, 36);
    // The colour is written into the sheet as text, so a button styled earlier keeps its old
    // colour after AppTheme::setColors until this runs on it again.
    button->setStyleSheet(QStringLiteral("QAbstractButton { color: %1; background: transparent; border: none;"
                                         " padding: 0px 8px; }")
                              .arg(AppTheme::primary().name()));
}

EstiloTexto textStyleDisabledColor() { return {AppTheme::font(TextStyle::bodyLarge), AppTheme::disabledColor()}; }

void toast(const QString &message) { Toast::show(message); }

}  // namespace DefaultStyles
