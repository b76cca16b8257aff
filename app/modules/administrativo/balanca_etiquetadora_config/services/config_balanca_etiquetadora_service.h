/*
 * Declares the settings service as an abstract interface and the class that implements it on top
 * of CadastroSincService. Reading and saving the settings comes from that base, the scale's
 * products are read and written through IProdutoService, and the export relies on static functions
 * that need no instance.
 */
#pragma once

#include "app/modules/administrativo/balanca_etiquetadora_config/repositories/config_balanca_etiquetadora_repository_local.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"
#include "app/modules/produto/services/produto_service.h"

#include <optional>
#include <vector>

// The settings' resource in the cloud base.
class IConfigBalancaEtiquetadoraSincService : public ICadastroSincService<ConfigBalancaEtiquetadoraDto> {};

// Names the operations without the repository and sync types that the concrete class is built
// from, so a caller can depend on this type alone.
class IConfigBalancaEtiquetadoraService {
public:
    virtual ~IConfigBalancaEtiquetadoraService() = default;
    virtual std::optional<ConfigBalancaEtiquetadoraDto> getFirst() const = 0;
    virtual ConfigBalancaEtiquetadoraDto saveOrUpdate(ConfigBalancaEtiquetadoraDto record) = 0;
    virtual std::vector<ProdutoDto> getProdutosBalancaEtiquetadora() const = 0;
    // Writes exactly the products it is given; an empty list does nothing.
    virtual void salvarProdutosBalancaEtiquetadora(const std::vector<ProdutoDto> &produtos) = 0;
    // Writes the scale's product file; answers its full path.
    virtual QString exportarProdutos(const std::vector<ProdutoDto> &produtos, EnumModeloBalancaEtiquetadora modelo,
                                     std::optional<int> toledoVersao) = 0;
};

// Cloud first while sync is on. The product files go to the program's own
// temporary folder (not the system's shared one, where another local user
// could plant a link under the fixed name).
class ConfigBalancaEtiquetadoraService
    : public CadastroSincService<ConfigBalancaEtiquetadoraDto, ConfigBalancaEtiquetadoraRepositoryLocal>,
      public IConfigBalancaEtiquetadoraService {
public:
    ConfigBalancaEtiquetadoraService(std::shared_ptr<ConfigBalancaEtiquetadoraRepositoryLocal> repository,
                                     std::shared_ptr<IConfigBalancaEtiquetadoraSincService> sinc,
                                     std::shared_ptr<IProdutoService> produtos, QString pastaTemporaria);

    // The interface declares getFirst and saveOrUpdate as pure virtual, so the two overrides name
    // BaseService explicitly to reach the inherited implementation.
    std::optional<ConfigBalancaEtiquetadoraDto> getFirst() const override { return BaseService::getFirst(); }
    ConfigBalancaEtiquetadoraDto saveOrUpdate(ConfigBalancaEtiquetadoraDto record) override {
        return BaseService::saveOrUpdate(std::move(record));
    }
    std::vector<ProdutoDto> getProdutosBalancaEtiquetadora() const override;
    void salvarProdutosBalancaEtiquetadora(const std::vector<ProdutoDto> &produtos) override;
    QString exportarProdutos(const std::vector<ProdutoDto> &produtos, EnumModeloBalancaEtiquetadora modelo,
                             std::optional<int> toledoVersao) override;

    // These functions depend on their arguments alone. obterNomeArquivo throws for toledo without
    // a version; the formatters return one line without its line break, which exportarProdutos
    // adds.
    static QString obterNomeArquivo(EnumModeloBalancaEtiquetadora modelo, std::optional<int> toledoVersao);
    static QString exportarToledo(int versao, const ProdutoDto &produto);
    static QString exportarFilizola(const ProdutoDto &produto);
    static QString exportarUranoOuElgin(const ProdutoDto &produto);
    static QString limparDescricao(const QString &texto);

private:
    std::shared_ptr<IProdutoService> produtos_;
    // exportarProdutos creates this folder when it is missing, and a later export with the same
    // file name replaces the earlier content.
    QString pastaTemporaria_;
};
