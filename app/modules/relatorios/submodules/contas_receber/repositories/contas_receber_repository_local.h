#pragma once

#include "app/modules/relatorios/submodules/contas_receber/services/i_contas_receber_service.h"

class IContasReceberRepositoryLocal {
public:
    virtual ~IContasReceberRepositoryLocal() = default;
    virtual std::vector<ContasReceberDto> getContasReceber(const ContasReceberFiltro &filtro) const = 0;
};

// The live instalments with their live receipt, customer and main address;
// every chosen value is bound, dates compared as ISO text of local time.
class ContasReceberRepositoryLocal : public IContasReceberRepositoryLocal {
public:
    std::vector<ContasReceberDto> getContasReceber(const ContasReceberFiltro &filtro) const override;
    static ContasReceberDto fromMap(const QVariantMap &row);
};
