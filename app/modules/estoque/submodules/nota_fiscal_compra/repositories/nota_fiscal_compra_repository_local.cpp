/*
 * Invoice rows travel between the nota_fiscal_compra table and two shapes: the full record,
 * through toMap and fromMap, and the light record of the list, built by filtrar without loading
 * the document. Two validation triggers refuse a second live row with the same access key,
 * whichever path writes it, and a third drops the document of a deleted row. The lookups by key
 * and by pending manifestation serve the distribution query, which then marks invoices through
 * updateManifestacaoRealizada inside its own transaction.
 */
#include "app/modules/estoque/submodules/nota_fiscal_compra/repositories/nota_fiscal_compra_repository_local.h"

#include "app/shared/database/schema_registry.h"
#include "app/shared/extensions/string_extensions.h"

static const RegisterTable notaFiscalCompraTable(CreationOrder::nota_fiscal_compra, QStringLiteral("nota_fiscal_compra"),
                                                 &NotaFiscalCompraRepositoryLocal::create);
static const RegisterTriggers notaFiscalCompraTriggers(TriggerOrder::nota_fiscal_compra, QStringLiteral("nota_fiscal_compra"),
                                                       &NotaFiscalCompraRepositoryLocal::createTrigger);

void NotaFiscalCompraRepositoryLocal::create(Batch &batch) {
    // Of the invoice's own columns only xml_compactado accepts NULL: a summary is stored before
    // its document arrives.
    batch.add(QStringLiteral(R"(CREATE TABLE nota_fiscal_compra (
  id_nota_fiscal_compra TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  nome_fornecedor TEXT NOT NULL,
  cpf_cnpj_fornecedor TEXT NOT NULL,
  chave_acesso TEXT NOT NULL,
  serie INTEGER NOT NULL,
  numero INTEGER NOT NULL,
  data_hora_emissao TEXT NOT NULL,
  xml_compactado BLOB,
  situacao INTEGER NOT NULL,
  valor_total REAL NOT NULL,
  manifestacao_realizada INTEGER NOT NULL
))"));
}

void NotaFiscalCompraRepositoryLocal::createTrigger(Batch &batch) {
    // Both validations share this body. %1 stays empty for the insert and receives the exclusion
    // of the row's own id for the update; without that, an update of a live row would find itself
    // and abort.
    const QString duplicada = QStringLiteral(
        "BEGIN SELECT CASE WHEN EXISTS (SELECT 1 FROM nota_fiscal_compra WHERE TRIM(chave_acesso) = TRIM(new.chave_acesso) "
        "AND data_hora_deletado IS NULL%1) THEN RAISE(ABORT, 'Nota fiscal já importada.') END; END;");
    batch.add(QStringLiteral("CREATE TRIGGER nota_fiscal_compra_insert_validate BEFORE INSERT ON nota_fiscal_compra "
                             "WHEN new.data_hora_deletado IS NULL ") +
              duplicada.arg(QString()));
    // The WHEN looks at the new values, so bringing a deleted row back is also refused while
    // another live row holds its key. Stamping a deletion is not checked.
    batch.add(QStringLiteral("CREATE TRIGGER nota_fiscal_compra_update_validate BEFORE UPDATE ON nota_fiscal_compra "
                             "WHEN new.data_hora_deletado IS NULL ") +
              duplicada.arg(QStringLiteral(" AND id_nota_fiscal_compra <> new.id_nota_fiscal_compra")));
    // The inner UPDATE touches only xml_compactado, so it does not fire this trigger again, and
    // the row already has its deletion stamp, so the validation above skips it.
    batch.add(QStringLiteral(
        "CREATE TRIGGER nota_fiscal_compra_delete AFTER UPDATE OF data_hora_deletado ON nota_fiscal_compra "
        "WHEN new.data_hora_deletado IS NOT NULL BEGIN "
        "UPDATE nota_fiscal_compra SET xml_compactado = NULL WHERE id_nota_fiscal_compra = new.id_nota_fiscal_compra; END;"));
}

