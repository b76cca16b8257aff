/*
 * Offers supplier product links both as an ordinary synced register and as the operations the
 * stock module calls. It inherits from the engine and, separately, from the module's interface, so
 * one object serves both. Plain writes go to the engine, while the linking operations build their
 * own requests in the source file.
 */
#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/produto_fornecedor/produto_fornecedor_contract.h"
#include "app/modules/estoque/submodules/produto_fornecedor/services/produto_fornecedor_service.h"

// Supplier product links through the engine; linking, unlinking and creating
// a product from an invoice line are decided by the cloud, one request each.
class ProdutoFornecedorSincService
    : public BaseSincService<ProdutoFornecedorDto, ProdutoFornecedorContract, ProdutoFornecedorRepositoryLocal>,
      public IProdutoFornecedorSincService {
public:
    // By default each service creates its own repository; pass one in to share it.
    explicit ProdutoFornecedorSincService(
        std::shared_ptr<ProdutoFornecedorRepositoryLocal> r = std::make_shared<ProdutoFornecedorRepositoryLocal>())
        : BaseSincService(std::move(r)) {}
    QString endPoint() const override { return QStringLiteral("produtofornecedor"); }
    QString getDescricaoEntidade() const override { return QStringLiteral("produtos de fornecedores"); }

    // The base name is required: a plain post(link) would call this same method again without end.
    // The same holds for put below.
    ProdutoFornecedorDto post(const ProdutoFornecedorDto &link) override { return BaseSincService::post(link); }
    ProdutoFornecedorDto put(const ProdutoFornecedorDto &link) override { return BaseSincService::put(link); }
    Vinculo vincularProdutoFornecedor(const std::optional<ProdCodBarrasDto> &codigoBarras, const QString &idProduto,
                                      const ProdutoFornecedorDto &link) override;
    void desvincularProdutoFornecedor(const std::optional<QString> &idCodigoBarras, const QString &idProduto,
                                      const std::optional<QString> &idProdutoFornecedor) override;
    Cadastro cadastrarProdutoFornecedor(const ProdutoDto &produto, const ProdutoFornecedorDto &link) override;
};
