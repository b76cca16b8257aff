/*
 * Stores customers and their addresses in SQLite and reads them back in one joined query. Static
 * objects register the tables and the duplicate triggers, while the toMap methods turn records
 * into column values for writing. getFull gives each table's columns a prefix, and the two fromMap
 * methods pick their part of a joined row by that prefix. Deleted rows stay in the tables with
 * data_hora_deletado set, so the reads and the duplicate tests both have to leave them out.
 */
#include "app/modules/cliente/repositories/cliente_repository_local.h"

#include "app/modules/cidade/repositories/linha_unida.h"
#include "app/shared/database/schema_registry.h"
#include "app/shared/extensions/string_extensions.h"

#include <QHash>

// Constructing these static objects is what registers the tables and triggers; nothing else in
// this file calls the create functions.
static const RegisterTable clienteTable(CreationOrder::cliente, QStringLiteral("cliente"), &ClienteRepositoryLocal::create);
static const RegisterTable clienteEnderecoTable(CreationOrder::cliente_endereco, QStringLiteral("cliente_endereco"),
                                                &ClienteEnderecoRepository::create);
static const RegisterTriggers clienteTriggers(TriggerOrder::cliente, QStringLiteral("cliente"),
                                              &ClienteRepositoryLocal::createTrigger);

namespace {

using linha_unida::aliases;
using linha_unida::texto;

// The columns getFull selects, each renamed with its table's name, so id_cliente is read as
// cliente_id_cliente here and as cliente_endereco_id_cliente in the list below. A new column must
// be added here as well as to the table, toMap and fromMap, or it will not be read.
const QStringList colunasCliente{"id_cliente", "data_hora_criado", "data_hora_deletado", "data_hora_ultima_alteracao",
                                 "nome", "email", "cnpj", "cpf", "rg", "fone", "inscricao_estadual"};
const QStringList colunasEndereco{"id_cliente_endereco", "data_hora_criado", "data_hora_deletado",
                                  "data_hora_ultima_alteracao", "logradouro", "numero", "cep", "complemento",
                                  "ponto_referencia", "bairro", "id_cidade", "id_cliente", "principal", "nome"};



// Null stays null, but a text of blanks becomes an empty string, not null.
std::optional<QString> aparado(const std::optional<QString> &v) {
    if (!v) return std::nullopt;
    return v->trimmed();
}

// An absent value becomes an invalid QVariant, which is bound as SQL NULL.
QVariant valor(const std::optional<QString> &v) { return v ? QVariant(*v) : QVariant(); }


// The duplicate tests of a customer row; `outros` leaves the row itself out.
QString casosDuplicado(const QString &outros) {
    // Only live customers count as duplicates, so the data of a deleted one can be used again.
    const QString vivo = QStringLiteral("cliente.data_hora_deletado IS NULL") + outros;
    const QString nuvemDesligada = QStringLiteral("NOT EXISTS (SELECT 1 FROM base_centralizada WHERE ativada = 1)");
    // CPF and CNPJ clash only together with the same trimmed name, so two customers with different
    // names may share a CPF. The state registration clashes on its own, whatever the name, and a
    // blank one is ignored. The first matching case gives the message; when none matches, the CASE
    // yields NULL and the write goes on.
    return QStringLiteral(
               "WHEN new.cpf IS NOT NULL AND %2 AND EXISTS (SELECT 1 FROM cliente WHERE %1 AND cliente.cpf = new.cpf "
               "AND TRIM(cliente.nome) = TRIM(new.nome)) "
               "THEN RAISE(ABORT, 'Já existe um cliente cadastrado com este nome e CPF.') "
               "WHEN new.cnpj IS NOT NULL AND %2 AND EXISTS (SELECT 1 FROM cliente WHERE %1 AND cliente.cnpj = new.cnpj "
               "AND TRIM(cliente.nome) = TRIM(new.nome)) "
               "THEN RAISE(ABORT, 'Já existe um cliente cadastrado com este nome e CNPJ.') "
               "WHEN new.inscricao_estadual IS NOT NULL AND TRIM(new.inscricao_estadual) <> '' AND %2 AND EXISTS "
               "(SELECT 1 FROM cliente WHERE %1 AND TRIM(cliente.inscricao_estadual) = TRIM(new.inscricao_estadual)) "
               "THEN RAISE(ABORT, 'Já existe um cliente cadastrado com essa Inscrição Estadual.') ")
        .arg(vivo, nuvemDesligada);
}

}  // namespace

// ---- addresses

