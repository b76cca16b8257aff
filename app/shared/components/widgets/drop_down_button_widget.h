#pragma once

#include <QComboBox>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

// Decoration of a form field: label ("* " in front when required), enabled.
struct FieldDecoration {
    QString label = {};
    bool required = false;
    bool enabled = true;
    bool outlined = true;
    QMargins contentPadding = QMargins(12, 8, 12, 8);
    QString labelText() const { return required ? QStringLiteral("* ") + label : label; }
};

// The application's drop-down form field over values of any kind (QVariant).
class DropDownButtonWidget : public QWidget {
    Q_OBJECT
public:
    struct Entry {
        QVariant value;
        QString label;
    };
    struct Options {
        std::function<void(const QVariant &)> onChanged = {};
        std::function<void(const QVariant &)> onSaved = {};
        std::function<std::optional<QString>(const QVariant &)> validator = {};
        std::optional<bool> isExpanded = {};
        FieldDecoration decoration = {};
        QString objectName = {};
    };
    DropDownButtonWidget(QList<Entry> items, QVariant value, Options options, QWidget *parent = nullptr);

    QVariant value() const;
    void setValue(const QVariant &value);
    void setItems(QList<Entry> items, const QVariant &value);
    // Runs the validator and shows its error under the field; true when valid.
    bool validate();
    // The enclosing form was saved.
    void save();
    QComboBox *combo() const { return combo_; }
    QString errorText() const;

private:
    Options options_;
    QList<Entry> items_;
    QComboBox *combo_;
    QLabel *label_;
    QLabel *error_;
};
