#pragma once

#include "app/modules/administrativo/sincronizacao/repositories/sincronizacao_repository_local.h"
#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"

#include <vector>

// The cloud's change log, read by the pull of the sync cycle.
class ISincronizacaoSincService {
public:
    virtual ~ISincronizacaoSincService() = default;
    // The changes recorded after that id, in ascending id order. Blocking.
    virtual std::vector<SincronizacaoContract> filtrar(qint64 ultimoIdSincronizado) = 0;
};

// Resource "sincronizacoes" over the change queue's repository (entity
// "sincronizacao"). It only reads: writes and applying a change are refused.
class SincronizacaoSincService : public BaseSincService<SincronizacaoDto, SincronizacaoContract, SincronizacaoRepositoryLocal>,
                                 public ISincronizacaoSincService {
public:
    explicit SincronizacaoSincService(std::shared_ptr<SincronizacaoRepositoryLocal> repository =
                                          std::make_shared<SincronizacaoRepositoryLocal>())
        : BaseSincService(std::move(repository)) {}

    QString endPoint() const override { return QStringLiteral("sincronizacoes"); }
    QString getDescricaoEntidade() const override { return QStringLiteral("sincronizações"); }

    SincronizacaoContract postContract(const SincronizacaoDto &) override;
    SincronizacaoContract putContract(const SincronizacaoDto &) override;
    void sincFromCloud(const SincronizacaoContract &) override;

    std::vector<SincronizacaoContract> filtrar(qint64 ultimoIdSincronizado) override;
};
