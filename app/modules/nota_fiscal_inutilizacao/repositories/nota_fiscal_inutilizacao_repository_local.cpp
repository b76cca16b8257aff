/*
 * Stores voided number ranges in the local database and finds the numbers still unused in a
 * series. Static objects register the table and its synchronisation trigger at program start.
 * toMap and fromMap must stay a matching pair over the columns that create defines, and validate
 * checks a record's justification and range. The search for unused numbers joins this table with
 * the issued notes and with the numbers recorded as used.
 */
#include "app/modules/nota_fiscal_inutilizacao/repositories/nota_fiscal_inutilizacao_repository_local.h"

#include "app/shared/database/schema_registry.h"
#include "app/shared/database/tables/sincronizacao_tables.h"

// The two UNIQUE constraints mean that rows of the same series and model can share neither their
// first number nor their last. A new column here also has to be handled in toMap and fromMap.
void NotaFiscalInutilizacaoRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE nota_fiscal_inutilizacao (
  id_nota_fiscal_inutilizacao TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  numeracao_inicial INTEGER NOT NULL,
  numeracao_final INTEGER NOT NULL,
  modelo INTEGER NOT NULL,
  serie INTEGER NOT NULL,
  justificativa TEXT NOT NULL,
  data_inutilizacao TEXT NOT NULL,
  data_recebimento TEXT,
  xml_enviado BLOB,
  xml_retornado BLOB,
  protocolo INTEGER,
  id_dispositivo TEXT NOT NULL,
  CONSTRAINT nota_fiscal_serie_modelo_numeracao_inicial_ukey UNIQUE (serie, modelo, numeracao_inicial),
  CONSTRAINT nota_fiscal_serie_modelo_numeracao_final_ukey UNIQUE (serie, modelo, numeracao_final)
))"));
}

// Constructed during static initialisation and never used by name; constructing it is what
// registers the table. The order constant is passed so that the place among the other tables
// doesn't depend on which source file is initialised first.
static const RegisterTable inutilizacaoTable(CreationOrder::nota_fiscal_inutilizacao, QStringLiteral("nota_fiscal_inutilizacao"),
                                             &NotaFiscalInutilizacaoRepositoryLocal::create);
static const RegisterTriggers inutilizacaoQueue(TriggerOrder::sincronizacaoNotaFiscalInutilizacao,
                                                QStringLiteral("sincronizacao_nota_fiscal_inutilizacao"), [](Batch &b) {
                                                    SincronizacaoTables::createTrigger(b, QStringLiteral("nota_fiscal_inutilizacao"));
                                                });

QVariantMap NotaFiscalInutilizacaoRepositoryLocal::toMap(const NotaFiscalInutilizacaoDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("numeracao_inicial"), r.numeracaoInicial);
    m.insert(QStringLiteral("numeracao_final"), r.numeracaoFinal);
    m.insert(QStringLiteral("modelo"), modeloNumero(r.modelo));
    m.insert(QStringLiteral("serie"), r.serie);
    m.insert(QStringLiteral("justificativa"), r.justificativa);
    m.insert(QStringLiteral("data_inutilizacao"), isoOrNull(r.dataInutilizacao));
    // The authority's receipt time is an instant in UTC: its text says so
    // ("Z"), or reading it back as local time would shift it.
    QVariant recebimento = isoOrNull(r.dataRecebimento);
    if (r.dataRecebimento && r.dataRecebimento->timeSpec() == Qt::UTC) recebimento = recebimento.toString() + QStringLiteral("Z");
    m.insert(QStringLiteral("data_recebimento"), recebimento);
    const auto &a = r.autorizacao;
    // Both the authorisation and each of its parts are optional, so a missing one at either level
    // is written as null.
    m.insert(QStringLiteral("xml_enviado"), a && a->xmlEnviado ? QVariant(*a->xmlEnviado) : QVariant());
    m.insert(QStringLiteral("xml_retornado"), a && a->xmlRetornado ? QVariant(*a->xmlRetornado) : QVariant());
    m.insert(QStringLiteral("protocolo"), a && a->protocolo ? QVariant(*a->protocolo) : QVariant());
    m.insert(QStringLiteral("id_dispositivo"), nullable(r.dispositivo));
    return m;
}

