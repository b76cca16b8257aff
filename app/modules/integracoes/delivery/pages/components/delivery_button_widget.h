#pragma once

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

class QPushButton;

// A flat push button of the delivery screens, optionally followed by a small
// gap, only as wide as its label (or the minimum width given). Disabled, it
// takes the theme's disabled colours whatever colours it was given.
class DeliveryButtonWidget : public QWidget {
    Q_OBJECT
public:
    DeliveryButtonWidget(const QString &label, const QColor &color, const QColor &labelColor, std::function<void()> action,
                         bool gap = false, std::optional<int> minWidth = std::nullopt, bool enabled = true,
                         const QColor &splashColor = QColor(), QWidget *parent = nullptr);

    QPushButton *botao() const { return botao_; }
    QString label() const;
    bool habilitado() const;

    static constexpr int kGap = 4;

private:
    QPushButton *botao_;
};
