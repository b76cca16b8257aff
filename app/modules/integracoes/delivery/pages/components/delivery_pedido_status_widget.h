#pragma once

#include "app/modules/pdv/submodules/venda/stores/venda_store.h"
#include "platform/observable/observable.h"

#include <QColor>
#include <QProperty>
#include <QWidget>

#include <optional>

class QLabel;
class QScrollArea;

// The state of a delivery order in a rounded label coloured by that state,
// with the time spent in it. It keeps the sale it shows alive, and runs the
// sale's one-second elapsed-time timer while any badge of that sale lives.
class DeliveryPedidoStatusWidget : public QWidget {
    Q_OBJECT
public:
    explicit DeliveryPedidoStatusWidget(VendaPtr venda, QWidget *parent = nullptr);
    ~DeliveryPedidoStatusWidget() override;

    struct Conteudo {
        QString texto;
        bool relogio = false;
        QString tempo;
        QColor cor;
        QColor fundo;
        bool operator==(const Conteudo &) const = default;
    };
    // What the badge shows for that sale now.
    static Conteudo conteudoDe(const VendaStore &venda);
    Conteudo conteudo() const { return conteudo_.value(); }
    // "Em preparo 5 minutos": the texts shown, in order.
    QString textoMostrado() const;
    QSize sizeHint() const override;

private:
    void mostrar();
    void seguirDelivery();
    VendaPtr venda_;
    DeliveryPtr ticando_;
    QProperty<Conteudo> conteudo_;
    observable::Reactions reacoes_;
    QScrollArea *rolagem_;
    QWidget *pilula_;
    QLabel *texto_;
    QLabel *relogio_;
    QLabel *tempo_;
    std::optional<Conteudo> mostrado_;
    QSize tamanho_;
};
