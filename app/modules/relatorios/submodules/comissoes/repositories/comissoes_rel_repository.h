#pragma once

#include "app/modules/administrativo/config_taxa_servico/dtos/taxa_servico_dto.h"
#include "app/modules/relatorios/enums/relatorios_enums.h"
#include "app/modules/relatorios/submodules/comissoes/dtos/comissao_rel_dto.h"

#include <QDateTime>
#include <QVariantMap>

#include <optional>
#include <vector>

// The arguments of one commissions query; absent ones filter nothing.
struct ConsultaComissoes {
    bool ascendente = true;
    std::optional<QDateTime> inicio, fim;
    std::optional<OperadorDto> operador;
    std::optional<TaxaServicoDto> taxaServico;
    EnumTipoComissaoRel tipoComissao = EnumTipoComissaoRel::valorVendido;
};

class IComissoesRelRepository {
public:
    virtual ~IComissoesRelRepository() = default;
    virtual std::vector<ComissaoRelDto> getComissoes(const ConsultaComissoes &c) const = 0;
};

// One row per user over the live items of finished, live sales, each item
// counted for the user recorded on it, else the sale's.
class ComissoesRelRepository : public IComissoesRelRepository {
public:
    std::vector<ComissaoRelDto> getComissoes(const ConsultaComissoes &c) const override;
    static ComissaoRelDto fromMap(const QVariantMap &row);
};
