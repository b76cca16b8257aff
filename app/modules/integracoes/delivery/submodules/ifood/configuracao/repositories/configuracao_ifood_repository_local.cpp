#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/repositories/configuracao_ifood_repository_local.h"

#include "app/shared/database/schema_registry.h"
#include "app/shared/exceptions/app_exception.h"

static const RegisterTable configIFoodTable(CreationOrder::config_ifood, QStringLiteral("config_ifood"),
                                            &ConfiguracaoIFoodRepositoryLocal::create);

void ConfiguracaoIFoodRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE config_ifood (
  id_config_ifood TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  aceitar_pedido_automaticamente INTEGER,
  access_token TEXT NOT NULL,
  refresh_token TEXT NOT NULL,
  merchant_id TEXT,
  catalog_id TEXT,
  ifood_habilitado INTEGER NOT NULL DEFAULT 1,
  id_dispositivo_polling TEXT NOT NULL DEFAULT '00000000-0000-0000-0000-000000000000',
  aviso_sonoro INTEGER NOT NULL DEFAULT 0,
  aviso_sonoro_continuo INTEGER NOT NULL DEFAULT 0
))"));
}

QVariantMap ConfiguracaoIFoodRepositoryLocal::toMap(const ConfiguracaoIFoodDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("aceitar_pedido_automaticamente"), r.aceitarPedidoAutomaticamente ? 1 : 0);
    m.insert(QStringLiteral("access_token"), nullable(r.accessToken));
    m.insert(QStringLiteral("refresh_token"), nullable(r.refreshToken));
    m.insert(QStringLiteral("merchant_id"), nullable(r.merchantId));
    m.insert(QStringLiteral("catalog_id"), nullable(r.catalogId));
    m.insert(QStringLiteral("ifood_habilitado"), r.iFoodHabilitado ? 1 : 0);
    m.insert(QStringLiteral("id_dispositivo_polling"), r.idDispositivoPolling);
    m.insert(QStringLiteral("aviso_sonoro"), r.avisoSonoro ? 1 : 0);
    m.insert(QStringLiteral("aviso_sonoro_continuo"), r.avisoSonoroContinuo ? 1 : 0);
    return m;
}

ConfiguracaoIFoodDto ConfiguracaoIFoodRepositoryLocal::fromMap(const QVariantMap &row) const {
    ConfiguracaoIFoodDto r(baseFromMap(row));
    r.aceitarPedidoAutomaticamente = boolean(row, QStringLiteral("aceitar_pedido_automaticamente"));
    r.accessToken = text(row, QStringLiteral("access_token"));
    r.refreshToken = text(row, QStringLiteral("refresh_token"));
    r.merchantId = text(row, QStringLiteral("merchant_id"));
    r.catalogId = text(row, QStringLiteral("catalog_id"));
    r.iFoodHabilitado = boolean(row, QStringLiteral("ifood_habilitado"));
    r.idDispositivoPolling = text(row, QStringLiteral("id_dispositivo_polling")).value_or(kIdDispositivoPollingIFoodNenhum);
    r.avisoSonoro = boolean(row, QStringLiteral("aviso_sonoro"));
    r.avisoSonoroContinuo = boolean(row, QStringLiteral("aviso_sonoro_continuo"));
    return r;
}

void ConfiguracaoIFoodRepositoryLocal::validate(const ConfiguracaoIFoodDto &r, bool) const {
    auto vazio = [](const std::optional<QString> &t) { return !t || t->trimmed().isEmpty(); };
    if (vazio(r.accessToken))
        throw AppException(QStringLiteral("\"token\" deve ser informado para realizar a configuração com o iFood."));
    if (vazio(r.refreshToken))
        throw AppException(QStringLiteral("\"refresh_token\" deve ser informado para realizar a configuração com o iFood."));
}
