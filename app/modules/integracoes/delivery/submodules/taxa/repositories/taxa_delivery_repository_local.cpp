/*
 * Defines the fee table, converts between its rows and the DTO, and holds the rules a fee must
 * meet to be stored. A new column has to be added to the table, toMap and fromMap together, under
 * the same name.
 */
#include "app/modules/integracoes/delivery/submodules/taxa/repositories/taxa_delivery_repository_local.h"

#include "app/shared/database/schema_registry.h"

// Registered during static initialisation, before main runs.
static const RegisterTable taxaDeliveryTable(CreationOrder::taxa_delivery, QStringLiteral("taxa_delivery"),
                                             &TaxaDeliveryRepositoryLocal::create);

void TaxaDeliveryRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE taxa_delivery (
  id_taxa_delivery TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  nome TEXT NOT NULL,
  valor REAL NOT NULL DEFAULT 0
))"));
}

QVariantMap TaxaDeliveryRepositoryLocal::toMap(const TaxaDeliveryDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("nome"), r.nome);
    m.insert(QStringLiteral("valor"), r.valor);
    return m;
}

TaxaDeliveryDto TaxaDeliveryRepositoryLocal::fromMap(const QVariantMap &row) const {
    TaxaDeliveryDto r;
    r.fields = baseFromMap(row);
    // A null name reads as empty and a null amount as 0, so reading a row does not fail on them.
    r.nome = text(row, QStringLiteral("nome")).value_or(QString());
    r.valor = real(row, QStringLiteral("valor")).value_or(0);
    return r;
}

void TaxaDeliveryRepositoryLocal::validate(const TaxaDeliveryDto &r, bool) const {
    // Trimmed only for the test: " Centro " passes and keeps its blanks.
    if (r.nome.trimmed().isEmpty()) throw AppException(QStringLiteral("Informe o nome para a taxa."));
    // Zero is accepted, so a free delivery can be registered.
    if (r.valor < 0) throw AppException(QStringLiteral("O valor da taxa deve ser maior ou igual a zero."));
}
