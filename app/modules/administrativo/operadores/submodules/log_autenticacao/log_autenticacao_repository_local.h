#pragma once

#include "app/modules/administrativo/operadores/submodules/log_autenticacao/log_autenticacao_dto.h"
#include "app/shared/repositories/base_service.h"
#include "app/shared/repositories/single_table_repository_local.h"

#include <functional>
#include <vector>

struct FiltroLogAutenticacao {
    std::optional<QDateTime> inicio;
    std::optional<QDateTime> fim;
    std::optional<QString> idOperador;
    std::optional<QString> idAutorizador;
    std::optional<QString> idDispositivo;
    bool mostrarTentativasNegadas = false;
};

class LogAutenticacaoRepositoryLocal : public SingleTableRepositoryLocal<LogAutenticacaoDto> {
public:
    // This device's id, for records written before it is known (default: the cloud-sync state).
    static void setIdDispositivoProvider(std::function<std::optional<QString>()> provider);
    static std::optional<QString> idDispositivoAtual();

    QString getTableName() const override { return QStringLiteral("log_autenticacao"); }
    QVariantMap toMap(const LogAutenticacaoDto &record) const override;
    LogAutenticacaoDto fromMap(const QVariantMap &row) const override;

    // Unordered; an unreadable row is logged and left out, a failed query raises.
    std::vector<RegistroAutenticacaoDto> getRegistos(const FiltroLogAutenticacao &filtro) const;

    static void create(Batch &batch);
};

class ILogAutenticacaoService {
public:
    virtual ~ILogAutenticacaoService() = default;
    virtual LogAutenticacaoDto saveOrUpdate(LogAutenticacaoDto record) = 0;
    virtual std::vector<RegistroAutenticacaoDto> getRegistros(const FiltroLogAutenticacao &filtro) const = 0;
};

// Local writes only: the change queue carries them to the cloud.
class LogAutenticacaoService : public BaseService<LogAutenticacaoDto, LogAutenticacaoRepositoryLocal>,
                               public ILogAutenticacaoService {
public:
    explicit LogAutenticacaoService(std::shared_ptr<LogAutenticacaoRepositoryLocal> repository =
                                        std::make_shared<LogAutenticacaoRepositoryLocal>())
        : BaseService(std::move(repository)) {}
    LogAutenticacaoDto saveOrUpdate(LogAutenticacaoDto record) override {
        return BaseService::saveOrUpdate(std::move(record));
    }
    std::vector<RegistroAutenticacaoDto> getRegistros(const FiltroLogAutenticacao &filtro) const override {
        return repository().getRegistos(filtro);
    }
    bool sincronizaNaNuvem() const override { return false; }
};
