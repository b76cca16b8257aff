#pragma once

#include "app/modules/integracoes/delivery/submodules/taxa/dtos/taxa_delivery_dto.h"
#include "app/modules/pdv/submodules/venda/stores/venda_store.h"

#include <QPoint>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class FormTextField;
class PdvController;
class QPushButton;
class QVBoxLayout;

// What the delivery payment page needs of the delivery board: its fee list
// and the order list a saved order joins.
class IDeliveryPedidos {
public:
    virtual ~IDeliveryPedidos() = default;
    // Every registered delivery fee, in the board's order.
    virtual std::vector<TaxaDeliveryDto> buscarTaxaDelivery() = 0;
    // A saved order, still open, for the board's list.
    virtual void adicionarNovoPedido(const VendaPtr &venda) = 0;
};

// Until the delivery board lands: no registered fee; new orders are kept here.
class DeliveryPedidosAusente : public IDeliveryPedidos {
public:
    std::vector<TaxaDeliveryDto> buscarTaxaDelivery() override { return {}; }
    void adicionarNovoPedido(const VendaPtr &venda) override { pedidos.push_back(venda); }
    std::vector<VendaPtr> pedidos;
};

// "Delivery": how a delivery order keyed in at the counter is delivered and
// charged. Every choice goes into the sale at once; the change and card-brand
// texts only on confirmation.
class PdvPagamentoDeliveryPage : public QWidget {
    Q_OBJECT
public:
    struct Dependencias {
        std::shared_ptr<PdvController> controller;
        // The board's controller, asked anew on every use.
        std::function<std::shared_ptr<IDeliveryPedidos>()> deliveryController;
        // Closes every screen above the delivery board.
        std::function<void()> voltarAoDelivery;
    };
    explicit PdvPagamentoDeliveryPage(Dependencias d, QWidget *parent = nullptr);

    std::shared_ptr<IDeliveryPedidos> deliveryController() const;
    // True when the order can be confirmed; raises the first missing item's message.
    bool podeFinalizar() const;
    void _onConfirmarPressed();
    // The confirm button: the form's check, then the confirmation (errors shown).
    void confirmar();

    // Choices as the lines do them.
    void escolherEntrega();
    void escolherRetirada();
    void escolherMomento(EnumDeliveryMomentoCobranca m);
    void escolherFormaPagamento(EnumDeliveryFormaPagamentoEntrega f);
    void limparCliente();
    void limparTaxa();
    const std::vector<TaxaDeliveryDto> &taxas() const { return taxas_; }

    FormTextField *campoTroco() const { return troco_; }
    FormTextField *campoBandeira() const { return bandeira_; }
    QPushButton *botaoConfirmar() const { return confirmar_; }
    // Redraws the groups from the sale.
    void reconstruir();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    bool _handleKeyEvent(QKeyEvent *e);
    void executar(const std::function<void()> &f);
    VendaDeliveryStore *delivery() const;
    std::shared_ptr<VendaDeliveryPagamentoStore> pagamento() const;
    std::shared_ptr<VendaDeliveryPagamentoStore> garantirPagamento();
    QWidget *_title(const QString &texto, bool isRequired, const QList<QPushButton *> &actions = {});
    QWidget *_selectableItem(const QIcon &icon, const QString &texto, std::function<void()> action, bool selected,
                             const QString &key = {});
    QPushButton *acao(const QString &texto, std::function<void()> f, const QString &key = {});
    QWidget *grupoStatus();
    QWidget *grupoTipoEntrega();
    QWidget *grupoCliente();
    QWidget *grupoTaxaEntrega();
    QWidget *grupoMomentoCobranca();
    QWidget *grupoFormaPagamento();

    Dependencias d_;
    std::vector<TaxaDeliveryDto> taxas_;
    QVBoxLayout *grupos_ = nullptr;
    FormTextField *troco_ = nullptr;
    FormTextField *bandeira_ = nullptr;
    QPushButton *confirmar_ = nullptr;
    QPoint _tapPosition;
    bool carregado_ = false;
    std::optional<EnumDeliveryPedidoStatus> statusAoAbrir_;
};
