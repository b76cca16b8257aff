/*
 * Creates the fiscal note table with its index and synchronization trigger, maps rows to notes and
 * back, and answers the queries on them. Queries that return whole notes build a condition with
 * positional arguments and go through selectRecords. Summaries and counts use their own SQL, and
 * there each statement decides for itself whether soft-deleted rows count. Status numbers stand as
 * literals in several conditions and must stay in step with EnumSituacaoNotaFiscal.
 */
#include "app/modules/nota_fiscal/repositories/nota_fiscal_repository_local.h"

#include "app/shared/database/schema_registry.h"
#include "app/shared/database/tables/sincronizacao_tables.h"

namespace {

// None becomes an invalid QVariant, written as NULL, so a note without an XML is not stored as one
// with an empty XML.
QVariant bytes(const std::optional<QByteArray> &v) { return v ? QVariant(*v) : QVariant(); }
QVariant protocolo(const std::optional<qlonglong> &v) { return v ? QVariant(*v) : QVariant(); }

// Counterpart of bytes: a column missing from the row and a NULL both read as none.
std::optional<QByteArray> blob(const QVariantMap &row, const QString &column) {
    const QVariant v = row.value(column);
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toByteArray();
}

// One per-series summary row; `falta` builds the error of an unknown model.
NotaFiscalSerieDto serieDe(const QVariantMap &row, const QString &quantidade,
                           const std::function<QString(const QString &)> &falta) {
    // The parameter quantidade is the name of the count column, since the two callers alias it
    // differently ("qtd_notas" and "notas"). The other column names must be the same in both
    // queries.
    const QString texto = row.value(QStringLiteral("modelo")).toString();
    const auto modelo = modeloGetByModelo(texto);
    if (!modelo) throw AppException(falta(texto));
    NotaFiscalSerieDto s;
    s.modelo = *modelo;
    s.serie = row.value(QStringLiteral("serie")).toInt();
    s.quantidade = row.value(quantidade).toInt();
    s.primeiroNumero = row.value(QStringLiteral("primeiro_numero")).toInt();
    s.ultimoNumero = row.value(QStringLiteral("ultimo_numero")).toInt();
    return s;
}

}  // namespace

void NotaFiscalRepositoryLocal::create(Batch &batch) {
    // modelo is TEXT, which is why the queries bind modeloTexto ("55" or "65") and not the number.
    batch.add(QStringLiteral(R"(CREATE TABLE nota_fiscal (
  id_nota_fiscal TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  modelo TEXT NOT NULL,
  is_ambiente_producao INTEGER,
  chave_acesso TEXT NOT NULL,
  serie INTEGER NOT NULL,
  numero INTEGER NOT NULL,
  data_hora_emissao TEXT NOT NULL,
  cnf TEXT NOT NULL,
  valor_total REAL NOT NULL,
  xml_enviado_autorizacao BLOB,
  xml_retornado_autorizacao BLOB,
  protocolo_autorizacao INTEGER,
  c_msg TEXT,
  x_msg TEXT,
  xml_enviado_cancelamento BLOB,
  xml_retornado_cancelamento BLOB,
  protocolo_cancelamento INTEGER,
  situacao INTEGER NOT NULL,
  is_offline INTEGER,
  is_pendente INTEGER,
  is_arquivada INTEGER,
  id_dispositivo TEXT NOT NULL,
  id_nota_fiscal_substituta TEXT,
  id_nota_fiscal_referenciada TEXT,
  n_rec TEXT
))"));
    // Serves getByIdNotaFiscalReferenciada, which would otherwise scan the whole table. It follows
    // the CREATE TABLE because the table must exist first.
    batch.add(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_nota_fiscal_id_nota_fiscal_referenciada ON "
                             "nota_fiscal(id_nota_fiscal_referenciada);"));
}

static const RegisterTable notaFiscalTable(CreationOrder::nota_fiscal, QStringLiteral("nota_fiscal"),
                                           &NotaFiscalRepositoryLocal::create);
// Registered apart from the table, with an order of its own. The lambda supplies the table name,
// as the registry's callback receives nothing but the batch.
static const RegisterTriggers notaFiscalQueue(TriggerOrder::sincronizacaoNotaFiscal, QStringLiteral("sincronizacao_nota_fiscal"),
                                              [](Batch &b) { SincronizacaoTables::createTrigger(b, QStringLiteral("nota_fiscal")); });

