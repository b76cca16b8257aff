/*
 * Creates the table of the store-credit settings with its first row, and converts rows between the
 * database map and FinanceiroConfigDto. The static registration hands create to the schema
 * registry, so nothing here calls it directly. A missing interest type is written as null by
 * toMap, which the NOT NULL column does not accept, so validate has to run before a write.
 */
#include "app/modules/administrativo/financeiro_config/repositories/financeiro_config_repository_local.h"

#include "app/shared/database/schema_registry.h"
#include "app/shared/exceptions/app_exception.h"

#include <QDateTime>

static const RegisterTable financeiroConfigTable(CreationOrder::financeiro_config, QStringLiteral("financeiro_config"),
                                                 &FinanceiroConfigRepositoryLocal::create);

void FinanceiroConfigRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE financeiro_config (
  id_financeiro_config TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  tipo_juros INTEGER NOT NULL DEFAULT 0,
  juros_percentual REAL NOT NULL DEFAULT 0,
  multa_percentual REAL NOT NULL DEFAULT 0,
  carencia INTEGER NOT NULL DEFAULT 0
))"));
    // Only the id and the creation time are given; the settings come from the column defaults, and
    // the deletion and change times stay null.
    batch.add(QStringLiteral("INSERT INTO financeiro_config (id_financeiro_config, data_hora_criado) VALUES (?, ?)"),
              {generateUuidV1(), dateTimeToIso(QDateTime::currentDateTime())});
}

QVariantMap FinanceiroConfigRepositoryLocal::toMap(const FinanceiroConfigDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("tipo_juros"), r.tipoJuros ? QVariant(enumValor(*r.tipoJuros)) : QVariant());
    m.insert(QStringLiteral("juros_percentual"), r.jurosPercentual);
    m.insert(QStringLiteral("multa_percentual"), r.multaPercentual);
    m.insert(QStringLiteral("carencia"), r.carencia);
    return m;
}

FinanceiroConfigDto FinanceiroConfigRepositoryLocal::fromMap(const QVariantMap &row) const {
    FinanceiroConfigDto r(baseFromMap(row));
    // The range is tested before the cast to int, so a code too large for int is dropped and not
    // cut down to 0 or 1.
    const auto codigo = integer(row, QStringLiteral("tipo_juros"));
    // Any code but 0 and 1 (e.g. from the cloud) leaves the type empty.
    r.tipoJuros = codigo && *codigo >= 0 && *codigo <= 1 ? enumGetByValue<EnumTipoJuros>(static_cast<int>(*codigo))
                                                         : std::nullopt;
    // When no number is found, 0 is used, the same value as the column default.
    r.jurosPercentual = real(row, QStringLiteral("juros_percentual")).value_or(0);
    r.multaPercentual = real(row, QStringLiteral("multa_percentual")).value_or(0);
    r.carencia = static_cast<int>(integer(row, QStringLiteral("carencia")).value_or(0));
    return r;
}

void FinanceiroConfigRepositoryLocal::validate(const FinanceiroConfigDto &record, bool) const {
    if (!record.tipoJuros) throw AppException(QStringLiteral("Tipo de juros inválido."));
}
