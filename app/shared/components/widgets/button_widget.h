#pragma once

#include <QPropertyNotifier>
#include <QPushButton>

#include <functional>
#include <optional>

// The five colour styles of the standard button.
enum class ButtonDefaultStyle { primary, secondary, white, disabled, transparent };

struct ButtonStyleColors {
    QColor background;
    QColor text;
};
// Colours of a style under the current customisation.
ButtonStyleColors buttonStyleColors(ButtonDefaultStyle style);

// The application's standard full-width, stadium-shaped button. Without a
// callback, or with the disabled style, it cannot be pressed.
class ButtonWidget : public QPushButton {
    Q_OBJECT
public:
    struct Options {
        std::optional<ButtonDefaultStyle> style = {};
        QIcon icon = {};
        std::optional<bool> shadowEnable = {};
        std::optional<QColor> focusColor = {};
        QString objectName = {};
    };

    ButtonWidget(std::function<void()> onPressed, const QString &text, Options options, QWidget *parent = nullptr);
    ButtonWidget(std::function<void()> onPressed, const QString &text, QWidget *parent = nullptr)
        : ButtonWidget(std::move(onPressed), text, Options{}, parent) {}

    ButtonDefaultStyle buttonStyle() const { return style_; }
    bool hasShadow() const { return elevation_ > 0; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void restyle();
    std::function<void()> onPressed_;
    ButtonDefaultStyle style_;
    int elevation_ = 0;
    std::optional<QColor> focusColor_;
    QPropertyNotifier colorsNotifier_;
};
