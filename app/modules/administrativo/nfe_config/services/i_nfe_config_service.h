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
    // Inserts a row holding the certificate while NFC-e issuing stays disabled.
    virtual NfeConfigDto adicionarCertificado(NfeConfigDto record) = 0;
    // Writes the offline-contingency start, justification and emission type.
    virtual void updateNfcContingenciaOffline(const NfeConfigDto &record) = 0;
};
