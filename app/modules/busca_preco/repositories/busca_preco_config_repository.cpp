/*
 * Maps the settings record to its table and encrypts the password on the way. toMap and fromMap
 * mirror each other: one encrypts the senha column, the other decrypts it.
 */
#include "app/modules/busca_preco/repositories/busca_preco_config_repository.h"

#include "app/shared/database/schema_registry.h"

// A static object, so the table is registered during static initialization without an explicit
// call.
static const RegisterTable buscaPrecoConfigTable(CreationOrder::busca_preco_config, QStringLiteral("busca_preco_config"),
                                                 &BuscaPrecoConfigRepository::create);

void BuscaPrecoConfigRepository::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE busca_preco_config (
  id_busca_preco_config TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  senha TEXT NOT NULL
))"));
}

QVariantMap BuscaPrecoConfigRepository::toMap(const BuscaPrecoConfigDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("senha"), encrypter_.encrypt(r.senha));
    return m;
}

BuscaPrecoConfigDto BuscaPrecoConfigRepository::fromMap(const QVariantMap &row) const {
    BuscaPrecoConfigDto r(baseFromMap(row));
    // A password text that cannot be decrypted makes decrypt throw, so reading the row fails
    // instead of giving an empty password.
    r.senha = encrypter_.decrypt(text(row, QStringLiteral("senha")).value_or(QString()));
    return r;
}
