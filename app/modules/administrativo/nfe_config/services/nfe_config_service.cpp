#include "app/modules/administrativo/nfe_config/services/nfe_config_service.h"

namespace {

// Only the base fields of the cloud's answer are taken: the local record
// keeps what only this device knows.
NfeConfigDto comBaseDe(NfeConfigDto record, const NfeConfigDto &answer) {
    record.fields = answer.fields;
    return record;
}

}  // namespace

NfeConfigDto NfeConfigService::saveOrUpdate(NfeConfigDto record) {
    try {
        record = BaseService::saveOrUpdate(std::move(record));
    } catch (...) {
        repository().descartarGravacao();
        throw;
    }
    repository().publicarGravacao();
    return record;
}

NfeConfigDto NfeConfigService::onPostBaseCentralizada(NfeConfigDto record) {
    if (record.isNfcHabilitada.value_or(false)) record = comBaseDe(record, sinc().post(record));
    return record;
}

NfeConfigDto NfeConfigService::onPutBaseCentralizada(NfeConfigDto record) {
    if (record.isNfcHabilitada.value_or(false)) record = comBaseDe(record, sinc().put(record));
    return record;
}

ICadastroSincService<NfeConfigDto> &NfeConfigService::sinc() const {
    // Without a cloud side an enabled record would stay local while the
    // cloud is the reference: refused, nothing written.
    if (!sinc_) throw GravacaoNuvemIndisponivelException();
    return *sinc_;
}

NfeConfigDto NfeConfigService::adicionarCertificado(NfeConfigDto record) {
    if (syncOn()) record = onPostBaseCentralizada(std::move(record));
    return repository().adicionarCertificado(std::move(record));
}

NfeConfigDto NfeConfigService::atualizarCertificado(NfeConfigDto record) {
    if (record.isNfcHabilitada.value_or(false)) return saveOrUpdate(std::move(record));
    repository().atualizarCertificado(record);
    return record;
}
