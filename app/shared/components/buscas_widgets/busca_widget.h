#pragma once

#include "app/shared/components/form/form_field.h"

#include <QVariant>

#include <functional>
#include <optional>

class QToolButton;

// The read-only field of a record picker: a tap runs onTap (the pickers open
// their search page there), the clear button ("Limpar") runs onClear. Only
// the owner sets the text; a disabled field is always valid.
class BuscaWidget : public FormTextField {
    Q_OBJECT
public:
    struct Params {
        QString label;
        bool required = false;
        QString text = {};
        bool enabled = true;
        std::function<void()> onTap = {};
        std::function<void()> onClear = {};
        std::optional<bool> clearVisible = {};
        FieldValidator validator = {};
        std::function<void(const QString &)> onChanged = {};
    };
    explicit BuscaWidget(Params params, QWidget *parent = nullptr);

    void setText(const QString &text);
    void setEnabledPicker(bool enabled);
    void setClearVisible(std::optional<bool> visible);
    void setOnTap(std::function<void()> onTap) { params_.onTap = std::move(onTap); }
    QToolButton *clearButton() const { return clear_; }
    bool validate() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateClear();
    Params params_;
    QToolButton *clear_ = nullptr;
};

// Opens a register's search page and hands the record it closes with to
// onRecord; nothing happens when it closes without one.
namespace busca {
void selecionar(const QString &path, const QVariant &arguments, std::function<void(const QVariant &)> onRecord);
}
