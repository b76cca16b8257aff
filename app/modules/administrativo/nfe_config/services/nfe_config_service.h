#pragma once

#include "app/modules/administrativo/nfe_config/repositories/nfe_config_repository_local.h"
#include "app/modules/administrativo/nfe_config/services/i_nfe_config_service.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"
#include "app/shared/repositories/base_service.h"

// The fiscal settings. With cloud sync on and NFC-e enabled a save goes to
// the cloud first ("NfeConfigs"); with NFC-e disabled nothing is sent.
class NfeConfigService : public BaseService<NfeConfigDto, NfeConfigRepositoryLocal>, public INfeConfigService {
public:
    explicit NfeConfigService(std::shared_ptr<NfeConfigRepositoryLocal> repository,
                              std::shared_ptr<ICadastroSincService<NfeConfigDto>> sinc = nullptr)
        : BaseService(std::move(repository)), sinc_(std::move(sinc)) {}

    std::optional<NfeConfigDto> getFirst() const override { return BaseService::getFirst(); }
    std::optional<NfeConfigDto> getById(const std::optional<QString> &id, bool deleted = false) const override {
        return BaseService::getById(id, deleted);
    }
    std::vector<NfeConfigDto> getAll() const override { return BaseService::getAll(); }
    // The global copy is replaced once the save committed.
    NfeConfigDto saveOrUpdate(NfeConfigDto record) override;
    NfeConfigDto saveOrUpdateInTransaction(NfeConfigDto record, Transaction &txn) override {
        return BaseService::saveOrUpdateInTransaction(std::move(record), txn);
    }
    NfeConfigDto saveOrUpdateCloud(NfeConfigDto record) override { return BaseService::saveOrUpdateCloud(std::move(record)); }
    void validar(const NfeConfigDto &record) const override { repository().validate(record); }
    void concluirGravacao(bool committed) override {
        if (committed) repository().publicarGravacao();
        else repository().descartarGravacao();
    }
    NfeConfigDto adicionarCertificado(NfeConfigDto record) override;
    // With NFC-e disabled a save writes only the flag: the certificate columns
    // are then written on their own, locally (nothing goes to the cloud).
    NfeConfigDto atualizarCertificado(NfeConfigDto record) override;
    void updateNfcContingenciaOffline(const NfeConfigDto &record) override {
        repository().updateNfcContingenciaOffline(record);
    }

protected:
    NfeConfigDto onPostBaseCentralizada(NfeConfigDto record) override;
    NfeConfigDto onPutBaseCentralizada(NfeConfigDto record) override;
    // A deletion travels as a PUT of the marked record.
    NfeConfigDto onDeleteBaseCentralizada(NfeConfigDto record) override { return onPutBaseCentralizada(std::move(record)); }

private:
    ICadastroSincService<NfeConfigDto> &sinc() const;
    std::shared_ptr<ICadastroSincService<NfeConfigDto>> sinc_;
};
