#pragma once

#include "app/modules/pdv/submodules/venda/dtos/venda_dto.h"
#include "app/modules/pdv/submodules/venda/preco/preco_venda.h"
#include "app/modules/pdv/submodules/venda/stores/venda_cliente_store.h"
#include "app/modules/pdv/submodules/venda/stores/venda_delivery_store.h"
#include "app/modules/pdv/submodules/venda/stores/venda_item_store.h"
#include "app/modules/pdv/submodules/venda/stores/venda_pagamento_store.h"

using RecebimentoPtr = std::shared_ptr<RecebimentoPagamentoStore>;
using TaxaServicoPtr = std::shared_ptr<VendaTaxaServicoStore>;
using OrdemPagamentoPtr = std::shared_ptr<VendaOrdemPagamentoStore>;
using AtendimentoPtr = std::shared_ptr<VendaAtendimentoStore>;

// An entry of the mixed lists of a sale: a receipt or an item.
struct EntradaVenda {
    RecebimentoPtr recebimento;
    VendaItemPtr item;
    bool operator==(const EntradaVenda &) const = default;
};

inline void valor(std::string &s, const EntradaVenda &e) {
    if (e.recebimento) e.recebimento->appendTexto(s);
    else if (e.item) e.item->appendTexto(s);
    else s += "null";
}

// The live sale while it is built or changed, at the counter, a table or
// tab, or for a delivery order.
class VendaStore : public IPrecoVendaOwner, public IPdvOperacao {
public:
    VENDA_NAO_COPIAVEL(VendaStore);

    // Every field but the two positional ones, each optional by name.
    struct Dados {
        std::optional<BaseStoreFields> base;
        std::optional<int> codigoVenda;
        std::optional<int> codigoDispositivo;
        std::optional<QString> idDispositivo;
        std::optional<QDateTime> dataHoraFinalizada;
        std::optional<QDateTime> dataHoraCriado;
        std::optional<QDateTime> dataHoraDeletado;
        std::shared_ptr<VendaClienteStore> cliente;
        PagamentoPtr pagamento;
        std::optional<QList<VendaItemPtr>> itens;
        std::optional<QList<RecebimentoPtr>> recebimentos;
        std::optional<QString> cpfCnpjNotaFiscal;
        std::optional<QString> observacao;
        std::optional<QString> idNotaFiscal;
        EnumTipoVenda tipoVenda = EnumTipoVenda::negociacao;
        DeliveryPtr delivery;
        std::optional<int> numeroAtendimento;
        AtendimentoPtr atendimento;
        std::optional<QList<TaxaServicoPtr>> taxasServico;
        std::optional<bool> existeCrediarioLiquidado;
        std::optional<QList<OrdemPagamentoPtr>> ordensPagamento;
        double descontoPercentual = 0;
        bool finalizacaoAtendimentos = false;
        std::vector<std::shared_ptr<VendaStore>> vendasFinalizadas;
        std::optional<QString> idOperador;
    };

    VendaStore(bool vendaCancelada, int versao);
    VendaStore(bool vendaCancelada, int versao, Dados dados);
    ~VendaStore() override;

    // ---- derived lists
    QList<ComposicaoPtr> composicoes() const;
    QList<VendaItemPtr> itensNaoCancelados() const;
    QList<EntradaVenda> itensMaisRecebimentos() const;
    QList<EntradaVenda> itensNaoCanceladosMaisRecebimentos() const;
    QList<TaxaServicoPtr> taxasServicoSelecionadas() const;
    QList<VendaItemPtr> itensNovos() const;
    int qtdItensNaoCancelados() const;
    int quantidadeItens() const { return static_cast<int>(itens.value().size()); }
    // Equal lines merged, as new stores with no link to this sale.
    QList<VendaItemPtr> itensAgrupados() const;
    QList<EntradaVenda> itensAgrupadosMaisRecebimentos() const;

    // ---- totals
    double valorTotalBrutoItens() const override;
    double valorTotalComplementosItens() const override;
    double valorTotalDescontoReaisItens() const;
    double valorTotalLiquidoItens() const override;
    double valorTotalTaxaEntrega() const;
    double valorTotalTaxasServico() const;
    double valorTotalTaxas() const override { return valorTotalTaxaEntrega() + valorTotalTaxasServico(); }
    double valorTotalLiquidoRecebimentos() const;
    double valorTotal() const;
    double valorPago() const;
    double valorTroco() const { return toRound(valorPago() - valorTotal(), 2); }
    double valorRestante() const;

