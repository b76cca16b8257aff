/*
 * Stores operators in SQLite and keeps the rules about them in two places. validate() checks a
 * single record's values, while the triggers check what depends on other rows: unique logins and
 * the presence of an administrator. The table and triggers are registered by static objects, with
 * no explicit call here. toMap() and fromMap() mirror each other, one encrypting the password and
 * the other decrypting it, so the rest of the program works with the readable form.
 */
#include "app/modules/administrativo/operadores/repositories/operador_repository_local.h"

#include "app/shared/database/schema_registry.h"
#include "app/shared/utils/encrypt.h"

static const RegisterTable operadorTable(CreationOrder::operador, QStringLiteral("operador"), &OperadorRepositoryLocal::create);
static const RegisterTriggers operadorTriggers(TriggerOrder::operador, QStringLiteral("operador"),
                                               &OperadorRepositoryLocal::createTrigger);

// A row counts as active while data_hora_deletado is null; the triggers look only at active rows
// when they search for others.
void OperadorRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE operador (
  id_operador TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_ultima_alteracao TEXT,
  data_hora_deletado TEXT,
  nome TEXT NOT NULL,
  login TEXT NOT NULL,
  senha TEXT NOT NULL,
  funcao INTEGER NOT NULL,
  comissao_percentual REAL NOT NULL DEFAULT 0
))"));
}

// RAISE(ABORT) undoes the statement and gives its text as the error. Role 0 is the administrator.
// The %1 in the shared pieces is left empty for inserts and filled with `outro` for updates, so
// that a row is not compared with itself.
void OperadorRepositoryLocal::createTrigger(Batch &batch) {
    const QString loginRepetido = QStringLiteral(
        "SELECT RAISE(ABORT, 'Já existe um usuário com esse login.') WHERE EXISTS (SELECT 1 FROM operador o WHERE "
        "o.data_hora_deletado IS NULL AND TRIM(o.login) = TRIM(new.login)%1);");
    const QString outroAdmin = QStringLiteral(
        "EXISTS (SELECT 1 FROM operador o WHERE o.data_hora_deletado IS NULL AND o.funcao = 0%1)");
    const QString outro = QStringLiteral(" AND o.id_operador <> new.id_operador");
    // With no active administrator, a row with funcao 1 is refused and one with funcao 0 is
    // accepted. Logins are compared trimmed, so " ana" clashes with "ana".
    batch.add(QStringLiteral("CREATE TRIGGER operador_insert_validate BEFORE INSERT ON operador WHEN new.data_hora_deletado IS "
                             "NULL BEGIN ") +
              loginRepetido.arg(QString()) +
              QStringLiteral(" SELECT RAISE(ABORT, 'O primeiro usuário deve ser administrador.') WHERE new.funcao <> 0 AND NOT ") +
              outroAdmin.arg(QString()) + QStringLiteral("; END;"));
    // Stops the last administrator from changing to another role. Without `outro`, saving a record
    // with its login unchanged would clash with itself.
    batch.add(QStringLiteral("CREATE TRIGGER operador_update_validate BEFORE UPDATE ON operador WHEN new.data_hora_deletado IS "
                             "NULL BEGIN ") +
              loginRepetido.arg(outro) +
              QStringLiteral(" SELECT RAISE(ABORT, 'Pelo menos um dos usuários cadastrados deve ser administrador.') WHERE "
                             "new.funcao <> 0 AND NOT ") +
              outroAdmin.arg(outro) + QStringLiteral("; END;"));
    // Deleting the last active operator is allowed; leaving only
    // non-administrators behind is not.
    batch.add(QStringLiteral("CREATE TRIGGER operador_delete_validate BEFORE UPDATE OF data_hora_deletado ON operador WHEN "
                             "new.data_hora_deletado IS NOT NULL BEGIN SELECT RAISE(ABORT, 'Pelo menos um dos usuários "
                             "cadastrados deve ser administrador.') WHERE NOT ") +
              outroAdmin.arg(outro) +
              QStringLiteral(" AND EXISTS (SELECT 1 FROM operador o WHERE o.data_hora_deletado IS NULL AND o.funcao <> 0") +
              outro + QStringLiteral("); END;"));
}

