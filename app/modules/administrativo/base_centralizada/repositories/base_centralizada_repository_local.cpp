/*
 * Converts the device's sync state between its DTO and a database row, and leaves the table's
 * creation to the shared sync schema. toMap() and fromMap() must stay mirror images: a column
 * changed in one needs the same change in the other, or a value is lost between saving and
 * loading.
 */
#include "app/modules/administrativo/base_centralizada/repositories/base_centralizada_repository_local.h"

#include "app/shared/database/tables/sincronizacao_tables.h"

void BaseCentralizadaRepositoryLocal::create(Batch &batch) { SincronizacaoTables::createBaseCentralizada(batch); }

QVariantMap BaseCentralizadaRepositoryLocal::toMap(const BaseCentralizadaDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("id_dispositivo"), r.idDispositivo);
    m.insert(QStringLiteral("id_empresa"), nullable(r.idEmpresa));
    m.insert(QStringLiteral("id_usuario"), nullable(r.idUsuario));
    m.insert(QStringLiteral("codigo_dispositivo"), r.codigoDispositivo);
    m.insert(QStringLiteral("ultimo_id_sincronizado"), r.ultimoIdSincronizado);
    m.insert(QStringLiteral("data_ultima_sincronizacao"), isoOrNull(r.dataUltimaSincronizacao));
    m.insert(QStringLiteral("ativada"), r.ativada ? 1 : 0);
    m.insert(QStringLiteral("sincronizando"), r.sincronizando ? 1 : 0);
    m.insert(QStringLiteral("carga_inicial"), r.cargaInicial ? 1 : 0);
    // The list is kept as one comma-joined text: two entries a and b become "a,b", and an empty
    // list becomes NULL. No entry may contain a comma, because fromMap() would split it in two.
    m.insert(QStringLiteral("tabelas_sincronizadas"),
             r.tabelasSincronizadas.isEmpty() ? QVariant() : QVariant(r.tabelasSincronizadas.join(QLatin1Char(','))));
    m.insert(QStringLiteral("mensagem_erro"), nullable(r.mensagemErro));
    return m;
}

BaseCentralizadaDto BaseCentralizadaRepositoryLocal::fromMap(const QVariantMap &row) const {
    BaseCentralizadaDto r;
    r.fields = baseFromMap(row);
    r.idDispositivo = text(row, QStringLiteral("id_dispositivo")).value_or(QString());
    r.idEmpresa = text(row, QStringLiteral("id_empresa"));
    r.idUsuario = text(row, QStringLiteral("id_usuario"));
    // A NULL code falls back to 1, the same default the DTO has.
    r.codigoDispositivo = static_cast<int>(integer(row, QStringLiteral("codigo_dispositivo")).value_or(1));
    r.ultimoIdSincronizado = integer(row, QStringLiteral("ultimo_id_sincronizado")).value_or(0);
    const auto data = text(row, QStringLiteral("data_ultima_sincronizacao"));
    // Blank text counts as no date and is never handed to the parser.
    if (data && !data->trimmed().isEmpty()) r.dataUltimaSincronizacao = dateTimeFromIso(*data);
    r.ativada = boolean(row, QStringLiteral("ativada"));
    r.sincronizando = boolean(row, QStringLiteral("sincronizando"));
    r.cargaInicial = boolean(row, QStringLiteral("carga_inicial"));
    // NULL leaves the list empty, and empty pieces are skipped, so "a,,b" gives two entries.
    if (const auto tabelas = text(row, QStringLiteral("tabelas_sincronizadas")))
        r.tabelasSincronizadas = tabelas->split(QLatin1Char(','), Qt::SkipEmptyParts);
    r.mensagemErro = text(row, QStringLiteral("mensagem_erro"));
    return r;
}
