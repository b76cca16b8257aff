#include "app/modules/administrativo/operadores/submodules/login/login_repository_local.h"

#include "app/shared/database/schema_registry.h"
#include "app/shared/utils/encrypt.h"

static const RegisterTable loginTable(CreationOrder::login, QStringLiteral("login"), &LoginRepositoryLocal::create);

void LoginRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE IF NOT EXISTS login (
  id_login TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_ultima_alteracao TEXT,
  data_hora_deletado TEXT,
  id_operador TEXT NOT NULL REFERENCES operador(id_operador) ON UPDATE CASCADE,
  senha TEXT NOT NULL
))"));
}

QVariantMap LoginRepositoryLocal::toMap(const LoginDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("id_operador"), r.operador.fields.id.value_or(QString()));
    m.insert(QStringLiteral("senha"), r.operador.senha.isEmpty() ? QString() : Encrypt::encrypt(r.operador.senha));
    return m;
}

LoginDto LoginRepositoryLocal::fromMap(const QVariantMap &row) const {
    OperadorDto o(std::nullopt, {}, {}, {}, EnumFuncaoOperador::admin);
    o.fields = BaseDtoFields{};
    o.fields.id = text(row, QStringLiteral("id_operador"));
    if (row.contains(QStringLiteral("nome"))) {
        o.fields.dataHoraCriado = readDate(row, QStringLiteral("data_hora_criado_operador"));
        o.fields.dataHoraUltimaAlteracao = readDate(row, QStringLiteral("data_hora_ultima_alteracao_operador"));
        o.fields.dataHoraDeletado = readDate(row, QStringLiteral("data_hora_deletado_operador"));
        o.nome = text(row, QStringLiteral("nome")).value_or(QString());
        o.login = text(row, QStringLiteral("login")).value_or(QString());
        o.senha = Encrypt::decrypt(text(row, QStringLiteral("senha")).value_or(QString()));
        o.funcao = enumGetByValue<EnumFuncaoOperador>(row.value(QStringLiteral("funcao")).toInt())
                       .value_or(EnumFuncaoOperador::admin);
    }
    return LoginDto(baseFromMap(row), o);
}

void LoginRepositoryLocal::validate(const LoginDto &r, bool) const {
    if (!r.fields.id || r.fields.id->isEmpty()) throw AppException(QStringLiteral("É obrigatório ter um usuário."));
}

std::optional<LoginDto> LoginRepositoryLocal::getByIdOperador(const QString &idOperador) const {
    auto list = getFull(QueryOptions<LoginDto>().withWhere(QStringLiteral("id_operador = ?"), {idOperador}).withLimit(1));
    if (list.empty()) return std::nullopt;
    return list.front();
}

std::vector<LoginDto> LoginRepositoryLocal::buscarOperadores() const {
    const auto rows = db()->query(QStringLiteral(
        "SELECT l.id_login, l.data_hora_criado, l.data_hora_ultima_alteracao, l.data_hora_deletado, "
        "o.id_operador, o.data_hora_criado AS data_hora_criado_operador, "
        "o.data_hora_ultima_alteracao AS data_hora_ultima_alteracao_operador, "
        "o.data_hora_deletado AS data_hora_deletado_operador, o.nome, o.login, o.senha, o.funcao "
        "FROM login l JOIN operador o ON o.id_operador = l.id_operador AND o.senha = l.senha "
        "WHERE l.data_hora_deletado IS NULL AND o.data_hora_deletado IS NULL"));
    std::vector<LoginDto> out;
    for (const auto &row : rows) out.push_back(fromMap(row));
    return out;
}
