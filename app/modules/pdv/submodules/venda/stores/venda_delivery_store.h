/*
 * Holds the delivery side of a sale as observable Qt properties, with payment, fee and iFood data
 * in stores of their own. Factories build the stores from optional DTOs, setters write into the
 * properties, and toDto turns the present values back into a DTO. VendaDeliveryStore reaches the
 * three parts through shared pointers and owns a timer and its change handlers.
 */
#pragma once

#include "app/modules/pdv/submodules/venda/dtos/venda_delivery_dto.h"
#include "app/modules/pdv/submodules/venda/stores/texto_store.h"
#include "app/modules/integracoes/delivery/submodules/taxa/dtos/taxa_delivery_dto.h"

#include <QTimer>

class VendaDeliveryPagamentoStore {
public:
    VENDA_NAO_COPIAVEL(VendaDeliveryPagamentoStore);
    VendaDeliveryPagamentoStore() = default;
    VendaDeliveryPagamento toDto() const;
    // Assigning to a QProperty drops any binding set on it and notifies observers only when the
    // value differs. An empty optional clears the choice.
    void setMomentoCobranca(std::optional<EnumDeliveryMomentoCobranca> v) { momentoCobranca = v; }
    void setFormaPagamentoEntrega(std::optional<EnumDeliveryFormaPagamentoEntrega> v) { formaPagamentoEntrega = v; }
    void setTroco(double v) { troco = v; }
    void setBandeiraCartao(std::optional<QString> v) { bandeiraCartao = std::move(v); }
    void appendTexto(std::string &s) const;

    QProperty<std::optional<EnumDeliveryMomentoCobranca>> momentoCobranca;
    QProperty<std::optional<EnumDeliveryFormaPagamentoEntrega>> formaPagamentoEntrega;
    QProperty<double> troco{0};
    QProperty<std::optional<QString>> bandeiraCartao;
};

struct VendaDeliveryPagamentoStoreFactory {
    static std::shared_ptr<VendaDeliveryPagamentoStore> fromDto(const std::optional<VendaDeliveryPagamento> &d);
};

class VendaDeliveryTaxaEntregaStore {
public:
    VENDA_NAO_COPIAVEL(VendaDeliveryTaxaEntregaStore);
    // In the initializers the name outside the parentheses is the member and the one inside is the
    // parameter that hides it. Without arguments this gives an empty name and a fee of 0.
    VendaDeliveryTaxaEntregaStore(QString nome = {}, double valor = 0) : nome(std::move(nome)), valor(valor) {}
    VendaDeliveryTaxaEntrega toDto() const { return {nome.value(), valor.value()}; }
    void appendTexto(std::string &s) const;

    QProperty<QString> nome;
    QProperty<double> valor;
};

struct VendaDeliveryTaxaEntregaStoreFactory {
    static std::shared_ptr<VendaDeliveryTaxaEntregaStore> fromDto(const std::optional<VendaDeliveryTaxaEntrega> &d);
    // The fee chosen from the register, copied: later edits of the fee leave the sale alone.
    static std::shared_ptr<VendaDeliveryTaxaEntregaStore> fromTaxaEntregaDto(const TaxaDeliveryDto &taxa) {
        return std::make_shared<VendaDeliveryTaxaEntregaStore>(taxa.nome, taxa.valor);
    }
};

class VendaDeliveryIFoodStore {
public:
    VENDA_NAO_COPIAVEL(VendaDeliveryIFoodStore);
    VendaDeliveryIFoodStore() = default;
    VendaDeliveryIFood toDto() const;
    QString agendamentoDisplay() const;
    QString agendamentoDisplayCompleto() const;
    void setMotivoCancelamento(std::optional<QString> v) { motivoCancelamento = std::move(v); }
    void appendTexto(std::string &s) const;

    QProperty<QString> id;
    QProperty<QString> codigo;
    QProperty<std::optional<QString>> motivoCancelamento;
    // These flags have three states: an empty optional is not false. Compare with true or false
    // explicitly, since the optional itself tests as true even when it holds false.
    QProperty<std::optional<bool>> consumidorSolicitouCancelamento;
    QProperty<std::optional<bool>> canceladoPeloIFood;
    QProperty<std::optional<bool>> agendado;
    QProperty<std::optional<QDateTime>> dataHoraInicioAgendamento;
    QProperty<std::optional<QDateTime>> dataHoraFinalAgendamento;
};

struct VendaDeliveryIFoodStoreFactory {
    static std::shared_ptr<VendaDeliveryIFoodStore> fromDto(const std::optional<VendaDeliveryIFood> &d);
};

