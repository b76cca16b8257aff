#pragma once

#include "app/modules/administrativo/base_centralizada/dtos/base_centralizada_dto.h"
#include "app/modules/administrativo/sincronizacao/services/i_sinc_service.h"

#include <QStringList>

#include <memory>

class LoadingDialogController;
class SqlExecutor;
class Transaction;

// The sync engine of this device: the 20-second push of the change queue and
// pull of the cloud's change log, and the per-entity work of the initial loads.
class ISincronizacaoService {
public:
    virtual ~ISincronizacaoService() = default;

    // UI thread: starts the periodic pass (first one 20 s later) unless it runs.
    virtual void start_sync() = 0;
    // UI thread: stops it; a running pass ends between two entries.
    virtual void stop_sync() = 0;
    // UI thread: starts one pass off the UI thread, unless one is running.
    virtual void sync() = 0;

    virtual std::shared_ptr<ISincService> getSincServiceFromNomeEntidade(const QString &nomeEntidade) = 0;
    // The entities whose reserved place in the list has no service yet.
    virtual QStringList entidadesSemServico() const = 0;

    // Blocking, off the UI thread. Both resume after the resources already in
    // the record's tabelasSincronizadas and save the record after each entity.
    virtual void buscarCargaInicial(LoadingDialogController &controller, BaseCentralizadaDto &record) = 0;
    virtual void enviarCargaInicial(LoadingDialogController &controller, BaseCentralizadaDto &record) = 0;
    // Clears the cloud's copy of every entity, the last one in the list first.
    virtual void limparTodasTabelasApi() = 0;

    virtual void habilitarTriggers(SqlExecutor &db) = 0;
    virtual void deleteTriggers(SqlExecutor &db) = 0;

    virtual void limparTabelaSincronizacao(Transaction &txn) = 0;
    virtual void criarSincronizacaoInicialVendas(Transaction &txn) = 0;
    virtual void criarSincronizacaoInicialContasReceberAvulsas(Transaction &txn) = 0;
    virtual void criarSincronizacaoInicialFotos(Transaction &txn) = 0;
    virtual void criarSincronizacaoInicialVinculoVendasNotasFiscais(Transaction &txn) = 0;
};