// Mirrors fromMap: a field added to the note needs an entry in both and a column in create, or its
// value is lost between saving and reading.
QVariantMap NotaFiscalRepositoryLocal::toMap(const NotaFiscalDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("modelo"), modeloTexto(r.modelo));
    m.insert(QStringLiteral("is_ambiente_producao"), r.ambienteProducao ? 1 : 0);
    m.insert(QStringLiteral("chave_acesso"), r.chaveAcesso);
    m.insert(QStringLiteral("serie"), r.serie);
    m.insert(QStringLiteral("numero"), r.numero);
    m.insert(QStringLiteral("data_hora_emissao"), isoOrNull(r.dataHoraEmissao));
    m.insert(QStringLiteral("cnf"), r.cnf);
    m.insert(QStringLiteral("valor_total"), r.valorTotal);
    m.insert(QStringLiteral("xml_enviado_autorizacao"), bytes(r.autorizacao.xmlEnviado));
    m.insert(QStringLiteral("xml_retornado_autorizacao"), bytes(r.autorizacao.xmlRetornado));
    m.insert(QStringLiteral("protocolo_autorizacao"), protocolo(r.autorizacao.protocolo));
    m.insert(QStringLiteral("c_msg"), r.cMsg);
    m.insert(QStringLiteral("x_msg"), r.xMsg);
    m.insert(QStringLiteral("xml_enviado_cancelamento"), bytes(r.cancelamento.xmlEnviado));
    m.insert(QStringLiteral("xml_retornado_cancelamento"), bytes(r.cancelamento.xmlRetornado));
    m.insert(QStringLiteral("protocolo_cancelamento"), protocolo(r.cancelamento.protocolo));
    // A note without a status maps to NULL, which the NOT NULL column refuses.
    m.insert(QStringLiteral("situacao"), r.situacao ? QVariant(enumValor(*r.situacao)) : QVariant());
    m.insert(QStringLiteral("is_offline"), r.offline ? 1 : 0);
    m.insert(QStringLiteral("is_pendente"), r.pendente ? 1 : 0);
    m.insert(QStringLiteral("is_arquivada"), r.arquivada ? 1 : 0);
    m.insert(QStringLiteral("id_dispositivo"), r.dispositivo);
    m.insert(QStringLiteral("id_nota_fiscal_substituta"), nullable(r.idNotaFiscalSubstituta));
    m.insert(QStringLiteral("id_nota_fiscal_referenciada"), nullable(r.idNotaFiscalReferenciada));
    m.insert(QStringLiteral("n_rec"), nullable(r.nRec));
    return m;
}

NotaFiscalDto NotaFiscalRepositoryLocal::fromMap(const QVariantMap &row) const {
    NotaFiscalDto r;
    r.fields = baseFromMap(row);
    // The strict conversion: any value but 55 or 65 throws, so a single such row fails the whole
    // query that met it. The numeric fields below fall back to 0 instead.
    r.modelo = modeloDaColuna(row.value(QStringLiteral("modelo")));
    r.ambienteProducao = boolean(row, QStringLiteral("is_ambiente_producao"));
    r.chaveAcesso = text(row, QStringLiteral("chave_acesso")).value_or(QString());
    r.serie = static_cast<int>(integer(row, QStringLiteral("serie")).value_or(0));
    r.numero = static_cast<int>(integer(row, QStringLiteral("numero")).value_or(0));
    r.dataHoraEmissao = readDate(row, QStringLiteral("data_hora_emissao")).value_or(QDateTime());
    r.cnf = text(row, QStringLiteral("cnf")).value_or(QString());
    r.valorTotal = real(row, QStringLiteral("valor_total")).value_or(0);
    // The order follows the members of DadosEnvioNotaFiscal: sent, returned, protocol. The first
    // two have the same type, so swapping them would still compile.
    r.autorizacao = {blob(row, QStringLiteral("xml_enviado_autorizacao")), blob(row, QStringLiteral("xml_retornado_autorizacao")),
                     integer(row, QStringLiteral("protocolo_autorizacao"))};
    // NULL and an empty string become the same here, so a NULL message does not come back as NULL
    // when the note is saved again.
    r.cMsg = text(row, QStringLiteral("c_msg")).value_or(QString());
    r.xMsg = text(row, QStringLiteral("x_msg")).value_or(QString());
    r.cancelamento = {blob(row, QStringLiteral("xml_enviado_cancelamento")),
                      blob(row, QStringLiteral("xml_retornado_cancelamento")),
                      integer(row, QStringLiteral("protocolo_cancelamento"))};
    const auto situacao = integer(row, QStringLiteral("situacao"));
    // Goes by the stored number, so 9 gives indefinida; a NULL column gives none.
    r.situacao = situacao ? enumGetByValue<EnumSituacaoNotaFiscal>(static_cast<int>(*situacao)) : std::nullopt;
    r.offline = boolean(row, QStringLiteral("is_offline"));
    r.pendente = boolean(row, QStringLiteral("is_pendente"));
    r.arquivada = boolean(row, QStringLiteral("is_arquivada"));
    r.dispositivo = text(row, QStringLiteral("id_dispositivo")).value_or(QString());
    r.idNotaFiscalSubstituta = text(row, QStringLiteral("id_nota_fiscal_substituta"));
    r.idNotaFiscalReferenciada = text(row, QStringLiteral("id_nota_fiscal_referenciada"));
    r.nRec = text(row, QStringLiteral("n_rec"));
    return r;
}

