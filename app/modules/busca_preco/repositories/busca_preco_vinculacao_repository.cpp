/*
 * Maps device links to their table and creates new link records. toMap and fromMap must name the
 * same columns as the CREATE TABLE text, so a new column has to be added in all three places.
 */
#include "app/modules/busca_preco/repositories/busca_preco_vinculacao_repository.h"

#include "app/shared/database/schema_registry.h"

static const RegisterTable buscaPrecoVinculacaoTable(CreationOrder::busca_preco_vinculacao,
                                                     QStringLiteral("busca_preco_vinculacao"),
                                                     &BuscaPrecoVinculacaoRepository::create);

// Only the id is filled in; the service id and the device name stay empty until the link flow sets
// them.
BuscaPrecoVinculacaoDto BuscaPrecoVinculacaoDto::novo() {
    BuscaPrecoVinculacaoDto d;
    d.fields.id = generateUuidV1();
    return d;
}

void BuscaPrecoVinculacaoRepository::create(Batch &batch) {
    // The two similar columns differ: id_busca_preco_vinculacao is this record's key, and
    // busca_preco_id_vinculacao is the id from the linking service.
    batch.add(QStringLiteral(R"(CREATE TABLE busca_preco_vinculacao (
  id_busca_preco_vinculacao TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  busca_preco_id_vinculacao TEXT NOT NULL,
  nome_dispositivo TEXT NOT NULL
))"));
}

QVariantMap BuscaPrecoVinculacaoRepository::toMap(const BuscaPrecoVinculacaoDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("busca_preco_id_vinculacao"), r.buscaPrecoIdVinculacao);
    m.insert(QStringLiteral("nome_dispositivo"), r.nomeDispositivo);
    return m;
}

BuscaPrecoVinculacaoDto BuscaPrecoVinculacaoRepository::fromMap(const QVariantMap &row) const {
    BuscaPrecoVinculacaoDto r(baseFromMap(row));
    // A missing value is read as an empty string, although the column itself is NOT NULL.
    r.buscaPrecoIdVinculacao = text(row, QStringLiteral("busca_preco_id_vinculacao")).value_or(QString());
    r.nomeDispositivo = text(row, QStringLiteral("nome_dispositivo")).value_or(QString());
    return r;
}
