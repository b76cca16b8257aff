#pragma once

#include "app/modules/integracoes/delivery/pages/components/delivery_pedido_acoes.h"
#include "app/modules/pdv/submodules/venda/stores/venda_store.h"
#include "platform/observable/observable.h"

#include <QPoint>
#include <QWidget>

#include <optional>

class DeliveryController;
class DeliveryPedidoController;
class LinhasSobDemanda;
class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;

// The open order in detail: a scrolling column of sections above a footer
// with the options (EXCLUIR, EDITAR, TRANSMITIR NFC-e; one "MAIS OPÇÕES"
// menu at 500 pixels or narrower) and the next-status button. It follows
// the order controller's order and redraws when that or the order changes.
class DeliveryPedidoWidget : public QWidget {
    Q_OBJECT
public:
    DeliveryPedidoWidget(DeliveryController *controller, DeliveryPedidoController *pedidoController,
                         QWidget *parent = nullptr);
    ~DeliveryPedidoWidget() override;

    void setGanchos(DeliveryPedidoAcoesGanchos g) { ganchos_ = std::move(g); }

    struct Linha {
        QString descricao;
        double valor = 0;
        bool negrito = false;
        bool operator==(const Linha &) const = default;
    };
    struct Opcao {
        bool oferecida = false;
        bool habilitada = false;
        bool operator==(const Opcao &) const = default;
    };
    // What the view shows, worked out from the order and the board.
    struct Modelo {
        enum class Estado { carregando, vazio, pedido } estado = Estado::vazio;
        VendaPtr pedido;
        QString titulo, origem, data, cliente;
        bool auxiliar = false;
        std::optional<QString> nota;  // "NFC-e Emitida" / "NFC-e Cancelada"
        QString documento, endereco, fone;
        bool avisoEndereco = false;
        std::optional<int> numeroAtendimento;
        QString tipoEntrega, cobranca;
        QString observacao;
        QList<std::pair<VendaItemPtr, QList<VendaItemPtr>>> itens;
        QList<OrdemPagamentoPtr> ordens;
        QList<Linha> totais;
        std::optional<QString> tituloPagamento;
        QStringList pagamento;
        std::optional<QString> outroDispositivo;
        bool cancelada = false;
        Opcao excluir, editar, nfce;
        std::optional<EnumDeliveryPedidoStatus> proximo;
        bool operator==(const Modelo &) const = default;
    };
    Modelo modelo() const { return modelo_; }

protected:
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Modelo calcular() const;
    void desenhar(const Modelo &m);
    // `itensAntes`: the lines of the same order drawn before, whose heights the new ones start with.
    QWidget *secoes(const Modelo &m, const LinhasSobDemanda *itensAntes);
    void desenharRodape();
    void abrirMaisOpcoes();
    DeliveryPedidoAcoes acoes();

    DeliveryController *controller_;
    DeliveryPedidoController *pedidoController_;
    DeliveryPedidoAcoesGanchos ganchos_;
    Modelo modelo_;
    std::optional<QPoint> tapPosition_;
    std::optional<bool> emLinha_;
    QVBoxLayout *raiz_;
    QWidget *corpo_ = nullptr;
    QScrollArea *rolagem_ = nullptr;
    QWidget *rodape_ = nullptr;
    QHBoxLayout *rodapeLinha_ = nullptr;
    observable::Reaction reacao_;
};
