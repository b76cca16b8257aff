/*
 * Maps the DF-e query cursor to and from the config_dfe table and registers that table's creation.
 * Writing fills in a missing creation time. Reading is strict: a cursor column of the wrong type
 * throws instead of turning into zero, which would pass for a cursor that has not advanced yet.
 */
#include "app/modules/administrativo/dfe_config/repositories/dfe_config_repository_local.h"

#include "app/shared/database/schema_registry.h"
#include "app/shared/exceptions/app_exception.h"

static const RegisterTable dfeConfigTable(CreationOrder::config_dfe, QStringLiteral("config_dfe"),
                                          &DfeConfigRepositoryLocal::create);

void DfeConfigRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE config_dfe (
  id_config_dfe TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  ult_nsu INTEGER NOT NULL DEFAULT 0,
  max_nsu INTEGER NOT NULL DEFAULT 0,
  data_hora_proxima_consulta TEXT NOT NULL
))"));
}

QVariantMap DfeConfigRepositoryLocal::toMap(const DfeConfigDto &r) const {
    // The creation stamp below goes into the map alone; the DTO passed in stays without one.
    QVariantMap m = baseToMap(r.fields);
    // A record never stored is stamped now, so the row always has its creation time.
    if (!r.fields.dataHoraCriado || !r.fields.dataHoraCriado->isValid())
        m.insert(QStringLiteral("data_hora_criado"), dateTimeToIso(QDateTime::currentDateTime()));
    m.insert(QStringLiteral("ult_nsu"), r.ultNSU);
    m.insert(QStringLiteral("max_nsu"), r.maxNSU);
    m.insert(QStringLiteral("data_hora_proxima_consulta"), dateTimeToIso(r.dataHoraProximaConsulta));
    return m;
}

DfeConfigDto DfeConfigRepositoryLocal::fromMap(const QVariantMap &row) const {
    DfeConfigDto r;
    r.fields = baseFromMap(row);
    // NULL, a missing column and text are all refused, so the string "15" throws while the integer
    // 15 is read as 15.
    auto inteiro = [&](const QString &coluna) {
        const QVariant v = row.value(coluna);
        if (v.typeId() != QMetaType::LongLong && v.typeId() != QMetaType::Int)
            throw AppException(coluna + QStringLiteral(" deve ser um número inteiro."));
        return v.toLongLong();
    };
    r.ultNSU = inteiro(QStringLiteral("ult_nsu"));
    r.maxNSU = inteiro(QStringLiteral("max_nsu"));
    const QVariant proxima = row.value(QStringLiteral("data_hora_proxima_consulta"));
    if (proxima.typeId() != QMetaType::QString)
        throw AppException(QStringLiteral("data_hora_proxima_consulta deve ser texto."));
    // NULL has already thrown above; text that cannot be parsed gives an invalid QDateTime instead
    // of an error.
    r.dataHoraProximaConsulta = dateTimeFromIso(proxima.toString()).value_or(QDateTime());
    return r;
}
