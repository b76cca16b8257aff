/*
 * Registers the settings table with the schema and converts between its rows and the DTO. The
 * registration object hands over the creation order, the table name and create; toMap and fromMap
 * use the same column names as the CREATE TABLE text, so a renamed column must change in all
 * three. The common record fields go through baseToMap and baseFromMap.
 */
#include "app/modules/administrativo/balanca_etiquetadora_config/repositories/config_balanca_etiquetadora_repository_local.h"

#include "app/shared/database/schema_registry.h"
#include "app/shared/exceptions/app_exception.h"

// A namespace-scope static, so it is constructed during static initialization, without an explicit
// call.
static const RegisterTable configBalancaEtiquetadoraTable(CreationOrder::config_balanca_etiquetadora,
                                                          QStringLiteral("config_balanca_etiquetadora"),
                                                          &ConfigBalancaEtiquetadoraRepositoryLocal::create);

void ConfigBalancaEtiquetadoraRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE config_balanca_etiquetadora (
  id_config_balanca_etiquetadora TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  casas_decimais INT NOT NULL,
  habilitado_balanca_etiquetadora INTEGER NOT NULL DEFAULT 0,
  modo_utilizacao INTEGER NOT NULL,
  modelo_balanca_etiquetadora INTEGER NOT NULL
))"));
}

QVariantMap ConfigBalancaEtiquetadoraRepositoryLocal::toMap(const ConfigBalancaEtiquetadoraDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("casas_decimais"), r.casasDecimais);
    // SQLite has no boolean type, so the flag is stored as 1 or 0.
    m.insert(QStringLiteral("habilitado_balanca_etiquetadora"), r.habilitadoBalancaEtiquetadora ? 1 : 0);
    m.insert(QStringLiteral("modo_utilizacao"), EnumModoUtilizacaoBalancaEtiquetadoraInfo::value(r.modoUtilizacao));
    m.insert(QStringLiteral("modelo_balanca_etiquetadora"),
             EnumModeloBalancaEtiquetadoraInfo::value(r.modeloBalancaEtiquetadora));
    return m;
}

ConfigBalancaEtiquetadoraDto ConfigBalancaEtiquetadoraRepositoryLocal::fromMap(const QVariantMap &row) const {
    ConfigBalancaEtiquetadoraDto r(baseFromMap(row));
    // An absent value stays nullopt here, so each use decides what it means: casas_decimais falls
    // back to 2, while mode and model get no fallback.
    auto asInt = [&](const char *c) -> std::optional<int> {
        auto v = integer(row, QString::fromLatin1(c));
        return v ? std::optional<int>(static_cast<int>(*v)) : std::nullopt;
    };
    r.casasDecimais = asInt("casas_decimais").value_or(2);
    r.habilitadoBalancaEtiquetadora = boolean(row, QStringLiteral("habilitado_balanca_etiquetadora"));
    const auto modo = EnumModoUtilizacaoBalancaEtiquetadoraInfo::getByValue(asInt("modo_utilizacao"));
    const auto modelo = EnumModeloBalancaEtiquetadoraInfo::getByValue(asInt("modelo_balanca_etiquetadora"));
    // Both optionals are checked before either is dereferenced below.
    if (!modo) throw AppException(QStringLiteral("Modo de utilização da balança etiquetadora desconhecido."));
    if (!modelo) throw AppException(QStringLiteral("Modelo da balança etiquetadora desconhecido."));
    r.modoUtilizacao = *modo;
    r.modeloBalancaEtiquetadora = *modelo;
    return r;
}
