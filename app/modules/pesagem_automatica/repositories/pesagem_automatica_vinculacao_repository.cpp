#include "app/modules/pesagem_automatica/repositories/pesagem_automatica_vinculacao_repository.h"

#include "app/shared/database/schema_registry.h"

static const RegisterTable buscaPrecoVinculacaoTable(CreationOrder::pesagem_automatica_vinculacao,
                                                     QStringLiteral("pesagem_automatica_vinculacao"),
                                                     &PesagemAutomaticaVinculacaoRepository::create);

PesagemAutomaticaVinculacaoDto PesagemAutomaticaVinculacaoDto::novo() {
    PesagemAutomaticaVinculacaoDto d;
    d.fields.id = generateUuidV1();
    return d;
}

void PesagemAutomaticaVinculacaoRepository::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE pesagem_automatica_vinculacao (
  id_pesagem_automatica_vinculacao TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  pesagem_automatica_id_vinculacao TEXT NOT NULL,
  nome_dispositivo TEXT NOT NULL
))"));
}

QVariantMap PesagemAutomaticaVinculacaoRepository::toMap(const PesagemAutomaticaVinculacaoDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("pesagem_automatica_id_vinculacao"), r.pesagemAutomaticaIdVinculacao);
    m.insert(QStringLiteral("nome_dispositivo"), r.nomeDispositivo);
    return m;
}

PesagemAutomaticaVinculacaoDto PesagemAutomaticaVinculacaoRepository::fromMap(const QVariantMap &row) const {
    PesagemAutomaticaVinculacaoDto r(baseFromMap(row));
    r.pesagemAutomaticaIdVinculacao = text(row, QStringLiteral("pesagem_automatica_id_vinculacao")).value_or(QString());
    r.nomeDispositivo = text(row, QStringLiteral("nome_dispositivo")).value_or(QString());
    return r;
}
