#pragma once

#include "platform/observable/observable.h"
#include "app/modules/administrativo/config_taxa_servico/dtos/taxa_servico_dto.h"
#include "app/modules/cliente/dtos/cliente_dto.h"
#include "app/modules/pdv/submodules/venda/dtos/venda_auxiliares_dto.h"
#include "app/modules/pdv/submodules/venda/stores/texto_store.h"

// Stores of the small parts that other subsystems hang on a live sale, with
// what the sale itself reads, writes and prints of them.

// A record without common fields gets a new id.
inline BaseStoreFields baseStoreDe(const std::optional<BaseDtoFields> &dto) {
    return dto ? BaseStoreFields::fromBaseDtoFields(dto) : BaseStoreFields();
}

// New ids for every part of a sale keep only the deletion time.
inline BaseStoreFields baseRenovada(const BaseStoreFields &antiga) {
    return BaseStoreFields(std::nullopt, std::nullopt, antiga.dataHoraDeletado);
}

class VendaOperadorStore {
public:
    VENDA_NAO_COPIAVEL(VendaOperadorStore);
    VendaOperadorStore(QString id, QString nome) : id(std::move(id)), nome(std::move(nome)) { revisao.observar(this->id, this->nome); }
    VendaOperador toDto() const { return {id.value(), nome.value()}; }
    void appendTexto(std::string &s) const {
        texto_store::Texto t(s);
        t.add("id", id).add("nome", nome);
        t.fim();
    }

    QProperty<QString> id;
    QProperty<QString> nome;
    RevisaoStore revisao;
};

struct VendaOperadorStoreFactory {
    static std::shared_ptr<VendaOperadorStore> fromDto(const VendaOperador &d) {
        return std::make_shared<VendaOperadorStore>(d.id, d.nome);
    }
};

class VendaItemTransferenciaStore {
public:
    VENDA_NAO_COPIAVEL(VendaItemTransferenciaStore);
    VendaItemTransferenciaStore() = default;
    static std::shared_ptr<VendaItemTransferenciaStore> fromDto(const VendaItemTransferenciaDto &d);
    VendaItemTransferenciaDto toDto() const;
    std::shared_ptr<VendaItemTransferenciaStore> clone() const;

    QProperty<BaseStoreFields> base;
    std::optional<QString> idVendaOriginal;
    QProperty<std::optional<QString>> idVendaItem;
    std::optional<QDateTime> dataHoraAberturaVendaOriginal;
    double qtd = 0;
    EnumOperacaoTransferencia operacao{};
};

class VendaAtendimentoStore {
public:
    VENDA_NAO_COPIAVEL(VendaAtendimentoStore);
    VendaAtendimentoStore() = default;
    VendaAtendimentoDto toDto() const;
    void appendTexto(std::string &s) const;

    // A service of neither a table nor a tab.
    bool avulso() const { return !idMesa.value() && !idComanda.value(); }
    // When the service was opened: its first save.
    std::optional<QDateTime> dataHoraAbertura() const { return base.value().dataHoraCriado; }
    bool setEmFechamento(bool v) {
        emFechamento = v;
        return v;
    }
    // Takes another store's values; the watched fields through their setters.
    void copyWith(const VendaAtendimentoStore &o);

    QProperty<BaseStoreFields> base;
    QProperty<std::optional<QString>> idVenda;
    QProperty<QString> identificador;
    QProperty<int> versao{1};
    QProperty<std::optional<QString>> idMesa;
    QProperty<std::optional<QString>> idComanda;
    QProperty<bool> emFechamento{false};
};

struct VendaAtendimentoStoreFactory {
    static std::shared_ptr<VendaAtendimentoStore> fromDto(const VendaAtendimentoDto &d);
};

class VendaTaxaServicoStore {
public:
    VENDA_NAO_COPIAVEL(VendaTaxaServicoStore);
    VendaTaxaServicoStore() = default;
    // The fee on the sale's net items total; percentages are not rounded here.
    double calcularValor(double base) const;
    // valorTotal is the amount as computed, unrounded.
    VendaTaxaServicoDto toDto(double base) const;
    // A new, independent store with the same base fields and the current selection.
    std::shared_ptr<VendaTaxaServicoStore> clone() const;
    void setSelecionada(bool v) { selecionada = v; }
    void appendTexto(std::string &s) const;

