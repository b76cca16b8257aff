/*
 * Offers the sales per product query behind an interface, so that the controller does not depend
 * on the sale repository. The implementation holds no data of its own: it copies the arguments
 * into the repository's filter, fixes how costs are taken, and returns the repository's rows as
 * they come. Sorting is left to the caller.
 */
#pragma once

#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"

#include <memory>

// The quantity and value sold per product in a period (finished sales, neither
// sale nor item deleted, items not cancelled), each item costed as it was sold.
class IVendasPorProdutoService {
public:
    // Allows an implementation to be destroyed through a pointer to the interface.
    virtual ~IVendasPorProdutoService() = default;
    // The last five arguments share one type, so the compiler cannot catch two of them swapped.
    // The device comes before the operator, and callers must keep that order.
    virtual std::vector<VendaPorProdutoDto> getVendasPorProduto(const std::optional<QDateTime> &inicio,
                                                                const std::optional<QDateTime> &fim,
                                                                const std::optional<QString> &idGrupo,
                                                                const std::optional<QString> &idSubgrupo,
                                                                const std::optional<QString> &idCliente,
                                                                const std::optional<QString> &idDispositivo,
                                                                const std::optional<QString> &idOperador) const = 0;
};

class VendasPorProdutoService : public IVendasPorProdutoService {
public:
    explicit VendasPorProdutoService(std::shared_ptr<VendaRepositoryLocal> repository) : repository_(std::move(repository)) {}
    std::vector<VendaPorProdutoDto> getVendasPorProduto(const std::optional<QDateTime> &inicio, const std::optional<QDateTime> &fim,
                                                        const std::optional<QString> &idGrupo,
                                                        const std::optional<QString> &idSubgrupo,
                                                        const std::optional<QString> &idCliente,
                                                        const std::optional<QString> &idDispositivo,
                                                        const std::optional<QString> &idOperador) const override {
        // Fields are set by name, so the order of the arguments does not matter from here on. An
        // unset optional is passed on unset.
        VendaRepositoryLocal::FiltroPorProduto f;
        f.inicio = inicio;
        f.fim = fim;
        f.idGrupo = idGrupo;
        f.idSubgrupo = idSubgrupo;
        f.idCliente = idCliente;
        // Fixed here and not offered to callers: it asks for the cost each item had in its sale.
        f.custoNaVenda = true;
        f.idDispositivo = idDispositivo;
        f.idOperador = idOperador;
        return repository_->getVendasPorProduto(f);
    }

private:
    std::shared_ptr<VendaRepositoryLocal> repository_;
};
