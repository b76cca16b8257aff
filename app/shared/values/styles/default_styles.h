#pragma once

#include "app/shared/components/widgets/drop_down_button_widget.h"

#include <QColor>
#include <QFont>
#include <QString>

class QAbstractButton;

// The small style helpers many screens share.
namespace DefaultStyles {

// The kit's flat text button: primary-coloured text, at least 64 wide and 36
// high, 8 of inner space at the left and right and none above and below.
void flatButtonStyle(QAbstractButton *button);

struct EstiloTexto {
    QFont font;
    QColor color;
};
// The large body text in the theme's disabled colour.
EstiloTexto textStyleDisabledColor();

// A field decoration: "* " in front of the label when required.
inline FieldDecoration inputDecoration(const QString &label, bool required = false, bool enabled = true) {
    FieldDecoration d;
    d.label = label;
    d.required = required;
    d.enabled = enabled;
    return d;
}

// A short message over the main window, on dark grey.
void toast(const QString &message);

}  // namespace DefaultStyles