QVariantMap NotaFiscalCompraRepositoryLocal::toMap(const NotaFiscalCompraDto &n) const {
    QVariantMap m = baseToMap(n.fields);
    // A record not yet saved has no creation time; it gets the current one here.
    if (!n.fields.dataHoraCriado) m.insert(QStringLiteral("data_hora_criado"), dateTimeToIso(QDateTime::currentDateTime()));
    m.insert(QStringLiteral("nome_fornecedor"), n.nomeFornecedor);
    m.insert(QStringLiteral("cpf_cnpj_fornecedor"), n.cpfCnpjFornecedor);
    m.insert(QStringLiteral("chave_acesso"), n.chaveAcesso);
    m.insert(QStringLiteral("serie"), n.serie);
    m.insert(QStringLiteral("numero"), n.numero);
    m.insert(QStringLiteral("data_hora_emissao"), dateTimeToIso(n.dataHoraEmissao));
    // The column is in the map even without a document, as a null of the byte array type, so its
    // absence is written explicitly.
    m.insert(QStringLiteral("xml_compactado"), n.xmlCompactado ? QVariant(*n.xmlCompactado) : QVariant(QMetaType(QMetaType::QByteArray)));
    m.insert(QStringLiteral("situacao"), enumValor(n.situacao));
    m.insert(QStringLiteral("valor_total"), n.valorTotal);
    m.insert(QStringLiteral("manifestacao_realizada"), n.manifestacaoRealizada ? 1 : 0);
    return m;
}

namespace {

// A missing or unknown state throws instead of taking a default. One such row therefore makes the
// whole of filtrar fail, not just its own line.
EnumSituacaoNotaFiscalCompra situacaoDe(const QVariantMap &row) {
    const QVariant v = row.value(QStringLiteral("situacao"));
    const auto s = enumGetByValue<EnumSituacaoNotaFiscalCompra>(v.isNull() ? std::nullopt : std::optional<int>(v.toInt()));
    if (!s) throw AppException(QStringLiteral("Situação da nota fiscal de compra inválida: %1").arg(v.toString()));
    return *s;
}

// A missing or unreadable date becomes an invalid QDateTime, and the row is still returned.
QDateTime emissaoDe(const QVariantMap &row) {
    return dateTimeFromIso(row.value(QStringLiteral("data_hora_emissao")).toString()).value_or(QDateTime());
}

}  // namespace

NotaFiscalCompraDto NotaFiscalCompraRepositoryLocal::fromMap(const QVariantMap &row) const {
    NotaFiscalCompraDto n;
    n.fields = baseFromMap(row);
    n.nomeFornecedor = text(row, QStringLiteral("nome_fornecedor")).value_or(QString());
    n.cpfCnpjFornecedor = text(row, QStringLiteral("cpf_cnpj_fornecedor")).value_or(QString());
    n.chaveAcesso = text(row, QStringLiteral("chave_acesso")).value_or(QString());
    n.serie = int(integer(row, QStringLiteral("serie")).value_or(0));
    n.numero = int(integer(row, QStringLiteral("numero")).value_or(0));
    n.dataHoraEmissao = emissaoDe(row);
    const QVariant xml = row.value(QStringLiteral("xml_compactado"));
    // The optional stays empty for NULL. The import relies on this to tell a summary from an
    // invoice that already has its document.
    if (xml.isValid() && !xml.isNull()) n.xmlCompactado = xml.toByteArray();
    n.situacao = situacaoDe(row);
    n.valorTotal = real(row, QStringLiteral("valor_total")).value_or(0);
    n.manifestacaoRealizada = boolean(row, QStringLiteral("manifestacao_realizada"));
    return n;
}

