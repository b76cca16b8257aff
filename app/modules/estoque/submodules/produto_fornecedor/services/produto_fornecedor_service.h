#pragma once

#include "app/modules/estoque/submodules/produto_fornecedor/repositories/produto_fornecedor_repository_local.h"
#include "app/modules/produto/dtos/produto_dto.h"
#include "app/shared/repositories/base_service.h"

#include <memory>

// The cloud side of supplier product links: while cloud sync is on a link is
// written to the central base first and the base's copy is stored here.
// Every call throws on any failure and runs before a local transaction opens.
class IProdutoFornecedorSincService {
public:
    virtual ~IProdutoFornecedorSincService() = default;
    virtual ProdutoFornecedorDto post(const ProdutoFornecedorDto &link) = 0;
    virtual ProdutoFornecedorDto put(const ProdutoFornecedorDto &link) = 0;
    // A link to an existing product with the barcode it gains (or none): the
    // cloud's barcode (when it answers one) and link.
    struct Vinculo {
        std::optional<ProdCodBarrasDto> codigoBarras;
        ProdutoFornecedorDto produtoFornecedor;
    };
    virtual Vinculo vincularProdutoFornecedor(const std::optional<ProdCodBarrasDto> &codigoBarras, const QString &idProduto,
                                              const ProdutoFornecedorDto &link) = 0;
    virtual void desvincularProdutoFornecedor(const std::optional<QString> &idCodigoBarras, const QString &idProduto,
                                              const std::optional<QString> &idProdutoFornecedor) = 0;
    // A new product with its link: the cloud's product and link.
    struct Cadastro {
        ProdutoDto produto;
        ProdutoFornecedorDto produtoFornecedor;
    };
    virtual Cadastro cadastrarProdutoFornecedor(const ProdutoDto &produto, const ProdutoFornecedorDto &link) = 0;
};

// Stand-in where no cloud service of the links is bound: with cloud sync on
// nothing is written and nothing passes as written.
class ProdutoFornecedorSincServiceAusente : public IProdutoFornecedorSincService {
public:
    ProdutoFornecedorDto post(const ProdutoFornecedorDto &) override { throw GravacaoNuvemIndisponivelException(); }
    ProdutoFornecedorDto put(const ProdutoFornecedorDto &) override { throw GravacaoNuvemIndisponivelException(); }
    Vinculo vincularProdutoFornecedor(const std::optional<ProdCodBarrasDto> &, const QString &, const ProdutoFornecedorDto &) override {
        throw GravacaoNuvemIndisponivelException();
    }
    void desvincularProdutoFornecedor(const std::optional<QString> &, const QString &, const std::optional<QString> &) override {
        throw GravacaoNuvemIndisponivelException();
    }
    Cadastro cadastrarProdutoFornecedor(const ProdutoDto &, const ProdutoFornecedorDto &) override {
        throw GravacaoNuvemIndisponivelException();
    }
};

class IProdutoFornecedorService {
public:
    virtual ~IProdutoFornecedorService() = default;
    // The factor remembered for this supplier, product and invoice unit.
    virtual std::optional<ProdutoFornecedorDto> getProdutoFornecedor(const QString &cpfCnpjFornecedor,
                                                                     const QString &idProduto,
                                                                     const QString &unidadeNota) const = 0;
    virtual ProdutoFornecedorDto saveOrUpdate(ProdutoFornecedorDto link) = 0;
};

class ProdutoFornecedorService : public BaseService<ProdutoFornecedorDto, ProdutoFornecedorRepositoryLocal>,
                                 public IProdutoFornecedorService {
    using Base = BaseService<ProdutoFornecedorDto, ProdutoFornecedorRepositoryLocal>;

public:
    explicit ProdutoFornecedorService(std::shared_ptr<ProdutoFornecedorRepositoryLocal> repository,
                                      std::shared_ptr<IProdutoFornecedorSincService> sinc =
                                          std::make_shared<ProdutoFornecedorSincServiceAusente>())
        : Base(std::move(repository)), sinc_(std::move(sinc)) {}

    std::optional<ProdutoFornecedorDto> getProdutoFornecedor(const QString &cpfCnpjFornecedor, const QString &idProduto,
                                                             const QString &unidadeNota) const override {
        return repository().getProdutoFornecedor(cpfCnpjFornecedor, idProduto, unidadeNota);
    }
    ProdutoFornecedorDto saveOrUpdate(ProdutoFornecedorDto link) override { return Base::saveOrUpdate(std::move(link)); }

protected:
    ProdutoFornecedorDto onPostBaseCentralizada(ProdutoFornecedorDto link) override { return sinc().post(link); }
    ProdutoFornecedorDto onPutBaseCentralizada(ProdutoFornecedorDto link) override { return sinc().put(link); }
    ProdutoFornecedorDto onDeleteBaseCentralizada(ProdutoFornecedorDto link) override { return sinc().put(link); }

private:
    IProdutoFornecedorSincService &sinc() const {
        if (!sinc_) throw GravacaoNuvemIndisponivelException();
        return *sinc_;
    }
    std::shared_ptr<IProdutoFornecedorSincService> sinc_;
};
