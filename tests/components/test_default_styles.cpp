/*
 * Checks shared style helpers on a real button and on plain values.
 */
#include "app/shared/values/styles/app_theme.h"
#include "app/shared/values/styles/default_styles.h"

#include <QPushButton>

#include <gtest/gtest.h>

TEST(DefaultStyles, FlatButtonRequiredLabelAndDisabledText) {
    QPushButton b(QStringLiteral("OK"));
    DefaultStyles::flatButtonStyle(&b);
    // The style's minimum size is applied once the button is shown, so the measures come after
    // this.
    b.show();
    EXPECT_GE(b.width(), 64);
    EXPECT_GE(b.height(), 36);
    EXPECT_TRUE(b.styleSheet().contains(AppTheme::primary().name()));
    // The second argument marks a required field, which prefixes the label.
    EXPECT_EQ(DefaultStyles::inputDecoration(QStringLiteral("Nome"), true).labelText(), QStringLiteral("* Nome"));
    EXPECT_EQ(DefaultStyles::inputDecoration(QStringLiteral("Nome")).labelText(), QStringLiteral("Nome"));
    EXPECT_EQ(DefaultStyles::textStyleDisabledColor().color, AppTheme::disabledColor());
}
