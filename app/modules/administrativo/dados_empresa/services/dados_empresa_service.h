#pragma once

#include "app/modules/administrativo/dados_empresa/repositories/dados_empresa_repository_local.h"
#include "app/modules/administrativo/dados_empresa/services/i_dados_empresa_service.h"
#include "app/modules/administrativo/dados_empresa/services/i_dados_empresa_sinc_service.h"

// Cloud first while sync is on; the answered record is then stored locally.
class DadosEmpresaService : public CadastroSincService<DadosEmpresaDto, DadosEmpresaRepositoryLocal>,
                            public IDadosEmpresaService {
public:
    explicit DadosEmpresaService(std::shared_ptr<DadosEmpresaRepositoryLocal> repository =
                                     std::make_shared<DadosEmpresaRepositoryLocal>(),
                                 std::shared_ptr<IDadosEmpresaSincService> sinc = nullptr)
        : CadastroSincService(std::move(repository), std::move(sinc)) {}

    std::optional<DadosEmpresaDto> getFirst() const override { return BaseService::getFirst(); }
    std::optional<DadosEmpresaDto> getById(const std::optional<QString> &id, bool deleted = false) const override {
        return BaseService::getById(id, deleted);
    }
    // The cloud answer of an update names its city by id: the local city row
    // is read inside the local transaction that stores the answer.
    DadosEmpresaDto saveOrUpdate(DadosEmpresaDto record) override;
};