void ClienteEnderecoRepository::create(Batch &batch) {
    // A changed city or customer key is meant to carry over through ON UPDATE CASCADE. There is no
    // such action for deletes, as addresses are marked by data_hora_deletado.
    batch.add(QStringLiteral(R"(CREATE TABLE cliente_endereco (
  id_cliente_endereco TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  logradouro TEXT,
  numero TEXT,
  cep TEXT,
  complemento TEXT,
  ponto_referencia TEXT,
  bairro TEXT,
  id_cidade TEXT REFERENCES cidade(id_cidade) ON UPDATE CASCADE,
  id_cliente TEXT REFERENCES cliente(id_cliente) ON UPDATE CASCADE NOT NULL,
  principal INTEGER NOT NULL DEFAULT 0,
  nome TEXT NOT NULL
))"));
}

// Free texts are trimmed before writing, while id_cliente is written as it is.
QVariantMap ClienteEnderecoRepository::toMap(const ClienteEnderecoDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("id_cliente"), valor(r.idCliente));
    m.insert(QStringLiteral("logradouro"), valor(aparado(r.logradouro)));
    m.insert(QStringLiteral("numero"), valor(aparado(r.numero)));
    m.insert(QStringLiteral("cep"), valor(aparado(r.cep)));
    m.insert(QStringLiteral("complemento"), valor(aparado(r.complemento)));
    m.insert(QStringLiteral("bairro"), valor(aparado(r.bairro)));
    // Only the city's key is stored; an address without a city, or with one that has no id, gets
    // NULL.
    m.insert(QStringLiteral("id_cidade"), r.cidade && r.cidade->fields.id ? QVariant(*r.cidade->fields.id) : QVariant());
    m.insert(QStringLiteral("ponto_referencia"), valor(aparado(r.pontoReferencia)));
    m.insert(QStringLiteral("principal"), r.principal ? 1 : 0);
    m.insert(QStringLiteral("nome"), r.nome.trimmed());
    return m;
}

ClienteEnderecoDto ClienteEnderecoRepository::fromMap(const QVariantMap &row) const {
    const QString p = QStringLiteral("cliente_endereco_");
    EnderecoDto e;
    e.logradouro = texto(row, p + QStringLiteral("logradouro"));
    e.numero = texto(row, p + QStringLiteral("numero"));
    e.cep = texto(row, p + QStringLiteral("cep"));
    e.complemento = texto(row, p + QStringLiteral("complemento"));
    e.bairro = texto(row, p + QStringLiteral("bairro"));
    e.pontoReferencia = texto(row, p + QStringLiteral("ponto_referencia"));
    e.cidade = linha_unida::cidade(row);
    const QVariant principal = row.value(p + QStringLiteral("principal"));
    // Only a stored 1 makes an address the main one; NULL or another number reads as false. A
    // missing name becomes an empty text.
    return ClienteEnderecoDto(linha_unida::base(row, p, QStringLiteral("id_cliente_endereco")), e,
                              principal.isValid() && !principal.isNull() && principal.toLongLong() == 1,
                              texto(row, p + QStringLiteral("id_cliente")),
                              texto(row, p + QStringLiteral("nome")).value_or(QString()));
}

// The pointers lead into the parent's own vector, so changes made through them reach the parent.
// They are valid only while no address is added to or removed from it.
std::vector<ClienteEnderecoDto *> ClienteEnderecoRepository::getItens(ClienteDto &parent) const {
    std::vector<ClienteEnderecoDto *> out;
    for (auto &e : parent.clienteEnderecos) out.push_back(&e);
    return out;
}

// ---- customers

ClienteRepositoryLocal::ClienteRepositoryLocal()
    : ParentTableRepositoryLocal<ClienteDto>({std::make_shared<ClienteEnderecoRepository>()}) {}

void ClienteRepositoryLocal::create(Batch &batch) {
    // No UNIQUE constraint guards cpf or cnpj, since equal numbers are allowed under some
    // conditions; the triggers below decide that.
    batch.add(QStringLiteral(R"(CREATE TABLE cliente (
  id_cliente TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  nome TEXT NOT NULL,
  email TEXT,
  cnpj TEXT,
  cpf TEXT,
  rg TEXT,
  fone TEXT,
  inscricao_estadual TEXT
))"));
}

