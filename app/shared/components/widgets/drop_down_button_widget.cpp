/*
 * Stacks a label, a combo box and an error line into one form field. items_ and the combo's rows
 * are filled together in setItems and share their order, so a combo index also addresses items_. A
 * user's choice goes to onChanged, while validate and save pass the current value to their own
 * callbacks.
 */
#include "app/shared/components/widgets/drop_down_button_widget.h"

#include "app/shared/values/styles/app_theme.h"

#include <QLabel>
#include <QVBoxLayout>

DropDownButtonWidget::DropDownButtonWidget(QList<Entry> items, QVariant value, Options options, QWidget *parent)
    : QWidget(parent), options_(std::move(options)) {
    if (!options_.objectName.isEmpty()) setObjectName(options_.objectName);
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(2);
    label_ = new QLabel(options_.decoration.labelText());
    label_->setFont(AppTheme::font(TextStyle::bodySmall));
    label_->setVisible(!options_.decoration.label.isEmpty());
    col->addWidget(label_);
    combo_ = new QComboBox;
    combo_->setFont(AppTheme::font(TextStyle::bodyLarge, QFont::Normal));
    const QMargins pad = options_.decoration.contentPadding;
    // The order is top, right, bottom, left: the default padding becomes 8, 32, 8 and 12 pixels.
    combo_->setStyleSheet(QStringLiteral("QComboBox{padding:%1px %2px %3px %4px;}")
                              .arg(pad.top())
                              .arg(pad.right() + 20)
                              .arg(pad.bottom())
                              .arg(pad.left()));
    combo_->setSizePolicy(options_.isExpanded.value_or(false) ? QSizePolicy::Expanding : QSizePolicy::Preferred,
                          QSizePolicy::Fixed);
    combo_->setEnabled(options_.decoration.enabled);
    col->addWidget(combo_);
    error_ = new QLabel;
    error_->setObjectName(QStringLiteral("field error"));
    error_->setFont(AppTheme::font(TextStyle::bodySmall));
    error_->setStyleSheet(QStringLiteral("color:%1;").arg(AppTheme::css(AppTheme::errorColor())));
    error_->setWordWrap(true);
    error_->hide();
    col->addWidget(error_);
    setItems(std::move(items), value);
    // activated comes only from the user, so setValue and setItems do not call onChanged; picking
    // the same row again does.
    connect(combo_, &QComboBox::activated, this, [this](int i) {
        if (options_.onChanged && i >= 0 && i < items_.size()) options_.onChanged(items_[i].value);
    });
}

void DropDownButtonWidget::setItems(QList<Entry> items, const QVariant &value) {
    // Clearing and refilling move the current index several times; listeners on the combo hear
    // none of it.
    QSignalBlocker block(combo_);
    items_ = std::move(items);
    combo_->clear();
    for (const Entry &e : items_) combo_->addItem(e.label, e.value);
    setValue(value);
}

QVariant DropDownButtonWidget::value() const {
    const int i = combo_->currentIndex();
    return i >= 0 ? items_[i].value : QVariant();
}

void DropDownButtonWidget::setValue(const QVariant &value) {
    // With duplicate values the last match wins: 3 in the list 3, 5, 3 selects row 2. An invalid
    // or unknown value leaves -1, which clears the selection.
    int found = -1;
    for (int i = 0; i < items_.size(); ++i)
        if (value.isValid() && items_[i].value == value) found = i;
    combo_->setCurrentIndex(found);
}

bool DropDownButtonWidget::validate() {
    // No value means valid; an empty string still counts as an error.
    std::optional<QString> err;
    if (options_.validator) err = options_.validator(value());
    error_->setText(err.value_or(QString()));
    error_->setVisible(err.has_value());
    return !err;
}

void DropDownButtonWidget::save() {
    if (options_.onSaved) options_.onSaved(value());
}

QString DropDownButtonWidget::errorText() const { return error_->isVisible() ? error_->text() : QString(); }