    QProperty<BaseStoreFields> base;
    QProperty<bool> selecionada{false};
    std::optional<QString> idVenda;
    std::optional<QString> idTaxaServico;
    QString nome;
    EnumTipoTaxaServico tipo = EnumTipoTaxaServico::valor;
    double valor = 0;
    bool obrigatoria = false;
};

struct VendaTaxaServicoStoreFactory {
    static std::shared_ptr<VendaTaxaServicoStore> fromDto(const VendaTaxaServicoDto &d);
    // A register fee copied onto a sale, selected; the fee must have been stored.
    static std::shared_ptr<VendaTaxaServicoStore> fromTaxaServicoDto(const std::optional<QString> &idVenda,
                                                                     const TaxaServicoDto &taxa);
};

class VendaOrdemPagamentoStore {
public:
    VENDA_NAO_COPIAVEL(VendaOrdemPagamentoStore);
    VendaOrdemPagamentoStore() {
        // Computed from status.
        observable::bind(pendente, [this] { return status.value() == EnumStatusOrdemPagamento::pendente; });
        observable::bind(importada, [this] { return status.value() == EnumStatusOrdemPagamento::importada; });
        observable::bind(cancelada, [this] { return status.value() == EnumStatusOrdemPagamento::cancelada; });
        observable::bind(finalizada, [this] { return status.value() == EnumStatusOrdemPagamento::finalizada; });
    }
    VendaOrdemPagamentoDto toDto() const;
    void appendTexto(std::string &s) const;

    BaseStoreFields base;
    int idOrdemPagamento = 0;
    std::optional<QString> idVenda;
    QString nomePOS;
    QProperty<EnumStatusOrdemPagamento> status{EnumStatusOrdemPagamento::pendente};
    QProperty<bool> pendente, importada, cancelada, finalizada;
    // The sale's fees and discount may change only once the order is settled.
    bool podeAlterarVenda() const { return !pendente.value() && !importada.value(); }
};

struct VendaOrdemPagamentoStoreFactory {
    static std::shared_ptr<VendaOrdemPagamentoStore> fromDto(const VendaOrdemPagamentoDto &d);
};

class VendaFormaPagamentoTransacaoStore {
public:
    VENDA_NAO_COPIAVEL(VendaFormaPagamentoTransacaoStore);
    VendaFormaPagamentoTransacaoStore() = default;
    VendaFormaPagamentoTransacaoDto toDto() const;
    std::shared_ptr<VendaFormaPagamentoTransacaoStore> clone() const;
    bool cancelada() const { return base.value().dataHoraDeletado.has_value(); }
    // Never shows its values in the sale's text.
    void appendTexto(std::string &s) const { s += "Instance of 'VendaFormaPagamentoTransacaoStore'"; }

    QProperty<BaseStoreFields> base;
    QProperty<std::optional<QString>> idVendaFormaPagamento;
    std::optional<QString> idTransacao;
    std::optional<QString> codigoAutorizacao;
    std::optional<QString> codigoTransacao;
    std::optional<QString> nsuTransacao;
    int parcelas = 0;
    std::optional<EnumModeloPOS> modeloPos;
    std::optional<QString> serialDispositivo;
    std::optional<QDateTime> dataHoraTransacao;
    std::optional<EnumTipoParcelamentoPos> tipoParcelamento;
    std::optional<QString> idConfigPagamentoIntegradoPos;
    std::optional<QString> serialPagamentoIntegradoAplicativo;

    // A refund that succeeded: only the deletion time changes.
    void setCancelada(const QDateTime &quando) {
        BaseStoreFields b = base.value();
        b.dataHoraDeletado = quando;
        base = b;
    }
};