NotaFiscalInutilizacaoDto NotaFiscalInutilizacaoRepositoryLocal::fromMap(const QVariantMap &row) const {
    NotaFiscalInutilizacaoDto r;
    r.fields = baseFromMap(row);
    r.numeracaoInicial = static_cast<int>(integer(row, QStringLiteral("numeracao_inicial")).value_or(0));
    r.numeracaoFinal = static_cast<int>(integer(row, QStringLiteral("numeracao_final")).value_or(0));
    r.modelo = modeloDaColuna(row.value(QStringLiteral("modelo")));
    r.serie = static_cast<int>(integer(row, QStringLiteral("serie")).value_or(0));
    r.justificativa = text(row, QStringLiteral("justificativa")).value_or(QString());
    const auto data = readDate(row, QStringLiteral("data_inutilizacao"));
    // The only column here whose absence is an error; missing numbers are read as 0 and a missing
    // justification as empty text.
    if (!data) throw AppException(QString::fromUtf8("Data de inutilização não informada."));
    r.dataInutilizacao = *data;
    r.dataRecebimento = readDate(row, QStringLiteral("data_recebimento"));
    DadosEnvioNotaFiscal a;
    // A missing column gives an invalid QVariant, which also counts as null, so the field stays
    // unset rather than becoming an empty byte array.
    if (auto v = row.value(QStringLiteral("xml_enviado")); !v.isNull()) a.xmlEnviado = v.toByteArray();
    if (auto v = row.value(QStringLiteral("xml_retornado")); !v.isNull()) a.xmlRetornado = v.toByteArray();
    a.protocolo = integer(row, QStringLiteral("protocolo"));
    // Set even when the three columns are null, so a record read back always has an authorisation,
    // possibly with nothing in it. Test its parts, not its presence.
    r.autorizacao = a;
    r.dispositivo = text(row, QStringLiteral("id_dispositivo"));
    return r;
}

// The second argument isn't used, so the same rules hold whatever it says. Equal bounds are
// accepted: 7 to 7 voids a single number.
void NotaFiscalInutilizacaoRepositoryLocal::validate(const NotaFiscalInutilizacaoDto &r, bool) const {
    if (r.justificativa.size() < 15)
        throw AppException(QString::fromUtf8("A justificativa deve conter no mínimo 15 caracteres."));
    if (r.numeracaoFinal < r.numeracaoInicial)
        throw AppException(QString::fromUtf8("A numeração inicial não deve ser maior que a numeração final."));
}

// Both ends are included. The column is text, so this compares ISO strings, which sort by time
// only while the stored values and the bounds are written in the same format.
std::vector<NotaFiscalInutilizacaoDto> NotaFiscalInutilizacaoRepositoryLocal::getByFilters(const QDateTime &inicio,
                                                                                           const QDateTime &fim) const {
    QueryOptions<NotaFiscalInutilizacaoDto> o;
    o.withWhere(QStringLiteral("data_inutilizacao >= ? AND data_inutilizacao <= ?"), {dateTimeToIso(inicio), dateTimeToIso(fim)});
    return selectRecords(o);
}

// Generates each number from primeiro to ultimo and drops the used ones: for 10 to 14, with note
// 11 issued and 12 to 13 voided, it returns 10 and 14. The first number is produced before the
// comparison with ultimo, so primeiro must not exceed it. The numero IS NOT NULL test matters
// because NOT IN is never true for an unmatched number once its list holds a NULL, which would
// leave no results. Voided ranges apply whatever producao says, as their table has no such column.
std::vector<int> NotaFiscalInutilizacaoRepositoryLocal::numeracoesNaoUtilizadas(EnumModelo modelo, int serie, int primeiro, int ultimo,
                                                                                bool producao) const {
    // The bounds are whole numbers written as literals; everything else is bound.
    const QString sql = QStringLiteral(
                            "WITH RECURSIVE numeracao(x) AS (SELECT %1 UNION ALL SELECT x + 1 FROM numeracao WHERE x < %2) "
                            "SELECT x AS numero FROM numeracao "
                            "WHERE x NOT IN (SELECT numero FROM nota_fiscal WHERE serie = ? AND is_ambiente_producao = ? AND modelo = ? "
                            "AND situacao IS NOT NULL AND (situacao <> 4 OR data_hora_deletado IS NULL) AND numero IS NOT NULL) "
                            "AND NOT EXISTS (SELECT 1 FROM nota_fiscal_inutilizacao i WHERE i.serie = ? AND i.modelo = ? "
                            "AND x BETWEEN i.numeracao_inicial AND i.numeracao_final) "
                            // Held by the authority for notes this file lacks, dealt with or not.
                            "AND x NOT IN (SELECT numero FROM nota_fiscal_numero_usado WHERE serie = ? AND modelo = ? "
                            "AND is_ambiente_producao = ?) "
                            "AND x > 0 ORDER BY x")
                            .arg(qlonglong(primeiro))
                            .arg(qlonglong(ultimo));
    // Eight values in the order of the question marks: three for the notes, two for the voided
    // ranges, three for the used numbers. The voided ranges compare the model as a number,
    // matching their INTEGER column, while the other two tables get it as text.
    const auto rows = db()->query(sql, {serie, producao ? 1 : 0, modeloTexto(modelo), serie, modeloNumero(modelo), serie,
                                        modeloTexto(modelo), producao ? 1 : 0});
    std::vector<int> out;
    out.reserve(size_t(rows.size()));
    // Ascending, since the query orders by x.
    for (const auto &row : rows) out.push_back(row.value(QStringLiteral("numero")).toInt());
    return out;
}
