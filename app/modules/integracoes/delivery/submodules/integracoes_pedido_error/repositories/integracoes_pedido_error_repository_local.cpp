/*
 * Stores failed orders in an SQLite table and reads them back. toMap writes the order as JSON
 * text, and fromMap picks the reader by the shape of that JSON and by the origin, throwing when a
 * row cannot be understood. Deletion stamps data_hora_deletado instead of removing the row, so the
 * count, the listing and the insert trigger all look just at rows where it is null. The two static
 * objects register the table and its trigger with the schema at program start.
 */
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/repositories/integracoes_pedido_error_repository_local.h"

#include "app/modules/integracoes/delivery/components/importar_pedido/importar_pedido_catalogo_dto.h"
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/dtos/pedido_ilegivel.h"
#include "app/shared/api/api_exceptions.h"
#include "app/shared/database/schema_registry.h"
#include "app/shared/utils/logger.h"

// Registration is a side effect of building these statics, so no code calls create or
// createTrigger by name here.
static const RegisterTable integracoesPedidoErrorTable(CreationOrder::integracoes_pedido_error,
                                                       QStringLiteral("integracoes_pedido_error"),
                                                       &IntegracoesPedidoErrorRepositoryLocal::create);
static const RegisterTriggers integracoesPedidoErrorTriggers(TriggerOrder::integracoes_pedido_error,
                                                             QStringLiteral("integracoes_pedido_error"),
                                                             &IntegracoesPedidoErrorRepositoryLocal::createTrigger);

namespace {

// "integrador IN (?, ?)" and its values; nothing for an empty list.
std::pair<QString, QVariantList> filtroIntegradores(const std::vector<EnumIntegrador> &integradores) {
    // An empty filter makes the callers add no condition, so an empty list means every origin, not
    // none.
    if (integradores.empty()) return {};
    QStringList marcas;
    QVariantList args;
    // One placeholder is added with each value, which keeps both lists the same length: iFood and
    // menuDigital give "integrador IN (?, ?)" with 1 and 3.
    for (EnumIntegrador i : integradores) {
        marcas << QStringLiteral("?");
        args << enumValor(i);
    }
    return {QStringLiteral("integrador IN (") + marcas.join(QStringLiteral(", ")) + QStringLiteral(")"), args};
}

}  // namespace

// The order's own data sits in the json column as text, and id_pedido and integrador are repeated
// outside it so that SQL can filter on them.
void IntegracoesPedidoErrorRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE integracoes_pedido_error (
  id_integracoes_pedido_error TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  id_pedido TEXT NOT NULL,
  integrador INTEGER NOT NULL,
  json TEXT NOT NULL,
  error TEXT NOT NULL
))"));
}

// Lets one live row exist per order id and origin. A second insert of order "A" from iFood aborts
// while the first is live, passes once that one is marked deleted, and passes at any time for
// another origin.
void IntegracoesPedidoErrorRepositoryLocal::createTrigger(Batch &batch) {
    batch.add(QStringLiteral(
        "CREATE TRIGGER integracoes_pedido_error_insert_validate BEFORE INSERT ON integracoes_pedido_error "
        "BEGIN SELECT CASE WHEN EXISTS (SELECT 1 FROM integracoes_pedido_error WHERE id_pedido = new.id_pedido "
        "AND integrador = new.integrador AND data_hora_deletado IS NULL) "
        "THEN RAISE(ABORT, 'Já existe um pedido cadastrado com este id.') END; END"));
}

// A record without an order stores the text "null", because the json column does not accept an SQL
// NULL. Bytes that are not valid UTF-8 come out as the replacement character, so the dump does not
// throw on them.
QVariantMap IntegracoesPedidoErrorRepositoryLocal::toMap(const IntegracoesPedidoErrorDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("id_pedido"), r.idPedido);
    m.insert(QStringLiteral("integrador"), enumValor(r.integrador));
    // Text received from outside may hold broken UTF-8: it is kept, not refused.
    m.insert(QStringLiteral("json"), r.pedido ? QString::fromStdString(r.pedido->toJson().dump(-1, ' ', false, Json::error_handler_t::replace))
                                              : QStringLiteral("null"));
    m.insert(QStringLiteral("error"), r.error);
    return m;
}

