#pragma once

#include "app/modules/pdv/submodules/venda/dtos/venda_item_dto.h"
#include "app/modules/pdv/submodules/venda/preco/preco_item.h"
#include "app/modules/pdv/submodules/venda/stores/venda_auxiliares_store.h"

#include <array>

class VendaStore;
class VendaItemComposicaoStore;
struct ProdutoDto;
struct ProdComplementoDto;
struct ProdComplementoItemDto;

// One add-on option: offered (from the product's groups) or held by a line.
class VendaItemComplementoItemStore {
public:
    VENDA_NAO_COPIAVEL(VendaItemComplementoItemStore);
    VendaItemComplementoItemStore() {
        revisao.observar(base, selecionado, descricao, preco, descricaoComplemento, limiteMinimo, limiteMaximo);
    }

    VendaItemComplementoItemDto toDto() const;
    // The copy gets its own common fields (same id and times): marking the
    // copy deleted never deletes the option it was copied from.
    std::shared_ptr<VendaItemComplementoItemStore> clone() const;
    bool setSelecionado(bool v) {
        selecionado = v;
        return v;
    }
    bool deletado() const { return base.value().dataHoraDeletado.has_value(); }
    void appendTexto(std::string &s) const;

    QProperty<BaseStoreFields> base;
    std::optional<QString> idVendaItem;
    std::optional<QString> idComplemento;
    QProperty<bool> selecionado{false};
    QProperty<QString> descricao;
    QProperty<std::optional<double>> preco;
    QProperty<std::optional<QString>> descricaoComplemento;
    QProperty<double> limiteMinimo{0};
    QProperty<double> limiteMaximo{0};
    RevisaoStore revisao;
};

struct VendaItemComplementoItemStoreFactory {
    static std::shared_ptr<VendaItemComplementoItemStore> fromDto(const VendaItemComplementoItemDto &d);
    // The options offered for a product: every option of every group, none chosen.
    static QList<std::shared_ptr<VendaItemComplementoItemStore>> fromComplementosDto(
        const std::vector<ProdComplementoDto> &complementos);
    // One option of one group, not chosen.
    static std::shared_ptr<VendaItemComplementoItemStore> fromWithComplementoDto(const ProdComplementoDto &complemento,
                                                                                 const ProdComplementoItemDto &item);
};

using ComplementoItemPtr = std::shared_ptr<VendaItemComplementoItemStore>;

// The share of the sale's discount and fees that a line's record carries.
struct RateioVenda {
    double valorTotalLiquidoItens = 0;
    double descontoReais = 0;
    double taxaEntrega = 0;
    double taxasServico = 0;
};

// One line of the live sale.
class VendaItemStore : public IPrecoItemOwner {
public:
    VENDA_NAO_COPIAVEL(VendaItemStore);
    VendaItemStore();
    ~VendaItemStore() override;


    // Computed values.
    QList<ComplementoItemPtr> complementoItens() const;
    QList<ComplementoItemPtr> complementoItensAll() const { return complementoItensTodos.value(); }
    std::shared_ptr<VendaOperadorStore> operador() const { return operadorAtual.value(); }
    double valorComplementosProdutoUnitario() const;
    double valorComplementosTotal() const { return toRound(valorComplementosProdutoUnitario() * qtd.value(), 2); }
    double valorTotalBruto() const { return preco.valorTotalBruto(); }
    double descontoReais() const { return preco.descontoReaisTotal(); }
    double valorTotalLiquido() const { return preco.valorTotalLiquido(); }
    double comissaoReais() const { return toRound(valorTotalLiquido() * comissaoPercentual.value() / 100, 2); }
    bool temDesconto() const { return descontoPercentual.value() > 0; }
    QString itensComplementosComValoresCalculadosDisplay() const;

    // Actions.
    double setQtd(std::optional<double> v);
    int setCasasDecimaisUnidade();
    std::optional<QString> setObservacao(std::optional<QString> v);
    QList<ComplementoItemPtr> setComplementoItens(QList<ComplementoItemPtr> lista);
    double setValorUnitario(double v);
    double setComissaoPercentual(double v);
    std::shared_ptr<VendaOperadorStore> setOperador(std::shared_ptr<VendaOperadorStore> op);

    VendaItemDto toDto(const VendaStore &venda) const;
    VendaItemDto toDto(const RateioVenda &rateio) const;
    std::shared_ptr<VendaItemStore> clone() const;

    void appendTexto(std::string &s) const;
    std::string toString() const;

    // IPrecoItemOwner
    double precoValorUnitario() const override { return valorUnitario.value(); }
    double precoQtd() const override { return qtd.value(); }
    double precoValorComplementosProdutoUnitario() const override { return valorComplementosProdutoUnitario(); }
    double precoDescontoPercentual() const override { return descontoPercentual.value(); }

