#pragma once

#include <QPushButton>

#include <functional>

// The small flat add button: a round plus badge and the label. Without a
// callback it is drawn in the disabled colour and does nothing.
class ButtonAddItemWidget : public QPushButton {
    Q_OBJECT
public:
    ButtonAddItemWidget(const QString &label, std::function<void()> onPressed = {}, const QString &key = {},
                        QWidget *parent = nullptr);
    void setOnPressed(std::function<void()> onPressed);

private:
    void restyle();
    std::function<void()> onPressed_;
};
