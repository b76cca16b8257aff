#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/services/configuracao_ifood_service.h"

#include "app/shared/database/database.h"
#include "app/shared/exceptions/app_exception.h"

namespace {
bool temTexto(const std::optional<QString> &t) { return t && !t->trimmed().isEmpty(); }
}  // namespace

void ConfiguracaoIFoodService::prepararGravacao(ConfiguracaoIFoodDto &record) {
    if (record.iFoodHabilitado) return;
    if (temTexto(record.merchantId)) record.merchantId.reset();
    if (temTexto(record.catalogId)) record.catalogId.reset();
}

std::vector<ConfiguracaoIFoodDto> ConfiguracaoIFoodService::getAll(Transaction *txn) const { return Base::getAll(txn); }

ConfiguracaoIFoodDto ConfiguracaoIFoodService::saveOrUpdate(ConfiguracaoIFoodDto record) {
    prepararGravacao(record);
    // The cloud must not receive a record that the local write would refuse.
    repository().validate(record);
    return Base::saveOrUpdate(std::move(record));
}

ConfiguracaoIFoodDto ConfiguracaoIFoodService::saveOrUpdateInTransaction(ConfiguracaoIFoodDto record, Transaction &txn) {
    prepararGravacao(record);
    return Base::saveOrUpdateInTransaction(std::move(record), txn);
}

void ConfiguracaoIFoodService::updateToken(const QString &accessToken, const QString &refreshToken) {
    auto record = repository().getFirst();
    if (!record) throw AppException(QStringLiteral("Configuração do iFood não realizada."));
    record->accessToken = accessToken;
    record->refreshToken = refreshToken;
    repository().update(*record);
}
