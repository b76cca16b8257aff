/*
 * Stores the company's devices and answers lookups by device id and by NFC-e series. Static
 * objects register the table and its sync queue trigger when the program starts, so the schema
 * code needs no direct call to this class. Rows pass through fromMap(), which also evens out the
 * numbering in device names; toMap() writes names as they are.
 */
#include "app/modules/administrativo/base_centralizada/repositories/dispositivo_cliente_repository_local.h"

#include "app/shared/database/schema_registry.h"
#include "app/shared/database/tables/sincronizacao_tables.h"

void DispositivoClienteRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE dispositivo_cliente (
  id_dispositivo_cliente TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  codigo_dispositivo INTEGER NOT NULL DEFAULT 1,
  nome TEXT NOT NULL,
  id_dispositivo TEXT NOT NULL,
  numero_serie_nfce INTEGER
))"));
}

static const RegisterTable dispositivoClienteTable(CreationOrder::dispositivo_cliente, QStringLiteral("dispositivo_cliente"),
                                                   &DispositivoClienteRepositoryLocal::create);
// Registered apart from the table, under its own order value, because a trigger can only be
// created on a table that already exists.
static const RegisterTriggers dispositivoClienteFila(
    TriggerOrder::sincronizacaoDispositivoCliente, QStringLiteral("sincronizacao_dispositivo_cliente"),
    [](Batch &b) { SincronizacaoTables::createTrigger(b, QStringLiteral("dispositivo_cliente")); });

QVariantMap DispositivoClienteRepositoryLocal::toMap(const DispositivoClienteDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    // The column has a default, never NULL.
    m.insert(QStringLiteral("codigo_dispositivo"), r.codigoDispositivo ? QVariant(*r.codigoDispositivo) : QVariant(1));
    // The column is NOT NULL, so a record needs a name before it is written.
    m.insert(QStringLiteral("nome"), nullable(r.nome));
    m.insert(QStringLiteral("id_dispositivo"), r.idDispositivo);
    m.insert(QStringLiteral("numero_serie_nfce"), r.numeroSerieNfce ? QVariant(*r.numeroSerieNfce) : QVariant());
    return m;
}

DispositivoClienteDto DispositivoClienteRepositoryLocal::fromMap(const QVariantMap &row) const {
    DispositivoClienteDto r;
    r.fields = baseFromMap(row);
    // NULL leaves the code unset here, whereas toMap() turns an unset code into 1.
    if (const auto codigo = integer(row, QStringLiteral("codigo_dispositivo"))) r.codigoDispositivo = static_cast<int>(*codigo);
    r.nome = normalizarNome(text(row, QStringLiteral("nome")).value_or(QString()));
    r.idDispositivo = text(row, QStringLiteral("id_dispositivo")).value_or(QString());
    if (const auto serie = integer(row, QStringLiteral("numero_serie_nfce"))) r.numeroSerieNfce = static_cast<int>(*serie);
    return r;
}

// Pads lone digits so that names line up: "Dispositivo 3" becomes "Dispositivo 03", while
// "Dispositivo 12" and "Caixa 3" stay as they are. Repeating it changes nothing, as "03" is no
// longer a single character.
QString DispositivoClienteRepositoryLocal::normalizarNome(const QString &nome) {
    if (!nome.contains(QStringLiteral("Dispositivo "))) return nome;
    // Empty parts are kept by this split, so double spaces survive the join.
    QStringList partes = nome.split(QLatin1Char(' '));
    for (QString &parte : partes)
        if (parte.size() == 1 && parte.at(0).isDigit()) parte.prepend(QLatin1Char('0'));
    return partes.join(QLatin1Char(' '));
}

std::vector<DispositivoClienteDto> DispositivoClienteRepositoryLocal::getAll(
    const QueryOptions<DispositivoClienteDto> &options) const {
    // Works on a copy: the caller's filters stay, but any order it asked for is replaced by the
    // name.
    QueryOptions<DispositivoClienteDto> o = options;
    o.orderBy = QStringLiteral("dispositivo_cliente.nome");
    return getFull(o);
}

std::optional<DispositivoClienteDto> DispositivoClienteRepositoryLocal::getByIdDispositivo(const QString &idDispositivo) const {
    auto rows = getFull(QueryOptions<DispositivoClienteDto>().withWhere(QStringLiteral("id_dispositivo = ?"), {idDispositivo}));
    // The schema does not make id_dispositivo unique; should several rows match, the first one
    // returned is used.
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

// This device's own row is included, unlike in getSeriesNfceUtilizadas().
std::vector<DispositivoClienteDto> DispositivoClienteRepositoryLocal::getBySerieNfce(int serie) const {
    return getFull(QueryOptions<DispositivoClienteDto>().withWhere(QStringLiteral("numero_serie_nfce = ?"), {serie}));
}

// Lists the series taken by the other devices, leaving out this one's own. A series shared by two
// of them appears twice.
QList<int> DispositivoClienteRepositoryLocal::getSeriesNfceUtilizadas() const {
    QList<int> series;
    // The inner SELECT relies on the single row of base_centralizada. Without it the comparison
    // would be against NULL and no series would be returned.
    for (const auto &row : db()->query(QStringLiteral(
             "SELECT numero_serie_nfce FROM dispositivo_cliente  WHERE numero_serie_nfce IS NOT NULL AND "
             "id_dispositivo != (SELECT id_dispositivo FROM base_centralizada);")))
        series << row.value(QStringLiteral("numero_serie_nfce")).toInt();
    return series;
}
