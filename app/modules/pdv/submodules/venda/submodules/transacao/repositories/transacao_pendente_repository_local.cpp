/*
 * Stores pending sales as JSON text in a table of their own and reads them back. toMap and fromMap
 * are the two halves of that trip, with the sale passing through VendaContract both ways, while
 * toJson builds the separate form that is sent out. Rows wait with enviada_analytics at 0, are
 * fetched oldest first and are physically deleted after the hand-over.
 */
#include "app/modules/pdv/submodules/venda/submodules/transacao/repositories/transacao_pendente_repository_local.h"

#include "app/modules/administrativo/sincronizacao/submodules/venda/venda_contract.h"
#include "app/shared/database/schema_registry.h"

static const RegisterTable pendenteTable(CreationOrder::transacao_pendente, QStringLiteral("transacao_pendente"),
                                         &TransacaoPendenteRepositoryLocal::create);

nlohmann::ordered_json TransacaoPendenteDto::toJson() const {
    return {{"id", fields.id.value_or(QString()).toStdString()},
            {"venda", vendaJson()},
            {"log", log.toStdString()},
            {"notificarErro", notificarErro}};
}

nlohmann::ordered_json TransacaoPendenteDto::vendaJson() const {
    // An empty object rather than null, so a record without a sale still gives text for the NOT
    // NULL venda_json column.
    if (!venda) return nlohmann::ordered_json::object();
    return VendaContract(venda, venda->idDispositivo.value_or(QString())).toJson();
}

void TransacaoPendenteRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE transacao_pendente (
  id_transacao_pendente TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  venda_json TEXT NOT NULL,
  enviada_analytics INTEGER NOT NULL,
  log TEXT NOT NULL,
  notificar_erro INTEGER NOT NULL DEFAULT 1
))"));
}

QVariantMap TransacaoPendenteRepositoryLocal::toMap(const TransacaoPendenteDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("venda_json"), QString::fromStdString(r.vendaJson().dump()));
    m.insert(QStringLiteral("enviada_analytics"), r.enviadaAnalytics ? 1 : 0);
    m.insert(QStringLiteral("log"), r.log);
    m.insert(QStringLiteral("notificar_erro"), r.notificarErro ? 1 : 0);
    return m;
}

TransacaoPendenteDto TransacaoPendenteRepositoryLocal::fromMap(const QVariantMap &row) const {
    TransacaoPendenteDto d;
    d.fields = baseFromMap(row);
    // The last argument turns parse exceptions off: broken text comes back as a discarded value.
    // An exception from reading it is swallowed below because d.venda is assigned only after
    // fromJson succeeds, and the check that follows reports the empty sale.
    const auto json = nlohmann::ordered_json::parse(text(row, QStringLiteral("venda_json")).value_or(QString()).toStdString(),
                                                    nullptr, false);
    try {
        VendaContract c;
        c.fromJson(json);
        d.venda = std::move(c.dto);
    } catch (const std::exception &) {
    }
    if (!d.venda) throw AppException(QStringLiteral("Transação pendente sem a venda."));
    d.enviadaAnalytics = integer(row, QStringLiteral("enviada_analytics")).value_or(0) == 1;
    d.log = text(row, QStringLiteral("log")).value_or(QString());
    // Only 1 reads as true. A NULL or absent column gives false, although the table and the DTO
    // both default this flag to true.
    d.notificarErro = integer(row, QStringLiteral("notificar_erro")).value_or(0) == 1;
    return d;
}

int TransacaoPendenteRepositoryLocal::deleteRecord(const TransacaoPendenteDto &r) {
    return db()->execute(QStringLiteral("DELETE FROM transacao_pendente WHERE id_transacao_pendente = ?"),
                         {r.fields.id.value_or(QString())});
}

std::vector<TransacaoPendenteDto> TransacaoPendenteRepositoryLocal::buscarTransacoesParaEnviarAnalytics() const {
    QueryOptions<TransacaoPendenteDto> o;
    o.withWhere(QStringLiteral("enviada_analytics = 0")).withOrderBy(QStringLiteral("data_hora_criado ASC"));
    return getAll(o);
}

void TransacaoPendenteRepositoryLocal::deletarEnviadosAnalytics(const std::vector<TransacaoPendenteDto> &enviados) {
    db()->transaction([&](Transaction &txn) {
        // The conditions joined by OR do not depend on the current record: for records A and B,
        // the first statement removes A plus the flagged and soft-deleted rows, the second removes
        // B. With an empty list no statement runs.
        for (const auto &r : enviados)
            txn.execute(QStringLiteral("DELETE FROM transacao_pendente WHERE id_transacao_pendente = ? OR enviada_analytics = ? "
                                       "OR data_hora_deletado IS NOT NULL"),
                        {r.fields.id.value_or(QString()), 1});
    });
}