// Both triggers skip rows whose new data_hora_deletado is set, so a customer can be marked deleted
// even if it has a duplicate. Clearing that mark is an update like others and is tested again.
void ClienteRepositoryLocal::createTrigger(Batch &batch) {
    // Both triggers accept duplicates while cloud sync is on: the cloud base
    // decides then, and an edit it accepted must not be refused here after.
    batch.add(QStringLiteral("CREATE TRIGGER cliente_insert_validate BEFORE INSERT ON cliente "
                             "WHEN new.data_hora_deletado IS NULL BEGIN SELECT CASE ") +
              casosDuplicado(QString()) + QStringLiteral("END; END;"));
    // This trigger runs after the update, when the table already holds the new values and the row
    // would match itself, hence the test on a different id. The insert trigger runs before its row
    // exists and needs no such exception.
    batch.add(QStringLiteral("CREATE TRIGGER cliente_update_validate AFTER UPDATE ON cliente "
                             "WHEN new.data_hora_deletado IS NULL BEGIN SELECT CASE ") +
              casosDuplicado(QStringLiteral(" AND cliente.id_cliente <> new.id_cliente")) + QStringLiteral("END; END;"));
}

// Unlike address texts, customer texts are written untrimmed, which is why the triggers compare
// names with TRIM. The addresses are not part of this map.
QVariantMap ClienteRepositoryLocal::toMap(const ClienteDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("nome"), valor(r.nome));
    m.insert(QStringLiteral("email"), valor(r.email));
    m.insert(QStringLiteral("cnpj"), valor(r.cnpj));
    m.insert(QStringLiteral("cpf"), valor(r.cpf));
    m.insert(QStringLiteral("inscricao_estadual"), valor(r.inscricaoEstadual));
    m.insert(QStringLiteral("rg"), valor(r.rg));
    m.insert(QStringLiteral("fone"), valor(r.fone));
    return m;
}

ClienteDto ClienteRepositoryLocal::fromMap(const QVariantMap &row) const {
    const QString p = QStringLiteral("cliente_");
    ClienteDto c;
    c.fields = linha_unida::base(row, p, QStringLiteral("id_cliente"));
    c.nome = texto(row, p + QStringLiteral("nome"));
    c.email = texto(row, p + QStringLiteral("email"));
    c.cnpj = texto(row, p + QStringLiteral("cnpj"));
    c.cpf = texto(row, p + QStringLiteral("cpf"));
    c.inscricaoEstadual = texto(row, p + QStringLiteral("inscricao_estadual"));
    c.rg = texto(row, p + QStringLiteral("rg"));
    c.fone = texto(row, p + QStringLiteral("fone"));
    return c;
}

// The second argument is ignored, so the same rules hold for an initial load.
void ClienteRepositoryLocal::validate(const ClienteDto &r, bool) const {
    if (ext::isNullOrWhiteSpace(r.nome.value_or(QString())))
        throw AppException(QStringLiteral("Informe o nome do cliente."));
    // An empty or blank RG counts as none, so the empty string the form leaves after clearing RG
    // passes.
    if (ext::notIsNullOrWhiteSpace(r.cnpj.value_or(QString())) && ext::notIsNullOrWhiteSpace(r.rg.value_or(QString())))
        throw AppException(QStringLiteral("Pessoa jurídica não pode possuir RG."));
}