std::vector<NotaFiscalDto> NotaFiscalRepositoryLocal::getByFilters(const std::optional<QDateTime> &inicio,
                                                                   const std::optional<QDateTime> &fim,
                                                                   const std::vector<EnumSituacaoNotaFiscal> &situacoes,
                                                                   bool ascendente, std::optional<EnumModelo> modelo,
                                                                   OrdenacaoNotaFiscal ordenacao) const {
    QStringList where;
    QVariantList args;
    // Every filter is optional and adds its clause and its argument together, because the marks
    // are matched by position. With inicio and modelo given, the condition is "data_hora_emissao
    // >= ? AND modelo = ?" with two arguments.
    if (inicio) {
        where << QStringLiteral("data_hora_emissao >= ?");
        // Dates are stored and compared as ISO text, which sorts in time order as long as both
        // sides are written in the same form. Both limits are inclusive.
        args << dateTimeToIso(*inicio);
    }
    if (fim) {
        where << QStringLiteral("data_hora_emissao <= ?");
        args << dateTimeToIso(*fim);
    }
    if (modelo) {
        where << QStringLiteral("modelo = ?");
        args << modeloTexto(*modelo);
    }
    // An empty list means any status, not none. The codes are numbers taken from the enum, so they
    // are written straight into the SQL: autorizada and cancelada give "situacao IN(1, 3)".
    if (!situacoes.empty()) {
        QStringList codigos;
        for (auto s : situacoes) codigos << QString::number(enumValor(s));
        where << QStringLiteral("situacao IN(") + codigos.join(QStringLiteral(", ")) + QStringLiteral(")");
    }
    const QString direcao = ascendente ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    QueryOptions<NotaFiscalDto> o;
    o.withWhere(where.join(QStringLiteral(" AND ")), args);
    if (ordenacao == OrdenacaoNotaFiscal::dataHoraEmissao) o.withOrderBy(QStringLiteral("data_hora_emissao") + direcao);
    // SQL applies a direction only to the column it follows, so it is repeated. With a single one
    // at the end, a descending list would still have its series ascending.
    if (ordenacao == OrdenacaoNotaFiscal::serieNumero)
        o.withOrderBy(QStringLiteral("serie") + direcao + QStringLiteral(", numero") + direcao);
    return selectRecords(o);
}

std::vector<NotaFiscalDto> NotaFiscalRepositoryLocal::getPendentes(const QString &idDispositivo,
                                                                   const std::optional<QDateTime> &fim,
                                                                   const std::optional<QDateTime> &inicio,
                                                                   std::optional<bool> arquivada,
                                                                   std::optional<int> serie) const {
    // A note must carry the pending flag and also be undefined (9) or not sent (0). The terminal's
    // mark comes first, so its id must be the first argument.
    QStringList where{QStringLiteral("is_pendente = 1"), QStringLiteral("situacao IN (9, 0)"), QStringLiteral("id_dispositivo = ?")};
    QVariantList args{idDispositivo};
    // The period is that of the row's creation, not of the note's issue as in getByFilters.
    // BETWEEN includes both ends, in line with the one-sided branches.
    if (inicio && fim) {
        where << QStringLiteral("nota_fiscal.data_hora_criado BETWEEN ? and ?");
        args << dateTimeToIso(*inicio) << dateTimeToIso(*fim);
    } else if (inicio) {
        where << QStringLiteral("nota_fiscal.data_hora_criado >= ?");
        args << dateTimeToIso(*inicio);
    } else if (fim) {
        where << QStringLiteral("nota_fiscal.data_hora_criado <= ?");
        args << dateTimeToIso(*fim);
    }
    if (serie) {
        where << QStringLiteral("serie = ?");
        args << *serie;
    }
    // None leaves archived and unarchived notes together. A row where the column is NULL matches
    // neither value, so it shows up only when the filter is absent.
    if (arquivada) where << QStringLiteral("is_arquivada = ") + (*arquivada ? QStringLiteral("1") : QStringLiteral("0"));
    QueryOptions<NotaFiscalDto> o;
    o.withWhere(where.join(QStringLiteral(" AND ")), args);
    return selectRecords(o);
}

