#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/services/configuracao_ifood_service.h"

#include "app/shared/database/database.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/exceptions/app_exception.h"

namespace {
bool temTexto(const std::optional<QString> &t) { return t && !t->trimmed().isEmpty(); }
bool temPar(const ConfiguracaoIFoodDto &r) { return temTexto(r.accessToken) && temTexto(r.refreshToken); }
std::pair<QString, QString> par(const ConfiguracaoIFoodDto &r) { return {*r.accessToken, *r.refreshToken}; }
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

std::optional<std::pair<QString, QString>> ConfiguracaoIFoodService::parNoLugarDoRecusado(const QString &recusado) {
    using Par = std::optional<std::pair<QString, QString>>;
    // Another call renewed the pair meanwhile: that pair is the one to use.
    const auto renovadoAqui = [&](const ConfiguracaoIFoodDto &r) { return r.refreshToken != recusado; };
    const auto local = repository().getFirst();
    if (!local) throw AppException(QStringLiteral("Configuração do iFood não realizada."));
    if (renovadoAqui(*local)) return temPar(*local) ? Par(par(*local)) : std::nullopt;
    std::optional<ConfiguracaoIFoodDto> nuvem;
    const auto naNuvem = std::dynamic_pointer_cast<IConfiguracaoIFoodSincService>(sinc_);
    if (syncOn() && naNuvem && local->fields.id) {
        try {
            nuvem = naNuvem->daNuvem(*local->fields.id);
        } catch (const std::exception &) {
        }
    }
    // iFood refused this terminal's pair: another one in the cloud is a later
    // link's, made on another terminal, or at worst as dead as this one.
    if (!nuvem || !temPar(*nuvem) || nuvem->refreshToken == recusado) return std::nullopt;
    return SQFLiteHelper::getDb()->transaction([&](Transaction &txn) -> Par {
        auto agora = repository().getFirst();
        if (!agora) return std::nullopt;
        if (renovadoAqui(*agora)) return temPar(*agora) ? Par(par(*agora)) : std::nullopt;
        agora->accessToken = nuvem->accessToken;
        agora->refreshToken = nuvem->refreshToken;
        repository().updateInTransaction(*agora, txn);
        return par(*agora);
    });
}