QVariantMap OperadorRepositoryLocal::toMap(const OperadorDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("nome"), r.nome);
    m.insert(QStringLiteral("login"), r.login);
    m.insert(QStringLiteral("senha"), Encrypt::encrypt(r.senha));
    m.insert(QStringLiteral("funcao"), enumValor(r.funcao));
    m.insert(QStringLiteral("comissao_percentual"), r.comissaoPercentual);
    return m;
}

namespace {
// A missing or null role has to stay apart from 0: toInt() would turn null into 0, the
// administrator's code.
std::optional<int> funcaoCodigo(const QVariantMap &row) {
    const QVariant v = row.value(QStringLiteral("funcao"));
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toInt();
}
}  // namespace

OperadorDto OperadorRepositoryLocal::fromMap(const QVariantMap &row) const {
    const auto funcao = enumGetByValue<EnumFuncaoOperador>(funcaoCodigo(row));
    // An unknown role stops the read instead of falling back to some default access level.
    if (!funcao)
        throw AppException(QStringLiteral("Função de usuário desconhecida: %1").arg(row.value(QStringLiteral("funcao")).toString()));
    return OperadorDto(baseFromMap(row), text(row, QStringLiteral("nome")).value_or(QString()),
                       text(row, QStringLiteral("login")).value_or(QString()),
                       Encrypt::decrypt(text(row, QStringLiteral("senha")).value_or(QString())), *funcao,
                       real(row, QStringLiteral("comissao_percentual")).value_or(0));
}

// Text made only of spaces counts as empty. The commission limits are inclusive, so 0 and 100 both
// pass.
void OperadorRepositoryLocal::validate(const OperadorDto &r, bool) const {
    if (r.nome.trimmed().isEmpty()) throw AppException(QStringLiteral("Informe o nome do usuário"));
    if (r.login.trimmed().isEmpty()) throw AppException(QStringLiteral("Informe o login do usuário"));
    if (r.senha.trimmed().isEmpty()) throw AppException(QStringLiteral("Informe a senha do usuário"));
    if (r.comissaoPercentual < 0) throw AppException(QStringLiteral("A comissão não pode ser menor que zero porcento"));
    if (r.comissaoPercentual > 100) throw AppException(QStringLiteral("A comissão não pode ser maior que cem porcento"));
}

std::vector<OperadorDto> OperadorRepositoryLocal::getFull(const QueryOptions<OperadorDto> &options) const {
    // Works on a copy because the caller's options are const; its filters and limit are kept and
    // only the order is replaced.
    QueryOptions<OperadorDto> o = options;
    o.orderBy = QStringLiteral("operador.nome");
    return selectRecords(o);
}

std::optional<OperadorDto> OperadorRepositoryLocal::getByLoginAndSenha(const QString &login, const QString &senha) const {
    auto list = getFull(QueryOptions<OperadorDto>()
                            .withWhere(QStringLiteral("login = ? AND senha = ?"), {login, Encrypt::encrypt(senha)})
                            .withLimit(1));
    if (list.empty()) return std::nullopt;
    return list.front();
}

std::optional<OperadorDto> OperadorRepositoryLocal::getByLogin(const QString &login) const {
    auto list = getFull(QueryOptions<OperadorDto>().withWhere(QStringLiteral("login = ?"), {login}).withLimit(1));
    if (list.empty()) return std::nullopt;
    return list.front();
}

void OperadorRepositoryLocal::redefinirSenha(OperadorDto record) {
    const bool nuvem = BaseDtoFields::cloudSyncActive();
    db()->transaction([&](Transaction &txn) {
        // Decided before the write, so that the same answer picks both the operation and the word
        // queued for the cloud: no id means "insert", an existing id means "update".
        const bool novo = !record.fields.id.has_value();
        if (novo) saveInTransaction(record, txn);
        else updateInTransaction(record, txn);
        if (nuvem)
            txn.execute(QStringLiteral("INSERT INTO sincronizacao (nome_entidade, id_entidade, operacao, data_hora) VALUES "
                                       "(?, ?, ?, ?)"),
                        {QStringLiteral("operador"), nullable(record.fields.id),
                         novo ? QStringLiteral("insert") : QStringLiteral("update"),
                         dateTimeToIso(QDateTime::currentDateTime())});
    });
}