// Summarizes, by model and series, this terminal's offline notes that are undefined or not sent.
// It does not look at is_pendente, so its notes need not be those of getPendentes. NOT
// is_arquivada also leaves out rows where that column is NULL.
std::vector<NotaFiscalSerieDto> NotaFiscalRepositoryLocal::getSeriesComNotasPendentes(const QString &idDispositivo) const {
    const auto rows = db()->query(
        QStringLiteral("SELECT modelo, serie, COUNT(*) AS qtd_notas, IFNULL(MIN(numero), 0) AS primeiro_numero, "
                       "IFNULL(MAX(numero), 0) AS ultimo_numero FROM nota_fiscal WHERE data_hora_deletado IS NULL AND "
                       "is_offline = 1 AND NOT is_arquivada AND id_dispositivo = ? AND situacao IN (9, 0) "
                       "GROUP BY modelo, serie"),
        {idDispositivo});
    std::vector<NotaFiscalSerieDto> out;
    for (const auto &row : rows)
        out.push_back(serieDe(row, QStringLiteral("qtd_notas"), [](const QString &) {
            // The message ignores the text found, unlike the one in getSeriesComNotasEmitidas,
            // which quotes it.
            return QString::fromUtf8("Modelo não encontrado");
        }));
    return out;
}

// The query has no condition, so soft-deleted notes count too, as do all statuses and terminals.
// Its ultimoNumero can therefore be higher than what getUltimoNumeroBySerieModelo returns for the
// same series.
std::vector<NotaFiscalSerieDto> NotaFiscalRepositoryLocal::getSeriesComNotasEmitidas() const {
    const auto rows = db()->query(
        QStringLiteral("SELECT modelo, serie, COUNT(*) AS notas, IFNULL(MIN(numero), 0) AS primeiro_numero, "
                       "IFNULL(MAX(numero), 0) AS ultimo_numero FROM nota_fiscal GROUP BY modelo, serie"));
    std::vector<NotaFiscalSerieDto> out;
    for (const auto &row : rows)
        out.push_back(serieDe(row, QStringLiteral("notas"), [](const QString &texto) {
            return QStringLiteral("Modelo \"") + texto + QString::fromUtf8("\" não encontrado.");
        }));
    return out;
}

// Highest number among the live notes of the series and model, or 0 when there are none.
// Environment and terminal are not in the condition, so a note issued in homologation raises the
// result as much as one in production.
int NotaFiscalRepositoryLocal::getUltimoNumeroBySerieModelo(int serie, EnumModelo modelo) const {
    // MAX over no rows still returns one row, holding NULL; COALESCE turns that into 0.
    const auto rows = db()->query(QStringLiteral("SELECT COALESCE(MAX(numero), 0) AS numero FROM nota_fiscal WHERE serie = ? "
                                                 "AND modelo = ? AND data_hora_deletado IS NULL"),
                                  {serie, modeloTexto(modelo)});
    return rows.isEmpty() ? 0 : rows.first().value(QStringLiteral("numero")).toInt();
}

// Uses the same conditions as getSeriesComNotasPendentes, so the result equals the sum of its
// quantities; a change to one belongs in the other.
int NotaFiscalRepositoryLocal::getQuantidadeNotasOfflines(const QString &idDispositivo) const {
    const auto rows = db()->query(QStringLiteral("SELECT count(*) AS qtd_notas FROM nota_fiscal WHERE data_hora_deletado IS "
                                                 "NULL AND is_offline = 1 AND NOT is_arquivada AND id_dispositivo = ? AND "
                                                 "situacao IN (9, 0)"),
                                  {idDispositivo});
    return rows.isEmpty() ? 0 : rows.first().value(QStringLiteral("qtd_notas")).toInt();
}

std::optional<NotaFiscalDto> NotaFiscalRepositoryLocal::getByIdNotaFiscalReferenciada(const QString &idNotaFiscal) const {
    QueryOptions<NotaFiscalDto> o;
    // Accepts a referencing note that is authorized (1), cancelled (3) or in processing (4); one
    // that is unsent, denied or undefined is ignored. If several qualify, the most recently
    // created is returned.
    o.withWhere(QStringLiteral("id_nota_fiscal_referenciada = ? AND situacao IN (1, 3, 4)"), {idNotaFiscal})
        .withOrderBy(QStringLiteral("data_hora_criado DESC"))
        .withLimit(1);
    auto rows = selectRecords(o);
    if (rows.empty()) return std::nullopt;
    // Moved out of the local list, which spares a copy of the note and its XML contents.
    return std::move(rows.front());
}

void NotaFiscalRepositoryLocal::vincularNotaSubstituta(const QString &idNotaFiscal, const QString &idNotaFiscalSubstituta) {
    // Writes this one column without loading the note, so the rest of the row stays as it is,
    // data_hora_ultima_alteracao included. An id that matches no row changes nothing and raises no
    // error here.
    db()->execute(QStringLiteral("UPDATE nota_fiscal SET id_nota_fiscal_substituta = ? WHERE id_nota_fiscal = ?"),
                  {idNotaFiscalSubstituta, idNotaFiscal});
}