// Delivery data of the live sale, with the elapsed-time text of its status
// kept up to date by a one-second timer on the UI thread.
class VendaDeliveryStore {
public:
    VENDA_NAO_COPIAVEL(VendaDeliveryStore);
    struct Dados {
        std::optional<EnumDeliveryPedidoStatus> status;
        std::optional<QDateTime> statusDataHora;
        std::optional<EnumDeliveryTipoEntrega> tipoEntrega;
        std::shared_ptr<VendaDeliveryPagamentoStore> pagamento;
        std::shared_ptr<VendaDeliveryTaxaEntregaStore> taxaEntrega;
        std::shared_ptr<VendaDeliveryIFoodStore> iFood;
        std::optional<QString> idCatalogoOnline;
        std::optional<QString> codigoCatalogoOnline;
    };
    explicit VendaDeliveryStore(Dados dados);
    ~VendaDeliveryStore();

    VendaDelivery toDto() const;

    // An empty status compares unequal to any enum value, so without a status all of these tests
    // answer false.
    bool statusAguardandoConfirmacao() const { return status.value() == EnumDeliveryPedidoStatus::aguardandoConfirmacao; }
    bool statusEmAberto() const { return status.value() == EnumDeliveryPedidoStatus::aberto; }
    bool statusEmPreparo() const { return status.value() == EnumDeliveryPedidoStatus::emPreparo; }
    bool statusEmProntoParaRetirar() const { return status.value() == EnumDeliveryPedidoStatus::prontoParaRetirar; }
    bool statusEmProntoParaEntregar() const { return status.value() == EnumDeliveryPedidoStatus::prontoParaEntregar; }
    bool statusEmSaiuParaEntrega() const { return status.value() == EnumDeliveryPedidoStatus::saiuParaEntrega; }
    bool statusEmFinalizado() const { return status.value() == EnumDeliveryPedidoStatus::finalizado; }

    // Writes the status alone. Outside a property update group, observers run during this
    // assignment and still read the earlier statusDataHora unless that was set first.
    void setStatus(std::optional<EnumDeliveryPedidoStatus> v) { status = v; }
    void setStatusDataHora(std::optional<QDateTime> v) { statusDataHora = std::move(v); }
    void setTipoEntrega(std::optional<EnumDeliveryTipoEntrega> v) { tipoEntrega = v; }
    void setTaxaEntrega(std::shared_ptr<VendaDeliveryTaxaEntregaStore> v) { taxaEntrega = std::move(v); }
    void playTimer();
    void stopTimer();
    // Goes by whether the timer object exists, not by QTimer::isActive, so it turns false only
    // once timer_ is empty.
    bool timerAtivo() const { return timer_ != nullptr; }

    void appendTexto(std::string &s) const;

    QProperty<std::optional<EnumDeliveryTipoEntrega>> tipoEntrega;
    QProperty<std::shared_ptr<VendaDeliveryPagamentoStore>> pagamento;
    QProperty<std::optional<EnumDeliveryPedidoStatus>> status;
    QProperty<std::optional<QDateTime>> statusDataHora;
    // Observers of a pointer property are told when another store is put in, not when a field of
    // the present store changes; those fields have to be observed on their own.
    QProperty<std::shared_ptr<VendaDeliveryTaxaEntregaStore>> taxaEntrega;
    QProperty<std::shared_ptr<VendaDeliveryIFoodStore>> iFood;
    QProperty<bool> emitirNFCeDelivery{false};
    QProperty<std::optional<QString>> timeDisplay;
    // Plain fields, unlike the properties above: a change here notifies nobody.
    std::optional<QString> idCatalogoOnline;
    std::optional<QString> codigoCatalogoOnline;

private:
    void atualizarTempo();
    void observarIFood();
    std::unique_ptr<QTimer> timer_;
    // Members are destroyed in reverse order, so these handlers unsubscribe before the timer and
    // the properties go. This one has no default constructor and must be set up in the
    // constructor's initializers; the optional ones below can be dropped and taken again later.
    QPropertyChangeHandler<std::function<void()>> reacaoStatus_;
    std::optional<QPropertyChangeHandler<std::function<void()>>> reacaoIFood_;
    std::optional<QPropertyChangeHandler<std::function<void()>>> reacaoCancelado_;
};

struct VendaDeliveryStoreFactory {
    static std::shared_ptr<VendaDeliveryStore> fromDto(const std::optional<VendaDelivery> &d);
};

using DeliveryPtr = std::shared_ptr<VendaDeliveryStore>;