    QProperty<BaseStoreFields> base;
    QString idProduto;
    std::optional<QString> idVenda;
    std::shared_ptr<VendaItemComposicaoStore> composicao;
    std::shared_ptr<VendaItemTransferenciaStore> itemTransferencia;
    QProperty<QString> descricao;
    QProperty<QString> descricaoUnidade;
    QProperty<int> casasDecimaisUnidade{0};
    QProperty<double> precoCustoUnitario{0};
    QProperty<double> outrosCustosUnitario{0};
    QProperty<double> margem{0};
    QProperty<double> valorUnitario{0};
    QProperty<double> qtd{0};
    QProperty<bool> cancelado{false};
    QProperty<QList<ComplementoItemPtr>> complementoItensTodos;  // every add-on, deleted ones included
    QProperty<std::optional<QString>> observacao;
    QProperty<std::shared_ptr<VendaOperadorStore>> operadorAtual;
    QProperty<double> comissaoPercentual{0};
    QProperty<double> descontoPercentual{0};
    PrecoItem preco;
    std::optional<QString> idPedidoMenuDigital;
    std::optional<QString> codigoPedidoMenuDigital;
    std::optional<QString> idPontoImpressaoConfig;
    std::optional<QString> codigoPedido;
    std::optional<QDateTime> dataHoraFinalizadoPreparoKds;
    std::optional<int> statusProducaoKds;

private:
    // What the line's text is written from. The change test keeps, per line,
    // the digest of its text and the values it came from, and writes the text
    // again only when they differ: no watchers on the fields and no text held,
    // which a party order would keep 9 999 times.
    struct FotoTexto {
        BaseDtoFields base;
        QString descricao;
        QString descricaoUnidade;
        std::optional<QString> observacao;
        double precoCustoUnitario = 0;
        double outrosCustosUnitario = 0;
        double margem = 0;
        double valorUnitario = 0;
        double qtd = 0;
        double comissaoPercentual = 0;
        double descontoPercentual = 0;
        int casasDecimaisUnidade = 0;
        bool cancelado = false;
        // Held, so that an add-on or seller let go cannot come back at the same address.
        QList<ComplementoItemPtr> complementos;
        std::vector<quint64> revisoesComplementos;
        std::shared_ptr<VendaOperadorStore> operador;
        quint64 revisaoOperador = 0;
        bool operator==(const FotoTexto &) const = default;
    };
    FotoTexto foto() const;
    void montarTexto(std::string &s) const;

    mutable std::optional<FotoTexto> fotoDigest_;
    mutable std::array<char, 64> digest_{};
};

// A quantity or unit price that is not a finite number (a bad scale reply, a
// broken record) would make every total of the sale fail; the line refuses it
// with AppException and keeps what it had. Answers the value.
double quantidadeDoItem(double qtd);
double valorUnitarioDoItem(double valor);

struct VendaItemStoreFactory {
    // Builds a line from its record; with a composition the line joins it.
    static std::shared_ptr<VendaItemStore> fromDto(const VendaItemDto &dto,
                                                   const std::shared_ptr<VendaItemComposicaoStore> &composicao = {});
    // A new line for a product; the product must have an id and a unit.
    static std::shared_ptr<VendaItemStore> novo(const ProdutoDto &produto, double qtd, const std::optional<QString> &idVenda,
                                                QList<ComplementoItemPtr> complementos = {});
};

using VendaItemPtr = std::shared_ptr<VendaItemStore>;

// A multi-flavour item: several lines priced as one.
class VendaItemComposicaoStore : public IPrecoItemOwner {
public:
    VENDA_NAO_COPIAVEL(VendaItemComposicaoStore);
    VendaItemComposicaoStore();

    QList<ComplementoItemPtr> complementosItensTodos() const;
    QList<ComplementoItemPtr> complementosItens() const;
    bool cancelado() const;
    double valorUnitario() const;
    double descontoPercentual() const;
    bool temDesconto() const { return descontoPercentual() > 0; }
    double descontoReais() const;
    double valorTotalLiquido() const;
    double valorComplementosProdutoUnitario() const;
    double valorComplementosTotal() const { return toRound(valorComplementosProdutoUnitario() * qtd.value(), 2); }
    QString itensComplementosComValoresCalculadosDisplay() const;

    std::optional<QString> setObservacao(std::optional<QString> v) {
        observacao = v;
        return v;
    }
    double setDescontoPercentual(double v);

    VendaItemComposicaoDto toDto(const VendaStore &venda) const;
    VendaItemComposicaoDto toDto(const RateioVenda &rateio) const;
    // A copy whose lines are the same objects, now naming the copy.
    std::shared_ptr<VendaItemComposicaoStore> clone() const;

    void appendTexto(std::string &s) const;

    double precoValorUnitario() const override { return valorUnitario(); }
    double precoQtd() const override { return qtd.value(); }
    double precoValorComplementosProdutoUnitario() const override { return valorComplementosProdutoUnitario(); }
    double precoDescontoPercentual() const override { return descontoPercentual(); }

    PrecoItem preco;
    BaseStoreFields base;
    std::optional<QString> idProduto;
    std::optional<QString> idVenda;
    std::optional<QString> descricao;
    EnumTipoProdutoComposicao tipoProdutoComposicao = EnumTipoProdutoComposicao::multissabor;
    QProperty<double> qtd{1};
    QProperty<QList<VendaItemStore *>> itens;  // the lines are owned by the sale
    QProperty<std::optional<QString>> descricaoUnidade;
    QProperty<int> casasDecimaisUnidade{0};
    QProperty<std::optional<QString>> observacao;
    std::optional<QString> idPontoImpressaoConfig;
};

using ComposicaoPtr = std::shared_ptr<VendaItemComposicaoStore>;

// The add-on line shown under an item: "*name R$ x,xx" joined by ", ".
QString textoComplementos(const QList<ComplementoItemPtr> &complementos, double qtd);
