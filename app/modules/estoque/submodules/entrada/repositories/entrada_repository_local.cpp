/*
 * Stores stock entries and their items in two tables and reads them back as whole records. The
 * entry repository owns the item repository as its child and reaches the items of a record through
 * getItens. Reading has two stages: fromMap fills supplier, invoice and product with records that
 * carry only a key, then getFull loads the real ones in bulk and puts them in place.
 * getByIdNotaFiscal builds on getFull, while getEntradasSimple lets the database add up the totals
 * and loads no items.
 */
#include "app/modules/estoque/submodules/entrada/repositories/entrada_repository_local.h"

#include "app/shared/database/schema_registry.h"
#include "app/shared/extensions/string_extensions.h"

#include <algorithm>
#include <map>
#include <set>

// Both tables register themselves when these static objects are constructed, so no other code here
// has to call create.
static const RegisterTable entradaTable(CreationOrder::entrada, QStringLiteral("entrada"), &EntradaRepositoryLocal::create);
static const RegisterTable entradaItemTable(CreationOrder::entrada_item, QStringLiteral("entrada_item"),
                                            &EntradaItemRepositoryLocal::create);

namespace {

// These two lists decide what getFull selects. A column added to a table must be added here as
// well, or fromMap finds it empty after a joined read, and a required one makes it throw.
const QStringList colunasEntrada{"id_entrada", "data_hora_criado", "data_hora_deletado", "data_hora_ultima_alteracao",
                                 "id_fornecedor", "id_nota_fiscal_compra", "tipo_entrada", "data_hora"};
const QStringList colunasItem{"id_entrada_item", "data_hora_criado", "data_hora_deletado", "data_hora_ultima_alteracao",
                              "quantidade", "preco_custo", "preco_custo_total", "numero_item_nota_fiscal", "id_produto",
                              "id_entrada"};

// Table "entrada" with column "data_hora" gives "entrada.data_hora AS entrada_data_hora". The
// prefix is needed because both tables have id_entrada and the three time columns.
QString aliases(const QString &tabela, const QStringList &colunas) {
    QStringList out;
    for (const QString &c : colunas) out << tabela + QLatin1Char('.') + c + QStringLiteral(" AS ") + tabela + QLatin1Char('_') + c;
    return out.join(QStringLiteral(", "));
}

// A joined row names its columns "<table>_<column>"; a plain read does not.
QVariant coluna(const QVariantMap &row, const QString &prefixo, const QString &nome) {
    // A NULL under the prefixed name falls through to the plain name. A row from getFull has no
    // plain names, so the value stays empty there.
    const QVariant v = row.value(prefixo + nome);
    if (v.isValid() && !v.isNull()) return v;
    return row.value(nome);
}

std::optional<QString> texto(const QVariantMap &row, const QString &prefixo, const QString &nome) {
    const QVariant v = coluna(row, prefixo, nome);
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toString();
}

std::optional<QDateTime> data(const QVariantMap &row, const QString &prefixo, const QString &nome) {
    return dateTimeFromIso(texto(row, prefixo, nome));
}

BaseDtoFields base(const QVariantMap &row, const QString &prefixo, const QString &colunaId) {
    BaseDtoFields f;
    f.id = texto(row, prefixo, colunaId);
    f.dataHoraCriado = data(row, prefixo, QStringLiteral("data_hora_criado"));
    f.dataHoraDeletado = data(row, prefixo, QStringLiteral("data_hora_deletado"));
    f.dataHoraUltimaAlteracao = data(row, prefixo, QStringLiteral("data_hora_ultima_alteracao"));
    return f;
}

// An absent or invalid time becomes a null value, so no malformed text reaches the table.
QVariant iso(const std::optional<QDateTime> &d) { return d && d->isValid() ? QVariant(dateTimeToIso(*d)) : QVariant(); }

double realObrigatorio(const QVariantMap &row, const QString &prefixo, const QString &nome) {
    const QVariant v = coluna(row, prefixo, nome);
    if (!v.isValid() || v.isNull()) throw AppException(QStringLiteral("Coluna %1 do item da entrada sem valor.").arg(nome));
    return v.toDouble();
}

// For 3 this gives "?,?,?". The callers below skip their query when there are no keys, so an empty
// list is not built into an IN clause.
QString marcas(qsizetype n) {
    QStringList m;
    for (qsizetype i = 0; i < n; ++i) m << QStringLiteral("?");
    return m.join(QStringLiteral(","));
}

}  // namespace