    // ---- state and texts
    bool vendaFinalizada() const { return dataHoraFinalizada.value().has_value(); }
    bool temDesconto() const { return descontoPercentual.value() > 0; }
    bool temPagamento() const;
    bool temPagamentoEmDinheiro() const;
    bool temPagamentoEmCartao() const;
    bool temPagamentoEmCartaoCredito() const;
    bool temPagamentoEmCartaoDebito() const;
    bool temPagamentoEmValeAlimentacao() const;
    bool temPagamentoEmValeRefeicao() const;
    bool temPagamentoEmCrediario() const;
    bool temTroco() const { return valorTroco() > 0; }
    QString clienteDisplay() const;
    bool cancelada() const;
    QString pagoDescricaoDisplay() const;
    bool showButtonNFCe() const;
    bool isDelivery() const { return tipoVenda.value() == EnumTipoVenda::delivery; }
    bool isAtendimento() const { return tipoVenda.value() == EnumTipoVenda::atendimento; }
    bool isIFood() const;
    bool isCatalogoOnline() const;
    QString integrador() const;
    bool criadoPeloProprioDispositivo() const;
    QString tituloVendaDisplay() const;
    QString tituloVendaPAFDisplay() const;
    QString codigoVendaDisplay() const;
    // Reads the orders in creation order without reordering the sale's list.
    std::optional<EnumStatusOrdemPagamento> statusUltimaOrdemPagamento() const;
    bool ultimaOrdemPagamentoFinalizada() const {
        return statusUltimaOrdemPagamento() == EnumStatusOrdemPagamento::finalizada;
    }
    bool ultimaOrdemPagamentoCancelada() const;

    // ---- operation paid at the counter
    double valorOperacao() const override;
    TipoPdvOperacao tipoOperacao() const override { return TipoPdvOperacao::Venda; }
    double valorLiquidado() const override { return valorLiquidado_; }
    void setValorLiquidado(double v) override { valorLiquidado_ = v; }

    // ---- actions
    void setTipoVenda(EnumTipoVenda v) { tipoVenda = v; }
    void setCodigoDispositivo(int v) { codigoDispositivo = v; }
    void setIdDispositivo(std::optional<QString> v) { idDispositivo = std::move(v); }
    void setDataHoraFinalizada(std::optional<QDateTime> v) { dataHoraFinalizada = std::move(v); }
    void setDataHoraDeletado(std::optional<QDateTime> v) { dataHoraDeletado = std::move(v); }
    void setCancelada() { vendaCancelada = true; }
    void setCpfCnpjNotaFiscal(std::optional<QString> v) { cpfCnpjNotaFiscal = std::move(v); }
    void setCliente(std::shared_ptr<VendaClienteStore> v) { cliente = std::move(v); }
    void setRecebimentos(std::optional<QList<RecebimentoPtr>> v) { recebimentos = std::move(v); }
    void setPagamento(PagamentoPtr v) { pagamento = std::move(v); }
    void setVersaoVenda(int v) { versao = v; }
    void setDescontoPercentual(double v) { descontoPercentual = v; }
    QList<TaxaServicoPtr> setTaxasServico(QList<TaxaServicoPtr> v) {
        taxasServico = v;
        return v;
    }
    void adicionarItem(VendaItemPtr item) { listaAdicionar(itens, std::move(item)); }

    // Spreads the payment lines over the operations paid together.
    void calcularValorFormasPagamentoOperacao();
    // New ids for the sale and every part, so that saving creates new rows.
    void recriarIds(std::optional<BaseStoreFields> baseVenda = std::nullopt);
    // Takes over the state of another sale; child stores are shared.
    void copyWith(const VendaStore &outra);

    VendaDto toDto() const;
    RateioVenda rateio() const;

    // While one lives, the item totals are summed once however often they are
    // read: a screen that reads many totals of a large sale at once (a binding
    // would watch every line once per sum). The lines must not change meanwhile.
    class UmaLeitura {
    public:
        explicit UmaLeitura(const VendaStore &v) : venda_(v), dono_(!v.cache_) {
            if (dono_) venda_.cache_.emplace();
        }
        ~UmaLeitura() {
            if (dono_) venda_.cache_.reset();
        }
        UmaLeitura(const UmaLeitura &) = delete;
        UmaLeitura &operator=(const UmaLeitura &) = delete;

    private:
        const VendaStore &venda_;
        bool dono_;
    };

    // True when the sale differs from how it was loaded.
    bool alterada() const;
    std::string toString() const;
    void appendTexto(std::string &s) const;

    // IPrecoVendaOwner
    double precoDescontoPercentual() const override { return descontoPercentual.value(); }
    void precoSetDescontoPercentual(double v) override { descontoPercentual = v; }

