#pragma once

#include "app/modules/estoque/submodules/entrada/repositories/entrada_repository_local.h"
#include "app/modules/estoque/submodules/nota_fiscal_compra/repositories/nota_fiscal_compra_repository_local.h"
#include "app/modules/estoque/submodules/produto_fornecedor/services/produto_fornecedor_service.h"
#include "app/modules/produto/repositories/produto_repository_local.h"

#include <functional>
#include <memory>

// A product with the supplier link that now stands for an invoice item.
struct ProdutoComFornecedor {
    ProdutoDto produto;
    ProdutoFornecedorDto produtoFornecedor;
};

// The supplier's link that converts an invoice line, or, when none does, a
// link of another code whose unit cannot be told: its factor is only offered.
struct LinkDaLinha {
    std::optional<ProdutoFornecedorDto> link;
    std::optional<ProdutoFornecedorDto> proposta;
};

// What the supplier's invoices tell of whether a link's factor counts a unit.
enum class ContaUnidade {
    sim,
    nao,        // it counts another (a box's factor kept under the unit the box is taxed in)
    naoSeSabe,  // no invoice of the supplier shows it, or they show both
};

// A purchase invoice turned into a stock entry, and what the shop learns per
// supplier about its items (the product of each item and its unit factor).
class IEntradaNotaFiscalCompraService {
public:
    virtual ~IEntradaNotaFiscalCompraService() = default;
    virtual std::optional<EntradaDto> getEntradaByIdNotaFiscal(const QString &idNotaFiscal) const = 0;
    // The entry of the invoice: a new one with its items linked where the
    // supplier's links or the barcodes tell, or the stored one with its views.
    virtual EntradaDto montarEntrada(std::optional<EntradaDto> entrada, const NotaFiscalCompraDto &nota) = 0;
    virtual void vincularProdutosAutomaticamente(EntradaDto &entrada) = 0;
    virtual void carregarProdutoFornecedorEntradaItem(EntradaDto &entrada) = 0;
    virtual ProdutoFornecedorDto montarProdutoFornecedor(const EntradaItemDto &item, const ProdutoDto &produto) const = 0;
    virtual double aplicarFatorConversao(const EntradaItemDto &item, const ProdutoFornecedorDto &link) const = 0;
    // The supplier's link of the product `idProduto` that converts the line `v`, or the one only offered.
    virtual LinkDaLinha linkDoProduto(const NotaFiscalCompraProdutoDto &v, const QString &idProduto) const = 0;
    // Links the line to `produto` with `link` (or one made from the line's
    // count). With `fatorEmAberto` (another code's factor only offered) no
    // link is written: the line asks its quantity until it is saved.
    virtual ProdutoComFornecedor vincularProduto(const EntradaItemDto &item, ProdutoDto produto,
                                                 std::optional<ProdutoFornecedorDto> link, bool fatorEmAberto = false) = 0;
    virtual void desvincularProduto(const EntradaItemDto &item, ProdutoDto &produto) = 0;
    virtual ProdutoDto criarProdutoDaNota(const EntradaItemDto &item) const = 0;
    virtual ProdutoComFornecedor cadastrarProduto(const EntradaItemDto &item, ProdutoDto produto) = 0;
    virtual ProdutoFornecedorDto salvarFatorConversao(const EntradaItemDto &item, ProdutoFornecedorDto link) = 0;
};

class EntradaNotaFiscalCompraService : public IEntradaNotaFiscalCompraService {
public:
    EntradaNotaFiscalCompraService(std::shared_ptr<IEntradaRepositoryLocal> entradas, std::shared_ptr<ProdutoRepositoryLocal> produtos,
                                   std::shared_ptr<ProdutoFornecedorRepositoryLocal> links,
                                   std::shared_ptr<IProdutoFornecedorSincService> sinc,
                                   std::shared_ptr<NotaFiscalCompraRepositoryLocal> notas = std::make_shared<NotaFiscalCompraRepositoryLocal>())
        : entradas_(std::move(entradas)), produtos_(std::move(produtos)), links_(std::move(links)), sinc_(std::move(sinc)),
          notas_(std::move(notas)) {}