// Conditions and arguments grow in step, because the markers are matched by position. A start date
// and two states give "data_hora_emissao >= ? AND situacao IN (?, ?)" with three arguments,
// followed by the deletion test when `deleted` is false.
std::vector<NotaFiscalCompraSimpleDto> NotaFiscalCompraRepositoryLocal::filtrar(
    const std::optional<QDateTime> &inicial, const std::optional<QDateTime> &final_,
    const std::vector<EnumSituacaoNotaFiscalCompra> &situacoes, bool deleted, const std::optional<QString> &id) const {
    // Equal bounds are accepted, and either one may be missing, which leaves that side of the
    // period open.
    if (inicial && final_ && *inicial > *final_)
        throw AppException(QStringLiteral("Data inicial deve ser menor ou igual a data final."));
    QStringList condicoes;
    QVariantList args;
    if (inicial) {
        // Dates are stored as text, so this compares strings; it holds because rows and bounds are
        // both written by dateTimeToIso.
        condicoes << QStringLiteral("data_hora_emissao >= ?");
        args << dateTimeToIso(*inicial);
    }
    if (final_) {
        condicoes << QStringLiteral("data_hora_emissao <= ?");
        args << dateTimeToIso(*final_);
    }
    // An empty list means every state, not none.
    if (!situacoes.empty()) {
        QStringList marcas;
        for (auto s : situacoes) {
            marcas << QStringLiteral("?");
            args << enumValor(s);
        }
        condicoes << QStringLiteral("situacao IN (") + marcas.join(QStringLiteral(", ")) + QStringLiteral(")");
    }
    // A blank id counts as no id. A given one is added to the other conditions, so the invoice
    // must still fall in the period and states asked for.
    if (id && !ext::isNullOrWhiteSpace(*id)) {
        condicoes << QStringLiteral("id_nota_fiscal_compra = ?");
        args << *id;
    }
    // With `deleted` true the list holds live and deleted rows together.
    if (!deleted) condicoes << QStringLiteral("data_hora_deletado IS NULL");
    QString sql = QStringLiteral(
        "SELECT id_nota_fiscal_compra, data_hora_criado, data_hora_deletado, data_hora_ultima_alteracao, nome_fornecedor, "
        "valor_total, situacao, serie, numero, data_hora_emissao FROM nota_fiscal_compra");
    if (!condicoes.isEmpty()) sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY data_hora_emissao DESC");
    std::vector<NotaFiscalCompraSimpleDto> out;
    for (const auto &row : db()->query(sql, args)) {
        NotaFiscalCompraSimpleDto s;
        s.base = baseFromMap(row);
        s.nomeFornecedor = text(row, QStringLiteral("nome_fornecedor")).value_or(QString());
        s.valorTotal = real(row, QStringLiteral("valor_total")).value_or(0);
        s.situacao = situacaoDe(row);
        s.serie = int(integer(row, QStringLiteral("serie")).value_or(0));
        s.numero = int(integer(row, QStringLiteral("numero")).value_or(0));
        s.dataHoraEmissao = emissaoDe(row);
        out.push_back(std::move(s));
    }
    return out;
}

// The triggers compare trimmed keys but this lookup does not, so the key must be passed exactly as
// it was stored.
std::optional<NotaFiscalCompraDto> NotaFiscalCompraRepositoryLocal::getByChaveAcesso(const QString &chaveAcesso) const {
    auto list = getAll(QueryOptions<NotaFiscalCompraDto>().withWhere(QStringLiteral("chave_acesso = ?"), {chaveAcesso}));
    if (list.empty()) return std::nullopt;
    return std::move(list.front());
}

std::vector<NotaFiscalCompraDto> NotaFiscalCompraRepositoryLocal::getAllNotasSemManifestacao() const {
    return getAll(QueryOptions<NotaFiscalCompraDto>().withWhere(
        QStringLiteral("situacao = ? AND manifestacao_realizada = 0"), {enumValor(EnumSituacaoNotaFiscalCompra::aguardandoXml)}));
}

// Writes one column straight through the transaction, without passing the record through toMap. An
// id that matches no row changes nothing and raises no error.
void NotaFiscalCompraRepositoryLocal::updateManifestacaoRealizada(const QString &id, Transaction &txn, bool realizada) {
    try {
        txn.execute(QStringLiteral("UPDATE nota_fiscal_compra SET manifestacao_realizada = ? WHERE id_nota_fiscal_compra = ?"),
                    {realizada ? 1 : 0, id});
    } catch (const DatabaseException &e) {
        SQFLiteHelper::throwable(e, captureStackTrace(), getTableName(), id, Operacao::Update);
    }
}