    QProperty<BaseStoreFields> base;
    QProperty<std::optional<int>> codigoVenda;
    QProperty<std::optional<int>> codigoDispositivo;
    QProperty<std::optional<QString>> idDispositivo;
    QProperty<std::optional<QDateTime>> dataHoraFinalizada;
    QProperty<bool> vendaCancelada{false};
    QProperty<std::optional<QDateTime>> dataHoraCriado;
    QProperty<std::optional<QDateTime>> dataHoraDeletado;
    QProperty<std::shared_ptr<VendaClienteStore>> cliente;
    QProperty<PagamentoPtr> pagamento;
    QProperty<QList<VendaItemPtr>> itens;
    QProperty<std::optional<QList<RecebimentoPtr>>> recebimentos;
    QProperty<std::optional<QString>> cpfCnpjNotaFiscal;
    QProperty<std::optional<QString>> observacao;
    QProperty<std::optional<QString>> idNotaFiscal;
    QProperty<EnumTipoVenda> tipoVenda{EnumTipoVenda::negociacao};
    QProperty<DeliveryPtr> delivery;
    QProperty<std::optional<int>> numeroAtendimento;
    QProperty<AtendimentoPtr> atendimento;
    QProperty<QList<TaxaServicoPtr>> taxasServico;
    std::optional<bool> existeCrediarioLiquidado;
    QProperty<QList<OrdemPagamentoPtr>> ordensPagamento;
    QProperty<double> descontoPercentual{0};
    PrecoVenda preco;
    bool finalizacaoAtendimentos = false;
    std::vector<std::shared_ptr<VendaStore>> vendasFinalizadas;
    QProperty<int> versao{1};
    std::optional<QString> idOperador;

private:
    QByteArray hashAtual() const;
    // While the sale writes its text its lines cannot change: the item totals
    // are summed once for the whole pass.
    struct CacheTotais {
        std::optional<double> brutoItens, complementosItens, descontoItens, liquidoItens, taxasServico;
    };
    mutable std::optional<CacheTotais> cache_;
    QByteArray hashCarga_;
    double valorLiquidado_ = 0;
};

using VendaPtr = std::shared_ptr<VendaStore>;

struct VendaStoreFactory {
    // The live sale of a saved record; without one, an empty counter sale.
    static VendaPtr fromDto(const std::optional<VendaDto> &dto);
    // Read from the record as it is (a record passed as optional would be copied first).
    static VendaPtr fromDto(const VendaDto &dto);
};

// The counter's last finished sale.
class UltimaVendaStore {
public:
    VENDA_NAO_COPIAVEL(UltimaVendaStore);
    UltimaVendaStore() = default;

    void setVenda(VendaPtr v) { venda = std::move(v); }
    void setLoader(bool v) { loader = v; }
    void setAnimation(bool v) { animation = v; }
    void setFinalizadaComPendencia(bool pendente, std::optional<QString> mensagem) {
        observable::Action acao;
        finalizadaComPendencia_ = pendente;
        mensagemFinalizadaComPendencia_ = std::move(mensagem);
    }
    bool finalizadaComPendencia() const { return finalizadaComPendencia_.value(); }
    std::optional<QString> mensagemFinalizadaComPendencia() const { return mensagemFinalizadaComPendencia_.value(); }
    bool temVenda() const { return venda.value() != nullptr && venda.value()->base.value().id.has_value(); }
    bool isDelivery() const { return venda.value() && venda.value()->isDelivery(); }
    void reset();
    std::string toString() const;

    QProperty<VendaPtr> venda;
    QProperty<bool> loader{false};
    QProperty<bool> animation{false};
    std::vector<ContaPagarReceberDto> contasPagarReceber;

private:
    QProperty<bool> finalizadaComPendencia_{false};
    QProperty<std::optional<QString>> mensagemFinalizadaComPendencia_;
};

// One table/tab service with its sale, as the board shows it.
class VendaAtendimentoSimpleStore {
public:
    VENDA_NAO_COPIAVEL(VendaAtendimentoSimpleStore);
    VendaAtendimentoSimpleStore() = default;
    VendaAtendimentoSimpleDto toDto() const {
        return {atendimento.value() ? atendimento.value()->toDto() : VendaAtendimentoDto{}, idVenda, observacao,
                temPagamento, versao};
    }
    std::string toString() const;

    QProperty<AtendimentoPtr> atendimento;
    QString idVenda;
    std::optional<QString> observacao;
    bool temPagamento = false;
    int versao = 1;
};
