#pragma once

#include "app/modules/administrativo/nfe_config/dtos/nfe_config_dto.h"

#include <optional>
#include <vector>

class Transaction;

// The fiscal settings: read, saved (cloud first while sync is on and NFC-e
// is enabled), a certificate-only row, and the contingency columns.
class INfeConfigService {
public:
    virtual ~INfeConfigService() = default;
    // The settings row, or none while never configured.
    virtual std::optional<NfeConfigDto> getFirst() const = 0;
    virtual std::optional<NfeConfigDto> getById(const std::optional<QString> &id, bool deleted = false) const = 0;
    virtual std::vector<NfeConfigDto> getAll() const = 0;
    virtual NfeConfigDto saveOrUpdate(NfeConfigDto record) = 0;
    // Local write only, on the caller's transaction (the cloud side goes first).
    virtual NfeConfigDto saveOrUpdateInTransaction(NfeConfigDto record, Transaction &txn) = 0;
    // The cloud half of a save, before any local transaction opens.
    virtual NfeConfigDto saveOrUpdateCloud(NfeConfigDto record) { return record; }
    // The record's own rules (certificate, password, CSC...), without writing.
    virtual void validar(const NfeConfigDto & /*record*/) const {}
    // After the caller's transaction: publishes the written settings to the
    // global state when committed, forgets them otherwise.
    virtual void concluirGravacao(bool /*committed*/) {}
    // Inserts a row holding the certificate while NFC-e issuing stays disabled.
    virtual NfeConfigDto adicionarCertificado(NfeConfigDto record) = 0;
    // Stores a new certificate in the existing row, NFC-e enabled or not.
    virtual NfeConfigDto atualizarCertificado(NfeConfigDto record) { return saveOrUpdate(std::move(record)); }
    // Writes the offline-contingency start, justification and emission type.
    virtual void updateNfcContingenciaOffline(const NfeConfigDto &record) = 0;
};