// ---- entrada_item ----------------------------------------------------------

void EntradaItemRepositoryLocal::create(Batch &batch) {
    // A changed key of a product or an entry is carried into its items by ON UPDATE CASCADE.
    // Nothing cascades on a delete.
    batch.add(QStringLiteral(R"(CREATE TABLE entrada_item (
  id_entrada_item TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  quantidade REAL NOT NULL,
  preco_custo REAL NOT NULL,
  preco_custo_total REAL NOT NULL,
  numero_item_nota_fiscal TEXT,
  id_produto TEXT NOT NULL REFERENCES produto(id_produto) ON UPDATE CASCADE,
  id_entrada TEXT NOT NULL REFERENCES entrada(id_entrada) ON UPDATE CASCADE
))"));
}

// The invoice line, the supplier link, the proposed link and the analytics have no column. An item
// read back lacks them and keeps only the invoice item number.
QVariantMap EntradaItemRepositoryLocal::toMap(const EntradaItemDto &i) const {
    QVariantMap m = baseToMap(i.fields);
    m.insert(QStringLiteral("quantidade"), i.quantidade);
    m.insert(QStringLiteral("preco_custo"), i.precoCusto);
    m.insert(QStringLiteral("preco_custo_total"), i.precoCustoTotal);
    m.insert(QStringLiteral("numero_item_nota_fiscal"), nullable(i.numeroItemNotaFiscal));
    // A missing product, or one without a key, becomes NULL, which the column refuses; validate
    // reports the missing product with a readable message.
    m.insert(QStringLiteral("id_produto"), i.produto ? nullable(i.produto->fields.id) : QVariant());
    m.insert(QStringLiteral("id_entrada"), i.idEntrada);
    return m;
}

EntradaItemDto EntradaItemRepositoryLocal::fromMap(const QVariantMap &row) const {
    // The prefix matches the names made by aliases for a joined row. In a plain row the lookups
    // fall back to the bare column names.
    const QString p = QStringLiteral("entrada_item_");
    EntradaItemDto i;
    i.fields = base(row, p, QStringLiteral("id_entrada_item"));
    const auto idEntrada = texto(row, p, QStringLiteral("id_entrada"));
    if (!idEntrada) throw AppException(QStringLiteral("Item da entrada sem a entrada."));
    i.idEntrada = *idEntrada;
    i.quantidade = realObrigatorio(row, p, QStringLiteral("quantidade"));
    i.precoCusto = realObrigatorio(row, p, QStringLiteral("preco_custo"));
    i.precoCustoTotal = realObrigatorio(row, p, QStringLiteral("preco_custo_total"));
    i.numeroItemNotaFiscal = texto(row, p, QStringLiteral("numero_item_nota_fiscal"));
    if (const auto idProduto = texto(row, p, QStringLiteral("id_produto"))) {
        // Stands in for the product until getFull replaces it. After a plain read the key is the
        // only field that comes from the database.
        ProdutoDto produto = ProdutoDto::novo();
        produto.fields.id = *idProduto;
        i.produto = std::move(produto);
    }
    return i;
}

void EntradaItemRepositoryLocal::validate(const EntradaItemDto &i, bool) const {
    // The product is checked first because the quantity message below reads its description. An
    // item from an invoice is named by its invoice description, the only one at hand without a
    // product.
    if (!i.produto) {
        if (i.notaFiscalCompraProduto)
            throw AppException(QStringLiteral("É necessário vincular o item \"%1\" com algum produto cadastrado.")
                                   .arg(i.notaFiscalCompraProduto->descricao()));
        throw AppException(QStringLiteral("É necessário vincular o item com algum produto cadastrado."));
    }
    // Written as a negated comparison so that NaN is refused along with zero and negative values;
    // "quantidade <= 0" would let NaN pass.
    if (!(i.quantidade > 0))
        throw AppException(QStringLiteral("A quantidade do produto \"%1\" deve ser maior que zero.").arg(i.produto->descricao));
}

