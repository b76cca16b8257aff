#pragma once

#include <QPointer>
#include <QPushButton>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// One action of a dialog. The builder makes the control; the frame keeps the
// built control so that it can tell whether an action has the keyboard focus.
class DialogAction {
public:
    using Builder = std::function<QWidget *(QWidget *parent)>;
    explicit DialogAction(Builder builder) : state_(std::make_shared<State>(State{std::move(builder), {}})) {}

    // The ready-made dialogs' text button: upper-case label in the primary colour.
    static DialogAction text(const QString &label, std::function<void()> onPressed, const QString &objectName = {},
                             bool enabled = true);

    QWidget *build(QWidget *parent) const {
        state_->widget = state_->builder(parent);
        return state_->widget;
    }
    // The control made by the last build (none before it).
    QWidget *widget() const { return state_->widget; }
    bool hasFocus() const;

private:
    struct State {
        Builder builder;
        QPointer<QWidget> widget;
    };
    std::shared_ptr<State> state_;
};

// Flat text button of dialogs and sheets (label in upper case when asked).
class TextButton : public QPushButton {
    Q_OBJECT
public:
    TextButton(const QString &label, std::function<void()> onPressed, QWidget *parent = nullptr, bool upperCase = true);
    void setTextColor(const QColor &c);

private:
    void restyle();
    std::optional<QColor> color_;
};
