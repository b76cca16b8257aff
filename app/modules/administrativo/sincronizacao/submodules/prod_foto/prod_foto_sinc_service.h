/*
 * Connects product photos to the shared sync engine, which takes its record, wire contract and
 * repository as template arguments. Besides the resource name and label, the service overrides two
 * engine hooks: a fixed request size, and an initial upload whose empty body makes the call do
 * nothing.
 */
#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/prod_foto/prod_foto_contract.h"
#include "app/modules/produto/repositories/prod_foto_repository_local.h"

class IProdFotoSincService : public ICadastroSincService<ProdFotoDto> {};

// Photos page by 20 and are never part of an initial upload.
class ProdFotoSincService : public BaseSincService<ProdFotoDto, ProdFotoContract, ProdFotoRepositoryLocal, IProdFotoSincService> {
public:
    explicit ProdFotoSincService(std::shared_ptr<ProdFotoRepositoryLocal> r = std::make_shared<ProdFotoRepositoryLocal>())
        : BaseSincService(std::move(r)) {}
    QString endPoint() const override { return QStringLiteral("prodFotos"); }
    QString getDescricaoEntidade() const override { return QStringLiteral("fotos"); }
    int dadosPorRequisicao() const override { return 20; }
    void enviarCargaInicial(LoadingDialogController &) override {}
};
