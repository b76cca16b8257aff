#pragma once

#include "app/modules/relatorios/enums/relatorios_enums.h"
#include "app/modules/relatorios/submodules/contas_receber/dtos/contas_receber_dto.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

// One query of the receivables: a period on the issue, due or liquidation
// date (either end may be open), the situation, a customer and the device of
// the instalment's sale.
struct ContasReceberFiltro {
    std::optional<QDateTime> inicio;
    std::optional<QDateTime> fim;
    std::optional<QString> idCliente;
    EnumTipoPeriodo tipoPeriodo = EnumTipoPeriodo::emissao;
    ContasReceberSituacao situacao = ContasReceberSituacao::Ativo;
    std::optional<QString> idDispositivo;
};

// The receivables query shared by the dashboard card and the report; rows in
// the database's order. A database error reaches the caller.
class IContasReceberService {
public:
    virtual ~IContasReceberService() = default;
    virtual std::vector<ContasReceberDto> getContasReceber(const ContasReceberFiltro &filtro) const = 0;
};
