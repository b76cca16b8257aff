/*
 * Puts a narrow interface between the report's controller and the sales repository. The
 * implementation only packs its arguments into the repository's filter structure and hands back
 * the result, so grouping and filtering are left to the repository.
 */
#pragma once

#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"

#include <memory>

// The sales of a period summed by hour (0), day of the month (1), day of the
// week (2) or month (3) of their creation, within an interval of one of those
// parts, optionally of one product group, device and operator.
class IEvolucaoVendasService {
public:
    virtual ~IEvolucaoVendasService() = default;
    // agrupador and tipoIntervalo are independent: grouping 3 with interval type 0 from 8 to 11
    // sums by month only the sales of those hours. An id left as nullopt means no restriction by
    // it.
    virtual std::vector<EvolucaoVendaDto> getEvolucaoVendas(const std::optional<QDateTime> &inicio,
                                                            const std::optional<QDateTime> &fim, int agrupador,
                                                            int tipoIntervalo, int inicioIntervalo, int fimIntervalo,
                                                            const std::optional<QString> &idGrupo,
                                                            const std::optional<QString> &idSubgrupo,
                                                            const std::optional<QString> &idDispositivo,
                                                            const std::optional<QString> &idOperador) const = 0;
};

class EvolucaoVendasService : public IEvolucaoVendasService {
public:
    // The pointer is used without a check, so it must not be null.
    explicit EvolucaoVendasService(std::shared_ptr<VendaRepositoryLocal> repository) : repository_(std::move(repository)) {}
    std::vector<EvolucaoVendaDto> getEvolucaoVendas(const std::optional<QDateTime> &inicio, const std::optional<QDateTime> &fim,
                                                    int agrupador, int tipoIntervalo, int inicioIntervalo, int fimIntervalo,
                                                    const std::optional<QString> &idGrupo,
                                                    const std::optional<QString> &idSubgrupo,
                                                    const std::optional<QString> &idDispositivo,
                                                    const std::optional<QString> &idOperador) const override {
        // Filled field by field because the arguments come in runs of one type: two ints or two
        // ids swapped by a caller would still compile. Note that agrupador becomes agrupamento
        // here.
        VendaRepositoryLocal::FiltroEvolucao f;
        f.inicio = inicio;
        f.fim = fim;
        f.agrupamento = agrupador;
        f.tipoIntervalo = tipoIntervalo;
        f.inicioIntervalo = inicioIntervalo;
        f.fimIntervalo = fimIntervalo;
        f.idGrupo = idGrupo;
        f.idSubgrupo = idSubgrupo;
        f.idDispositivo = idDispositivo;
        f.idOperador = idOperador;
        return repository_->getEvolucaoVendas(f);
    }

private:
    // Shared with the injector's other users.
    std::shared_ptr<VendaRepositoryLocal> repository_;
};