struct VendaFormaPagamentoTransacaoStoreFactory {
    static std::shared_ptr<VendaFormaPagamentoTransacaoStore> fromDto(const VendaFormaPagamentoTransacaoDto &d);
};

// An operation paid at the counter (a receipt of instalments or the sale).
class IPdvOperacao {
public:
    virtual ~IPdvOperacao() = default;
    virtual double valorOperacao() const = 0;
    virtual TipoPdvOperacao tipoOperacao() const = 0;
    virtual double valorLiquidado() const = 0;
    virtual void setValorLiquidado(double v) = 0;
};

// The receipt of one instalment: the receivable, the terms in force and, from
// them, fine, interest and amount due as of the moment of receipt (now for an
// instalment not received yet).
class RecebimentoPagamentoStore : public IPdvOperacao {
public:
    VENDA_NAO_COPIAVEL(RecebimentoPagamentoStore);
    explicit RecebimentoPagamentoStore(ContaPagarReceberDto conta = {});

    RecebimentoPagamentoDto toDto() const;
    void appendTexto(std::string &s) const;
    std::string toString() const {
        std::string s;
        appendTexto(s);
        return s;
    }

    // valor + interest + fine, computed when read: an open receipt follows the clock.
    double valorLiquido() const;
    double multaReais() const;
    double jurosReais() const;
    bool isLiquidado() const { return dataLiquidacao.has_value(); }
    double valorAtivo() const { return isLiquidado() ? 0.0 : valorLiquido(); }
    double valorReparcelado() const { return isLiquidado() ? valorLiquido() - valorLiquidadoReceb : 0.0; }
    // The receivable's creation time; a stored receivable always has one.
    QDateTime dataEmissao() const;
    // Past due date + grace days, by calendar date.
    bool isVencida(const QDate &hoje = QDate::currentDate()) const;
    void setSelecionado(std::optional<bool> v) { selecionado = v; }
    // Of the fields that make the receipt (not of valorLiquidado); reading it
    // observes the selection.
    size_t hash() const;

    double valorOperacao() const override { return valorLiquido(); }
    TipoPdvOperacao tipoOperacao() const override { return TipoPdvOperacao::Recebimento; }
    double valorLiquidado() const override { return valorLiquidadoReceb; }
    void setValorLiquidado(double v) override { valorLiquidadoReceb = v; }

    QProperty<BaseStoreFields> base;
    QProperty<std::optional<QString>> idVenda;
    std::optional<ClienteDto> cliente;
    std::optional<ContaPagarReceberDto> contaPagarReceber;
    double valor = 0;
    int carencia = 0;
    std::optional<EnumTipoJuros> tipoJuros;
    double jurosPercentual = 0;
    double multaPercentual = 0;
    std::optional<QDateTime> dataLiquidacao;
    double valorLiquidadoReceb = 0;
    QProperty<std::optional<bool>> selecionado{false};

private:
    // Due day at 00:00 and moment of receipt, as the calculations take them.
    QDateTime diaVencimento() const;
    QDateTime momento() const;
};

// The store-credit terms a receipt made now takes.
struct TermosCrediarioDto {
    int carencia = 0;
    std::optional<EnumTipoJuros> tipoJuros = EnumTipoJuros::simples;
    double jurosPercentual = 0;
    double multaPercentual = 0;
};

struct RecebimentoPagamentoStoreFactory {
    // A stored receipt; fine, interest and amount due are computed again.
    static std::shared_ptr<RecebimentoPagamentoStore> fromDto(const RecebimentoPagamentoDto &d);
    // A receipt being made now, under the given terms.
    static std::shared_ptr<RecebimentoPagamentoStore> novo(const ContaPagarReceberDto &conta,
                                                           const TermosCrediarioDto &termos);
    // The state of an instalment for listings: its own key, the receipt's terms
    // and moment when it has one, else the settings' terms up to now.
    static std::shared_ptr<RecebimentoPagamentoStore> contaPagarReceber(
        const ContaPagarReceberDto &conta, const TermosCrediarioDto &termos,
        const std::optional<RecebimentoPagamentoDto> &recebimento, std::optional<ClienteDto> cliente);
};
