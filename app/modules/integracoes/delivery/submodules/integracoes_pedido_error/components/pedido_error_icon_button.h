#pragma once

#include <QToolButton>

#include <functional>

// The boards' warning button for failed order imports: a warning icon with
// a red badge carrying the count; hidden while its flag is off.
class PedidoErrorIconButton : public QToolButton {
public:
    PedidoErrorIconButton(bool visivel, int quantidade, std::function<void()> onPressed, QWidget *parent = nullptr);

    void atualizar(bool visivel, int quantidade);
    int quantidade() const { return quantidade_; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    int quantidade_ = 0;
};