    std::optional<EntradaDto> getEntradaByIdNotaFiscal(const QString &idNotaFiscal) const override {
        return entradas_->getByIdNotaFiscal(idNotaFiscal);
    }
    EntradaDto montarEntrada(std::optional<EntradaDto> entrada, const NotaFiscalCompraDto &nota) override;
    void vincularProdutosAutomaticamente(EntradaDto &entrada) override;
    void carregarProdutoFornecedorEntradaItem(EntradaDto &entrada) override;
    ProdutoFornecedorDto montarProdutoFornecedor(const EntradaItemDto &item, const ProdutoDto &produto) const override;
    double aplicarFatorConversao(const EntradaItemDto &item, const ProdutoFornecedorDto &link) const override;
    LinkDaLinha linkDoProduto(const NotaFiscalCompraProdutoDto &v, const QString &idProduto) const override;
    ProdutoComFornecedor vincularProduto(const EntradaItemDto &item, ProdutoDto produto,
                                         std::optional<ProdutoFornecedorDto> link, bool fatorEmAberto = false) override;
    void desvincularProduto(const EntradaItemDto &item, ProdutoDto &produto) override;
    ProdutoDto criarProdutoDaNota(const EntradaItemDto &item) const override;
    ProdutoComFornecedor cadastrarProduto(const EntradaItemDto &item, ProdutoDto produto) override;
    ProdutoFornecedorDto salvarFatorConversao(const EntradaItemDto &item, ProdutoFornecedorDto link) override;

    // Cuts `valor` to `casas` decimals as it is written in decimal, so that
    // 14.999999999999998 (11 x 15/11) stays 15 and 1.1499999999999999 stays 1.15.
    static double truncarDecimal(double valor, int casas);
    // The cost of one of `quantidade` units of a line costing `valorLinha`,
    // in cents (46.80 over 18 is 2.60, not 2.5999...); `atual` when there is
    // no quantity to spread it over.
    static double custoUnitario(double valorLinha, double quantidade, double atual);

    // Units of an invoice compare without regard to case.
    static bool mesmaUnidade(const QString &a, const QString &b) { return a.toLower() == b.toLower(); }
    // Which of `candidatos`, the supplier's links that may stand for the line
    // `v` (of its product, or of its code), converts it. A factor counts
    // product units per commercial unit of the line, so a link is kept under
    // that unit: a box and a single unit of one product each have their own,
    // and the one made from the line's own code comes first.
    // `conta` tells whether a link's factor counts the line's commercial
    // unit. A link of another code kept under that unit converts the line
    // only when it does; one whose code the supplier's invoices show as a box
    // taxed in that unit converts nothing, and one they do not tell is only
    // offered (`proposta`).
    // Earlier builds kept every link under the taxable unit: with nothing
    // kept under the commercial unit, the line's own code kept under its
    // taxable unit converts a line sold in another unit (a box taxed by the
    // unit) only when the supplier's invoices the link can have been written
    // from (stored by its last write, other than the line's) show that code
    // sold in this unit alone; one they show sold by the unit counts the
    // unit and converts nothing, and one they do not tell is only offered.
    static LinkDaLinha linkDaLinha(const NotaFiscalCompraProdutoDto &v, const std::vector<ProdutoFornecedorDto> &candidatos,
                                   const std::function<ContaUnidade(const ProdutoFornecedorDto &, const NotaFiscalCompraProdutoDto &)> &conta);
    // The link to store for the line `v` from `link`: itself, moved under the
    // line's unit, when it is the line's own code; else a new link of the
    // line's code with its factor, the other code's link left as it is.
    static ProdutoFornecedorDto linkParaGravar(ProdutoFornecedorDto link, const NotaFiscalCompraProdutoDto &v);

private:
    const NotaFiscalCompraProdutoDto &view(const EntradaItemDto &item) const;
    std::shared_ptr<IEntradaRepositoryLocal> entradas_;
    std::shared_ptr<ProdutoRepositoryLocal> produtos_;
    std::shared_ptr<ProdutoFornecedorRepositoryLocal> links_;
    std::shared_ptr<IProdutoFornecedorSincService> sinc_;
    std::shared_ptr<NotaFiscalCompraRepositoryLocal> notas_;
};