// Builds an inner query that picks the customers, joins addresses and cities to it, then folds the
// rows back into one ClienteDto per customer.
std::vector<ClienteDto> ClienteRepositoryLocal::getFull(const QueryOptions<ClienteDto> &o) const {
    QStringList clientes, enderecos, cidades;
    QVariantList args = o.whereArgs;
    // The brackets keep an OR in the caller's condition from escaping the conditions added after
    // it: "a OR b AND live" would let deleted rows matching a through. The caller's condition
    // comes first, so its arguments must also stand before the id's.
    if (!o.where.trimmed().isEmpty()) clientes << QStringLiteral("(") + o.where + QStringLiteral(")");
    if (!o.deleted) {
        clientes << QStringLiteral("cliente.data_hora_deletado IS NULL");
        // These two conditions go into the joins and not into a WHERE, so a customer whose
        // addresses are all deleted is still returned, with an empty list.
        enderecos << QStringLiteral("cliente_endereco.data_hora_deletado IS NULL");
        cidades << QStringLiteral("cidade.data_hora_deletado IS NULL");
    }
    if (o.id) {
        clientes << QStringLiteral("cliente.id_cliente = ?");
        args << *o.id;
    }
    // The limit belongs to this inner query, so it counts customers: with a limit of 2 and three
    // addresses each, the join gives 6 rows but still 2 customers. As only cliente is read here,
    // callers may write plain column names such as fone.
    QString interna = QStringLiteral("SELECT * FROM cliente");
    if (!clientes.isEmpty()) interna += QStringLiteral(" WHERE ") + clientes.join(QStringLiteral(" AND "));
    if (o.limit) interna += QStringLiteral(" LIMIT ") + QString::number(*o.limit);
    if (o.offset) {
        // SQLite accepts OFFSET only after a LIMIT, and -1 means no limit.
        if (!o.limit) interna += QStringLiteral(" LIMIT -1");
        interna += QStringLiteral(" OFFSET ") + QString::number(*o.offset);
    }
    // The expression cliente_endereco_principal = 0 gives 0 for the main address and 1 for the
    // others, so the main one sorts first within a name.
    const QString sql =
        QStringLiteral("SELECT ") + aliases(QStringLiteral("cliente"), colunasCliente) + QStringLiteral(", ") +
        aliases(QStringLiteral("cliente_endereco"), colunasEndereco) + QStringLiteral(", ") +
        aliases(QStringLiteral("cidade"), linha_unida::colunasCidade()) + QStringLiteral(" FROM (") + interna +
        QStringLiteral(") AS cliente LEFT JOIN cliente_endereco ON cliente_endereco.id_cliente = cliente.id_cliente") +
        (enderecos.isEmpty() ? QString() : QStringLiteral(" AND ") + enderecos.join(QStringLiteral(" AND "))) +
        QStringLiteral(" LEFT JOIN cidade ON cidade.id_cidade = cliente_endereco.id_cidade") +
        (cidades.isEmpty() ? QString() : QStringLiteral(" AND ") + cidades.join(QStringLiteral(" AND "))) +
        QStringLiteral(" ORDER BY cliente_nome, cliente_endereco_principal = 0, cliente_endereco_nome");

    // Inside a transaction the query runs on it and so sees its unsaved changes. Otherwise shared
    // keeps the database handle alive until the rows are read.
    auto shared = o.txn ? nullptr : db();
    SqlExecutor &exec = o.txn ? *o.txn : *shared;
    // The cast relies on the constructor, which passes ClienteEnderecoRepository as the first and
    // only child.
    const auto &enderecoRepo = static_cast<const ClienteEnderecoRepository &>(*childRepositories().front());
    std::vector<ClienteDto> result;
    // Maps a customer's id to its index in result. Indexes stay right when the vector grows, where
    // pointers would not. Customers of the same name can have their rows mixed: for A, B, A, the
    // third row finds index 0 and adds its address to A.
    QHash<QString, size_t> posicao;
    for (const auto &row : exec.query(sql, args)) {
        const QString id = row.value(QStringLiteral("cliente_id_cliente")).toString();
        auto it = posicao.constFind(id);
        size_t i;
        if (it == posicao.constEnd()) {
            i = result.size();
            posicao.insert(id, i);
            result.push_back(fromMap(row));
        } else {
            i = *it;
        }
        const QVariant idEndereco = row.value(QStringLiteral("cliente_endereco_id_cliente_endereco"));
        // A customer without a matching address still gives one row from the left join, with a
        // null address id. The customer has been added by then, and only the address is skipped.
        if (!idEndereco.isValid() || idEndereco.isNull()) continue;
        auto &lista = result[i].clienteEnderecos;
        const QString idE = idEndereco.toString();
        if (std::any_of(lista.begin(), lista.end(), [&](const ClienteEnderecoDto &e) { return e.fields.id == idE; }))
            continue;
        lista.push_back(enderecoRepo.fromMap(row));
    }
    // The test runs in memory after the SQL limit, so a call with both can return fewer customers
    // than the limit even if more would pass.
    if (!o.test) return result;
    std::vector<ClienteDto> filtrados;
    for (auto &c : result)
        if (o.test(c)) filtrados.push_back(std::move(c));
    return filtrados;
}

std::vector<ClienteDto> ClienteRepositoryLocal::getByTelefone(const QString &telefone) const {
    // Brackets, dashes and blanks are removed from the stored number and everything but digits
    // from the search text, so "98765-4321" finds "(11) 98765-4321". A text without digits becomes
    // "%%", which matches each stored number that is not NULL, up to the limit.
    return getFull(QueryOptions<ClienteDto>()
                       .withWhere(QStringLiteral("REPLACE(REPLACE(REPLACE(REPLACE(fone, '(', ''), ')', ''), '-', ''), ' ', '') "
                                                 "LIKE ?"),
                                  {QStringLiteral("%") + ext::extractNumbers(telefone) + QStringLiteral("%")})
                       .withLimit(200));
}
