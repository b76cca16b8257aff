#pragma once

#include "app/modules/estoque/submodules/entrada/repositories/entrada_repository_local.h"
#include "app/modules/estoque/submodules/entrada/services/entrada_sinc_service.h"
#include "app/modules/estoque/submodules/estoque_finalizacao/dtos/estoque_finalizacao_entrada_dto.h"
#include "app/modules/estoque/submodules/gerencia_custo/dtos/gerencia_custo_dto.h"
#include "app/modules/produto/repositories/prod_ajuste_estoque_repository_local.h"
#include "app/shared/repositories/cidade_repository_local.h"

#include <memory>

class IEstoqueFinalizacaoEntradaService {
public:
    virtual ~IEstoqueFinalizacaoEntradaService() = default;
    // Writes the entry, its supplier and invoice, the products' new costs and
    // one stock adjustment per item (a finished entry again: a new version
    // that replaces and reverses the old one). Answers what was written.
    virtual EstoqueFinalizacaoEntradaDto finalizar(const std::vector<GerenciaCustoDto> &gerenciaCustos, EntradaDto entrada) = 0;
};

// Finishing a stock entry: the one step that changes stock and costs. With
// cloud sync on the bundle goes to the central base first and what it answers
// is stored; all local writes share one transaction.
class EstoqueFinalizacaoEntradaService : public IEstoqueFinalizacaoEntradaService {
public:
    EstoqueFinalizacaoEntradaService(std::shared_ptr<IEntradaRepositoryLocal> entradas,
                                     std::shared_ptr<IProdutoRepositoryLocal> produtos,
                                     std::shared_ptr<ProdAjusteEstoqueRepositoryLocal> ajustes,
                                     std::shared_ptr<NotaFiscalCompraRepositoryLocal> notas,
                                     std::shared_ptr<FornecedorRepositoryLocal> fornecedores,
                                     std::shared_ptr<ICidadeRepositoryLocal> cidades,
                                     std::shared_ptr<IEntradaSincService> sinc = std::make_shared<EntradaSincServiceAusente>());

    EstoqueFinalizacaoEntradaDto finalizar(const std::vector<GerenciaCustoDto> &gerenciaCustos, EntradaDto entrada) override;

    static QString resource() { return QStringLiteral("estoqueFinalizacaoEntrada"); }

private:
    // The supplier of the entry, found or built from the invoice's issuer;
    // answers whether it is one not stored yet.
    bool adicionarFornecedorEntrada(EntradaDto &entrada) const;
    FornecedorDto fornecedorDoEmitente(const tessaly::Emit &emitente) const;
    // Sends the bundle and takes the cloud's answer into it; false when the
    // cloud held the entry already (an earlier try) and nothing was taken.
    bool enviarParaNuvem(EstoqueFinalizacaoEntradaDto &bundle) const;
    // Whether the cloud holds this entry, live.
    bool naNuvem(const EntradaDto &entrada) const;
    void gravar(EstoqueFinalizacaoEntradaDto &bundle, const std::optional<EntradaDto> &anterior, bool fornecedorNovo);

    std::shared_ptr<IEntradaRepositoryLocal> entradas_;
    std::shared_ptr<IProdutoRepositoryLocal> produtos_;
    std::shared_ptr<ProdAjusteEstoqueRepositoryLocal> ajustes_;
    std::shared_ptr<NotaFiscalCompraRepositoryLocal> notas_;
    std::shared_ptr<FornecedorRepositoryLocal> fornecedores_;
    std::shared_ptr<ICidadeRepositoryLocal> cidades_;
    std::shared_ptr<IEntradaSincService> sinc_;
};
