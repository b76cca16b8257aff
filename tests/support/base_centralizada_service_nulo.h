/*
 * Answers the lookups with an empty or false result and makes the calls that would need a reply
 * from the cloud fail with an AppException. Code under test therefore takes its unregistered path,
 * and a fake has to override a cloud call before that call can succeed.
 */
#pragma once

// A cloud-sync state service with nothing registered and no cloud: test fakes
// derive from it and override only what they check.
#include "app/modules/administrativo/base_centralizada/services/i_base_centralizada_service.h"
#include "app/shared/exceptions/app_exception.h"

class BaseCentralizadaServiceNulo : public IBaseCentralizadaService {
public:
    std::optional<BaseCentralizadaDto> getFirst() const override { return std::nullopt; }
    // Hands the record back and keeps nothing, so getFirst after a save still finds none.
    BaseCentralizadaDto saveOrUpdate(BaseCentralizadaDto record) override { return record; }
    void start_sync() override {}
    void stop_sync() override {}
    bool empresaCadastrada(const QString &) override { return false; }
    IdsCloud buscarIdsCloud() override { return {}; }
    bool verificarCargaInicialRealizada(const QString &) override { return false; }
    BaseCentralizadaDto cadastrarBaseCentralizada(const Json &) override { throw semNuvem(); }
    BaseCentralizadaDto buscarCadastroNoCloud(const Json &) override { throw semNuvem(); }
    void realizarSincronizacaoInicial(LoadingDialogController &, BaseCentralizadaDto) override { throw semNuvem(); }

private:
    static AppException semNuvem() { return AppException(QStringLiteral("Sem nuvem neste teste.")); }
};