// Rebuilds a record from its row, or throws an AppException when the origin or the JSON is not
// usable; getByIntegradores relies on that to skip a single row.
IntegracoesPedidoErrorDto IntegracoesPedidoErrorRepositoryLocal::fromMap(const QVariantMap &row) const {
    IntegracoesPedidoErrorDto r;
    // A null column and a number that no enumerator has both end as an empty optional and are
    // refused together.
    const auto valor = integer(row, QStringLiteral("integrador"));
    const auto integrador =
        valor ? enumGetByValue<EnumIntegrador>(static_cast<int>(*valor)) : std::optional<EnumIntegrador>();
    if (!integrador) throw AppException(QStringLiteral("Integrador não identificado."));
    r.integrador = *integrador;
    const std::string texto = text(row, QStringLiteral("json")).value_or(QString()).toStdString();
    // The nesting is measured on the raw text, before a Json tree is built from it.
    if (jsonDeeperThan(texto)) throw AppException(QStringLiteral("Pedido com erro ilegível."));
    Json json;
    try {
        // The library's parse error is replaced by one with a message fit for the user.
        json = Json::parse(texto);
    } catch (const Json::exception &) {
        throw AppException(QStringLiteral("Pedido com erro ilegível."));
    }
    const QString idPedido = text(row, QStringLiteral("id_pedido")).value_or(QString());
    // proprio is a valid value of the enum, but there is no order format to read for it, so it is
    // refused like an unknown origin.
    if (r.integrador == EnumIntegrador::proprio) throw AppException(QStringLiteral("Integrador não identificado."));
    // Tried before the readers by origin: an unreadable order can be stored under any accepted
    // origin, and its wrapper has none of the fields those readers expect.
    if (auto ilegivel = PedidoIlegivel::ler(idPedido, json)) {
        r.pedido = std::move(ilegivel);
    } else if (r.integrador == EnumIntegrador::iFood) {
        // The iFood reader is supplied from outside and may be empty; the row then fails with a
        // message rather than with a call to an empty function.
        if (!leitorIFood_) throw AppException(QStringLiteral("Pedidos do iFood com erro não podem ser lidos nesta versão."));
        r.pedido = leitorIFood_(json);
    } else {
        // Valid JSON can still be a number, a list or null, which fromJson is not given to handle.
        if (!json.is_object()) throw AppException(QStringLiteral("Pedido com erro ilegível."));
        r.pedido = std::make_shared<ImportarPedidoCatalogoDto>(ImportarPedidoCatalogoDto::fromJson(json));
    }
    r.fields = baseFromMap(row);
    r.idPedido = idPedido;
    r.error = text(row, QStringLiteral("error")).value_or(QString());
    return r;
}

// Counts in SQL without decoding the rows, so a live row that the listing leaves out as unreadable
// is still counted.
int IntegracoesPedidoErrorRepositoryLocal::getQtdPedidosComErro(const std::vector<EnumIntegrador> &integradores) const {
    const auto [filtro, args] = filtroIntegradores(integradores);
    QString sql = QStringLiteral("SELECT COUNT(*) AS count FROM integracoes_pedido_error WHERE data_hora_deletado IS NULL");
    if (!filtro.isEmpty()) sql += QStringLiteral(" AND ") + filtro;
    const auto rows = db()->query(sql, args);
    return rows.isEmpty() ? 0 : rows.first().value(QStringLiteral("count")).toInt();
}

std::vector<IntegracoesPedidoErrorDto> IntegracoesPedidoErrorRepositoryLocal::getByIntegradores(
    const std::vector<EnumIntegrador> &integradores) const {
    // The structured binding keeps the filter and its values together; the values go to the query
    // in the order of the placeholders.
    const auto [filtro, args] = filtroIntegradores(integradores);
    QString sql = QStringLiteral("SELECT * FROM integracoes_pedido_error WHERE data_hora_deletado IS NULL");
    if (!filtro.isEmpty()) sql += QStringLiteral(" AND ") + filtro;
    std::vector<IntegracoesPedidoErrorDto> out;
    for (const QVariantMap &row : db()->query(sql, args)) {
        // One row that no longer reads must not hide the others, which the
        // user can still retry or remove: it is logged and left out.
        try {
            // fromMap throws before push_back is reached, so a bad row leaves no half-filled
            // record in the result.
            out.push_back(fromMap(row));
        } catch (const std::exception &e) {
            Logger::saveLogFile(QStringLiteral("Pedido com erro %1 ignorado na listagem: %2")
                                    .arg(row.value(QStringLiteral("id_integracoes_pedido_error")).toString(), exceptionText(e)),
                                std::nullopt);
        }
    }
    return out;
}

// Marks rows instead of erasing them, which takes them out of the count and the listing and lets
// the trigger accept the same order again if its import fails once more. It matches the order's
// id, not the record's primary key.
int IntegracoesPedidoErrorRepositoryLocal::deleteByIdPedido(const QString &idPedido) {
    try {
        return db()->execute(QStringLiteral("UPDATE integracoes_pedido_error SET data_hora_deletado = ? WHERE id_pedido = ?"),
                             {dateTimeToIso(QDateTime::currentDateTime()), idPedido});
    } catch (const DatabaseException &e) {
        // Passes the table, the id and the kind of operation along with the database error, so the
        // failure can be traced to its record.
        SQFLiteHelper::throwable(e, captureStackTrace(), getTableName(), idPedido, Operacao::Delete);
    }
}
