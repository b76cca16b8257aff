#pragma once

#include "app/modules/integracoes/delivery/pages/components/delivery_pedido_acoes.h"
#include "app/modules/pdv/submodules/venda/stores/venda_store.h"
#include "app/shared/components/slidable/action_pane.h"
#include "platform/observable/observable.h"

#include <QWidget>

#include <optional>

class DeliveryController;
class DeliveryPedidoInformacoesAuxiliares;
class DeliveryPedidoStatusWidget;
class QLabel;
class SlideToRevealItem;

// One order on the board's list: a card that slides to reveal its actions
// (EXCLUIR and EDITAR at the start; the NFC-e, the answer to a cancellation
// request and the next status at the end). It holds the sale it shows, so a
// reload of the board never leaves it on a freed store.
class DeliveryPedidoItemWidget : public QWidget {
    Q_OBJECT
public:
    DeliveryPedidoItemWidget(VendaPtr pedido, DeliveryController *controller, QWidget *parent = nullptr);
    ~DeliveryPedidoItemWidget() override;

    const VendaPtr &pedido() const { return pedido_; }
    SlideToRevealItem *deslizante() const { return slide_; }
    void setGanchos(DeliveryPedidoAcoesGanchos g) { ganchos_ = std::move(g); }

    // What the card shows, worked out from the order and the board.
    struct Vista {
        QString data;
        std::optional<QString> ordemPagamentoPendente;  // the marker's tooltip
        QString cliente;
        bool nfceEmitida = false;
        bool auxiliar = false;
        QString entrega;
        std::optional<QString> outroDispositivo;  // the creating terminal's name
        bool destacado = false;
        bool excluir = false, editar = false;
        bool nfce = false, responderCancelamento = false;
        std::optional<EnumDeliveryPedidoStatus> proximo;
        bool cancelada = false;
        bool operator==(const Vista &) const = default;
    };
    Vista vista() const { return vista_; }

signals:
    // A tap on the card that was not a slide.
    void tocado(VendaPtr pedido);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void ajustarAltura();
    Vista calcular() const;
    void aplicar(const Vista &v);
    bool destacado() const;
    void destacar(bool d);
    std::optional<ActionPane> startActionPane(const Vista &v);
    std::optional<ActionPane> endActionPane(const Vista &v);
    DeliveryPedidoAcoes acoes();
    std::function<void()> depois(std::function<void()> f);

    VendaPtr pedido_;
    DeliveryController *controller_;
    DeliveryPedidoAcoesGanchos ganchos_;
    Vista vista_;
    bool aplicada_ = false;
    class Moldura;
    Moldura *moldura_;
    SlideToRevealItem *slide_;
    QLabel *data_;
    QWidget *marcador_;
    DeliveryPedidoStatusWidget *status_;
    QLabel *cliente_;
    QLabel *nfce_;
    DeliveryPedidoInformacoesAuxiliares *auxiliar_ = nullptr;
    QLabel *entrega_;
    QWidget *dispositivo_;
    QLabel *nomeDispositivo_;
    observable::Reaction reacao_;
    observable::Reaction destaque_;
};