// The pointers lead into the vector of the entry itself, so changes through them reach the entry.
// They become invalid once items are added to or removed from that vector.
std::vector<EntradaItemDto *> EntradaItemRepositoryLocal::getItens(EntradaDto &entrada) const {
    std::vector<EntradaItemDto *> out;
    for (auto &i : entrada.itens) out.push_back(&i);
    return out;
}

// ---- entrada ---------------------------------------------------------------

EntradaRepositoryLocal::EntradaRepositoryLocal(std::shared_ptr<NotaFiscalCompraRepositoryLocal> notas,
                                               std::shared_ptr<FornecedorRepositoryLocal> fornecedores,
                                               std::shared_ptr<ProdutoRepositoryLocal> produtos)
    : Base(ChildList{std::make_shared<EntradaItemRepositoryLocal>()}),
      notas_(std::move(notas)),
      fornecedores_(std::move(fornecedores)),
      produtos_(std::move(produtos)) {}

void EntradaRepositoryLocal::create(Batch &batch) {
    // Supplier and invoice may be NULL here, since the table serves both kinds of entry; that a
    // manual entry needs a supplier is enforced in validate.
    batch.add(QStringLiteral(R"(CREATE TABLE entrada (
  id_entrada TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  id_fornecedor TEXT REFERENCES fornecedor(id_fornecedor) ON UPDATE CASCADE,
  id_nota_fiscal_compra TEXT REFERENCES nota_fiscal_compra(id_nota_fiscal_compra) ON UPDATE CASCADE,
  tipo_entrada INTEGER NOT NULL,
  data_hora TEXT NOT NULL
))"));
}

QVariantMap EntradaRepositoryLocal::toMap(const EntradaDto &e) const {
    QVariantMap m = baseToMap(e.fields);
    m.insert(QStringLiteral("id_fornecedor"), e.fornecedor ? nullable(e.fornecedor->fields.id) : QVariant());
    m.insert(QStringLiteral("id_nota_fiscal_compra"), e.notaFiscalCompra ? nullable(e.notaFiscalCompra->fields.id) : QVariant());
    m.insert(QStringLiteral("tipo_entrada"), enumValor(e.tipoEntrada));
    // The column is NOT NULL, so an entry whose dataHora was never set cannot be stored.
    m.insert(QStringLiteral("data_hora"), iso(e.dataHora));
    return m;
}

EntradaDto EntradaRepositoryLocal::fromMap(const QVariantMap &row) const {
    const QString p = QStringLiteral("entrada_");
    EntradaDto e;
    e.fields = base(row, p, QStringLiteral("id_entrada"));
    const auto dataHora = data(row, p, QStringLiteral("data_hora"));
    if (!dataHora) throw AppException(QStringLiteral("Entrada sem data e hora."));
    e.dataHora = *dataHora;
    // Supplier and invoice carry only their key at this point, enough for getFull to collect the
    // keys and look the records up.
    if (const auto idFornecedor = texto(row, p, QStringLiteral("id_fornecedor"))) {
        FornecedorDto f;
        f.fields.id = *idFornecedor;
        e.fornecedor = std::move(f);
    }
    if (const auto idNota = texto(row, p, QStringLiteral("id_nota_fiscal_compra")))
        e.notaFiscalCompra = NotaFiscalCompraDto::novo(*idNota);
    const QVariant tipo = coluna(row, p, QStringLiteral("tipo_entrada"));
    // A NULL type is passed on as absent, because toInt would make it 0. Values without an enum
    // entry, such as 3, end in the exception below.
    const auto tipoEntrada = enumGetByValue<EnumTipoEntrada>(tipo.isNull() ? std::nullopt : std::optional<int>(tipo.toInt()));
    if (!tipoEntrada) throw AppException(QStringLiteral("Tipo de entrada inválido: %1").arg(tipo.toString()));
    e.tipoEntrada = *tipoEntrada;
    return e;
}

