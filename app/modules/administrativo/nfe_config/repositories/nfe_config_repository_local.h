#pragma once

#include "app/modules/administrativo/nfe_config/dtos/nfe_config_dto.h"
#include "app/modules/administrativo/nfe_config/services/nfe_config_app_state.h"
#include "app/shared/repositories/single_table_repository_local.h"

#include <memory>

class INfeConfigRepositoryLocal {
public:
    virtual ~INfeConfigRepositoryLocal() = default;
    virtual std::optional<NfeConfigDto> getFirst() const = 0;
    virtual int update(NfeConfigDto &record) = 0;
    virtual NfeConfigDto adicionarCertificado(NfeConfigDto record) = 0;
    virtual void updateNfcContingenciaOffline(const NfeConfigDto &record) = 0;
};

// The one row of `config_nfe`. With NFC-e disabled a write touches only
// nfc_habilitada. Every write through here refreshes the settings the global
// state holds: at once for the writes that commit on their own, after the
// commit for the transactional ones (see publicarGravacao).
class NfeConfigRepositoryLocal : public SingleTableRepositoryLocal<NfeConfigDto>, public INfeConfigRepositoryLocal {
public:
    explicit NfeConfigRepositoryLocal(std::shared_ptr<INfeConfigAppState> appState = nullptr)
        : appState_(std::move(appState)) {}

    QString getTableName() const override { return QStringLiteral("config_nfe"); }
    QVariantMap toMap(const NfeConfigDto &record) const override;
    NfeConfigDto fromMap(const QVariantMap &row) const override;
    void validate(const NfeConfigDto &record, bool isCargaInicial = false) const override;

    std::optional<NfeConfigDto> getFirst() const override { return SingleTableRepositoryLocal::getFirst(); }
    QString save(NfeConfigDto &record, bool isSincronizacao = false) override;
    int update(NfeConfigDto &record) override;
    // Inside the caller's transaction: the global copy is replaced only by
    // publicarGravacao, once the caller committed, so a rollback never leaves
    // it holding settings that were not stored.
    QString saveInTransaction(NfeConfigDto &record, Transaction &txn) override;
    void updateInTransaction(NfeConfigDto &record, Transaction &txn) override;
    void publicarGravacao();
    void descartarGravacao() { pendente_.reset(); }

    NfeConfigDto adicionarCertificado(NfeConfigDto record) override;
    // The certificate, its password, expiry, subject, cloud id and CSC of the
    // row, whatever its NFC-e flag; the flag and everything else stay.
    void atualizarCertificado(const NfeConfigDto &record);
    void updateNfcContingenciaOffline(const NfeConfigDto &record) override;

    static void create(Batch &batch);
    static constexpr const char *kMotivoCancelamentoPadrao = "Operação cancelada pelo cliente";

private:
    void atualizarEstadoGlobal(const NfeConfigDto &record);
    std::shared_ptr<INfeConfigAppState> appState_;
    std::optional<NfeConfigDto> pendente_;
};
