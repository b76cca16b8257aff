#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/cidade/cidade_contract.h"
#include "app/shared/repositories/cidade_repository_local.h"

class ICidadeSincService : public ICadastroSincService<CidadeDto> {};

class CidadeSincService : public BaseSincService<CidadeDto, CidadeContract, CidadeRepositoryLocal, ICidadeSincService> {
public:
    explicit CidadeSincService(std::shared_ptr<CidadeRepositoryLocal> r = std::make_shared<CidadeRepositoryLocal>()) : BaseSincService(std::move(r)) {}
    QString endPoint() const override { return QStringLiteral("cidades"); }
    QString getDescricaoEntidade() const override { return QStringLiteral("cidades"); }
};