void EntradaRepositoryLocal::validate(const EntradaDto &e, bool) const {
    // A deleted entry skips the checks, so an entry that lost its supplier or all its items can
    // still be marked deleted.
    if (e.fields.dataHoraDeletado) return;
    // The rules below concern manual entries only; one from an invoice may have neither supplier
    // nor items as far as this check goes.
    if (e.tipoEntrada != EnumTipoEntrada::manual) return;
    if (!e.fornecedor) throw AppException(QStringLiteral("Informe um fornecedor para a entrada manual."));
    // Items marked deleted do not count: a manual entry with two items, both deleted, is refused
    // like one with none.
    const bool temItemVivo =
        std::any_of(e.itens.begin(), e.itens.end(), [](const EntradaItemDto &i) { return !i.fields.dataHoraDeletado; });
    if (!temItemVivo) throw AppException(QStringLiteral("Informe pelo menos um item na entrada manual."));
}

std::vector<EntradaDto> EntradaRepositoryLocal::getFull(const QueryOptions<EntradaDto> &o) const {
    QStringList internas, externas;
    QVariantList args;
    if (!o.deleted) {
        internas << QStringLiteral("entrada.data_hora_deletado IS NULL");
        externas << QStringLiteral("entrada_item.data_hora_deletado IS NULL");
    }
    QVariantList argsExternos = o.whereArgs;
    // The parentheses keep an OR in the caller's condition from mixing with the conditions joined
    // by AND. It is put first because its arguments are bound first, ahead of the key added below.
    if (!o.where.trimmed().isEmpty()) externas.prepend(QStringLiteral("(") + o.where + QStringLiteral(")"));
    if (o.id) {
        externas << QStringLiteral("entrada.id_entrada = ?");
        argsExternos << *o.id;
    }
    // The limit applies to entries before the items are joined. On the joined rows, a limit of 10
    // could be used up by a single entry with ten items.
    QString interna = QStringLiteral("SELECT * FROM entrada");
    if (!internas.isEmpty()) interna += QStringLiteral(" WHERE ") + internas.join(QStringLiteral(" AND "));
    interna += QStringLiteral(" ORDER BY entrada.data_hora DESC");
    if (o.limit) interna += QStringLiteral(" LIMIT ") + QString::number(*o.limit);
    if (o.offset) {
        // SQLite accepts OFFSET only after a LIMIT, and -1 means no limit.
        if (!o.limit) interna += QStringLiteral(" LIMIT -1");
        interna += QStringLiteral(" OFFSET ") + QString::number(*o.offset);
    }
    QString sql = QStringLiteral("SELECT ") + aliases(QStringLiteral("entrada"), colunasEntrada) + QStringLiteral(", ") +
                  aliases(QStringLiteral("entrada_item"), colunasItem) + QStringLiteral(" FROM (") + interna +
                  QStringLiteral(") AS entrada LEFT JOIN entrada_item ON entrada_item.id_entrada = entrada.id_entrada");
    if (!externas.isEmpty()) sql += QStringLiteral(" WHERE ") + externas.join(QStringLiteral(" AND "));
    // The order is stated again because a join does not have to keep the order of its subquery.
    // Within an entry the items follow their creation time.
    sql += QStringLiteral(" ORDER BY entrada.data_hora DESC, entrada_item.data_hora_criado ASC");

    // Inside a transaction the query runs on it and sees its unsaved changes. Otherwise shared
    // keeps the database handle alive for as long as exec refers to it.
    auto shared = o.txn ? nullptr : db();
    SqlExecutor &exec = o.txn ? *o.txn : *shared;
    // The unchecked cast relies on the constructor, which passes the item repository as the one
    // child. Another child placed before it would break this line.
    const auto itemRepo = std::static_pointer_cast<EntradaItemRepositoryLocal>(childRepositories().front());
    std::vector<EntradaDto> entradas;
    // Maps an entry key to its index in entradas. Entries with the same data_hora can have their
    // rows interleaved, so comparing with the previous row would not be enough.
    std::map<QString, size_t> posicao;
    // An entry with items A and B and another without items give three rows: two for the first
    // entry and one with empty item columns for the second. The result is two entries, with two
    // items and none.
    for (const auto &row : exec.query(sql, args + argsExternos)) {
        const QString id = row.value(QStringLiteral("entrada_id_entrada")).toString();
        auto it = posicao.find(id);
        if (it == posicao.end()) {
            it = posicao.emplace(id, entradas.size()).first;
            entradas.push_back(fromMap(row));
        }
        const QVariant idItem = row.value(QStringLiteral("entrada_item_id_entrada_item"));
        // Skips the empty item half of an entry without items, on which the item's fromMap would
        // throw.
        if (idItem.isValid() && !idItem.isNull()) entradas[it->second].itens.push_back(itemRepo->fromMap(row));
    }

    // Suppliers, invoices and products, deleted ones included, in three reads.
    std::set<QString> idsNotas, idsFornecedores, idsProdutos;
    // The sets hold each key once, so a product used by fifty items is asked for once.
    for (const auto &e : entradas) {
        if (e.notaFiscalCompra && e.notaFiscalCompra->fields.id) idsNotas.insert(*e.notaFiscalCompra->fields.id);
        if (e.fornecedor && e.fornecedor->fields.id) idsFornecedores.insert(*e.fornecedor->fields.id);
        for (const auto &i : e.itens)
            if (i.produto && i.produto->fields.id) idsProdutos.insert(*i.produto->fields.id);
    }
    auto lista = [](const std::set<QString> &ids) {
        QVariantList l;
        for (const auto &id : ids) l << id;
        return l;
    };
    std::map<QString, NotaFiscalCompraDto> notas;
    std::map<QString, FornecedorDto> fornecedores;
    std::map<QString, ProdutoDto> produtos;
    // The three reads use the caller's transaction, so they see the same state as the entries.
    // Deleted records are requested because an old entry must still show the supplier, invoice and
    // product it was made with.
    if (!idsNotas.empty())
        for (auto &n : notas_->getFull(QueryOptions<NotaFiscalCompraDto>()
                                           .withWhere(QStringLiteral("id_nota_fiscal_compra IN (") + marcas(qsizetype(idsNotas.size())) +
                                                          QStringLiteral(")"),
                                                      lista(idsNotas))
                                           .withDeleted()
                                           .withTxn(o.txn)))
            notas.emplace(*n.fields.id, std::move(n));
    if (!idsFornecedores.empty())
        for (auto &f : fornecedores_->getFull(QueryOptions<FornecedorDto>()
                                                  .withWhere(QStringLiteral("fornecedor.id_fornecedor IN (") +
                                                                 marcas(qsizetype(idsFornecedores.size())) + QStringLiteral(")"),
                                                             lista(idsFornecedores))
                                                  .withDeleted()
                                                  .withTxn(o.txn)))
            fornecedores.emplace(*f.fields.id, std::move(f));
    if (!idsProdutos.empty())
        for (auto &p : produtos_->getFull(QueryOptions<ProdutoDto>()
                                              .withWhere(QStringLiteral("produto.id_produto IN (") +
                                                             marcas(qsizetype(idsProdutos.size())) + QStringLiteral(")"),
                                                         lista(idsProdutos))
                                              .withDeleted()
                                              .withTxn(o.txn)))
            produtos.emplace(*p.fields.id, std::move(p));

    // Each key-only record gives way to the loaded one, copied since several entries or items may
    // share it. One that was not found is reset, so callers see it as absent and not as a record
    // with empty fields.
    for (auto &e : entradas) {
        if (e.notaFiscalCompra) {
            auto it = notas.find(e.notaFiscalCompra->fields.id.value_or(QString()));
            if (it == notas.end()) e.notaFiscalCompra.reset();
            else e.notaFiscalCompra = it->second;
        }
        if (e.fornecedor) {
            auto it = fornecedores.find(e.fornecedor->fields.id.value_or(QString()));
            if (it == fornecedores.end()) e.fornecedor.reset();
            else e.fornecedor = it->second;
        }
        for (auto &i : e.itens) {
            if (!i.produto) continue;
            auto it = produtos.find(i.produto->fields.id.value_or(QString()));
            if (it == produtos.end()) i.produto.reset();
            else i.produto = it->second;
        }
    }
    return entradas;
}

