#pragma once

#include "app/modules/mesas_comandas/stores/mesa_comanda_store.h"

#include <QWidget>

#include <functional>
#include <vector>

// One card of the board: outline and ribbon in the status colour, the
// identifier, the elapsed time or status name, the observation and the
// payment-order and partial-payment marks. Redrawn whenever its store changes.
class CardMesaComanda : public QWidget {
    Q_OBJECT
public:
    CardMesaComanda(MesaComandaPtr card, bool narrow, QWidget *parent = nullptr);

    const MesaComandaPtr &card() const { return card_; }
    void setNarrow(bool narrow);
    // Tap and right click; both ignored while the card is loading, the tap
    // also while its table is blocked.
    std::function<void()> onTap;
    std::function<void(const QPoint &global)> onMenu;
    bool tapHabilitado() const;
    bool menuHabilitado() const;

    QString textoOrdemPagamento() const;
    static constexpr const char *kTextoPagamentoParcial = "Pagamento parcial";

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    bool event(QEvent *e) override;

private:
    QRect rectOrdem() const;
    QRect rectPagamento() const;
    int tamanhoIcone() const { return narrow_ ? 14 : 18; }

    MesaComandaPtr card_;
    bool narrow_ = false;
    std::vector<QPropertyNotifier> notifiers_;
};