std::vector<EntradaSimpleDto> EntradaRepositoryLocal::getEntradasSimple(const std::optional<QDateTime> &inicial,
                                                                        const std::optional<QDateTime> &final_,
                                                                        const std::optional<QString> &idFornecedor,
                                                                        EnumTipoEntrada tipoEntrada) const {
    // Equal limits are accepted, and both ends belong to the period.
    if (inicial && final_ && *inicial > *final_)
        throw AppException(QStringLiteral("Data inicial deve ser menor ou igual a data final."));
    QStringList where;
    QVariantList args;
    if (inicial) {
        where << QStringLiteral("entrada.data_hora >= ?");
        // The column is text, so the period is compared as text. That works as long as stored
        // times and arguments share the form written by dateTimeToIso.
        args << dateTimeToIso(*inicial);
    }
    if (final_) {
        where << QStringLiteral("entrada.data_hora <= ?");
        args << dateTimeToIso(*final_);
    }
    // A blank supplier key means no filter, the same as none.
    if (idFornecedor && !ext::isNullOrWhiteSpace(*idFornecedor)) {
        where << QStringLiteral("fornecedor.id_fornecedor = ?");
        args << *idFornecedor;
    }
    where << QStringLiteral("entrada.tipo_entrada = ?");
    // Each argument is added together with its condition, because the markers are bound by
    // position; a condition inserted in between needs its argument at the same place.
    args << enumValor(tipoEntrada);
    where << QStringLiteral("entrada.data_hora_deletado IS NULL") << QStringLiteral("entrada_item.data_hora_deletado IS NULL");
    const QString sql = QStringLiteral(
                            "SELECT entrada.id_entrada, entrada.data_hora, fornecedor.nome_fantasia, "
                            "ROUND(SUM(entrada_item.preco_custo_total), 2) AS valor_total FROM entrada "
                            "INNER JOIN fornecedor USING (id_fornecedor) LEFT JOIN entrada_item USING (id_entrada) WHERE ") +
                        where.join(QStringLiteral(" AND ")) +
                        QStringLiteral(" GROUP BY entrada.id_entrada, entrada.data_hora, fornecedor.nome_fantasia "
                                       "ORDER BY entrada.data_hora DESC");
    std::vector<EntradaSimpleDto> out;
    for (const auto &row : db()->query(sql, args)) {
        EntradaSimpleDto s;
        s.idEntrada = row.value(QStringLiteral("id_entrada")).toString();
        // An unreadable time gives an invalid QDateTime and the row stays in the list, whereas
        // fromMap throws for it.
        s.dataHora = dateTimeFromIso(row.value(QStringLiteral("data_hora")).toString()).value_or(QDateTime());
        s.nomeFantasia = row.value(QStringLiteral("nome_fantasia")).toString();
        s.valorTotal = row.value(QStringLiteral("valor_total")).toDouble();
        out.push_back(std::move(s));
    }
    return out;
}

std::optional<EntradaDto> EntradaRepositoryLocal::getByIdNotaFiscal(const QString &idNotaFiscalCompra, SqlExecutor *txn) const {
    // Deleted entries are not requested. Should several entries name the invoice, the first is the
    // latest one, as getFull sorts by data_hora descending.
    auto lista = getFull(QueryOptions<EntradaDto>()
                             .withWhere(QStringLiteral("entrada.id_nota_fiscal_compra = ?"), {idNotaFiscalCompra})
                             .withTxn(txn));
    if (lista.empty()) return std::nullopt;
    return std::move(lista.front());
}

void EntradaRepositoryLocal::exigirVersaoAtual(const std::optional<QString> &id, SqlExecutor *on) const {
    // Without a key there is no stored version to compare with, so the check passes.
    if (!id) return;
    auto shared = on ? nullptr : db();
    SqlExecutor &exec = on ? *on : *shared;
    // Only a stored row marked deleted raises the exception; a key that is not in the table
    // passes. Given the caller's transaction, the check sees the same state as the writes made in
    // it.
    if (!exec.query(QStringLiteral("SELECT 1 FROM entrada WHERE id_entrada = ? AND data_hora_deletado IS NOT NULL"), {*id}).isEmpty())
        throw EntradaAlteradaException();
}
