#include "app/modules/administrativo/operadores/submodules/log_autenticacao/log_autenticacao_repository_local.h"

#include "app/shared/database/schema_registry.h"
#include "app/shared/database/tables/sincronizacao_tables.h"
#include "app/shared/exceptions/shared_exceptions.h"
#include "app/shared/utils/logger.h"

#include <mutex>

static const RegisterTable logAutenticacaoTable(CreationOrder::log_autenticacao, QStringLiteral("log_autenticacao"),
                                                &LogAutenticacaoRepositoryLocal::create);
static const RegisterTriggers logAutenticacaoFila(TriggerOrder::sincronizacaoLogAutenticacao,
                                                  QStringLiteral("sincronizacao_log_autenticacao"), [](Batch &b) {
                                                      SincronizacaoTables::createTrigger(b, QStringLiteral("log_autenticacao"));
                                                  });

namespace {
std::mutex providerMutex;
std::function<std::optional<QString>()> &provider() {
    static std::function<std::optional<QString>()> p;
    return p;
}
}  // namespace

EnumTipoAutenticacao tipoAutenticacaoGetByValue(int codigo) {
    if (auto t = enumGetByValue<EnumTipoAutenticacao>(codigo)) return *t;
    ErroEnumException e(QStringLiteral("EnumTipoAutenticacao"), QString::number(codigo));
    Logger::saveLogFile(e.message() + QStringLiteral("\n") + e.detail(), std::nullopt, true);
    throw e;
}

void LogAutenticacaoRepositoryLocal::setIdDispositivoProvider(std::function<std::optional<QString>()> p) {
    std::lock_guard lock(providerMutex);
    provider() = std::move(p);
}

std::optional<QString> LogAutenticacaoRepositoryLocal::idDispositivoAtual() {
    std::lock_guard lock(providerMutex);
    return provider() ? provider()() : std::nullopt;
}

void LogAutenticacaoRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE log_autenticacao (
  id_log_autenticacao TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_ultima_alteracao TEXT,
  data_hora_deletado TEXT,
  id_operador_logado TEXT NOT NULL REFERENCES operador(id_operador) ON UPDATE CASCADE,
  id_operador_autorizador TEXT REFERENCES operador(id_operador) ON UPDATE CASCADE,
  autorizada INTEGER NOT NULL DEFAULT 0,
  tipo_autenticacao INTEGER NOT NULL,
  id_dispositivo TEXT,
  detalhes TEXT
))"));
}

QVariantMap LogAutenticacaoRepositoryLocal::toMap(const LogAutenticacaoDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("id_operador_autorizador"), r.idOperadorAutorizador ? QVariant(*r.idOperadorAutorizador) : QVariant());
    m.insert(QStringLiteral("id_operador_logado"), r.idOperadorLogado);
    m.insert(QStringLiteral("detalhes"), r.detalhes ? QVariant(*r.detalhes) : QVariant());
    m.insert(QStringLiteral("tipo_autenticacao"), enumValor(r.tipoAutenticacao));
    m.insert(QStringLiteral("autorizada"), r.autorizada ? 1 : 0);
    const auto dispositivo = r.idDispositivoLog ? r.idDispositivoLog : idDispositivoAtual();
    m.insert(QStringLiteral("id_dispositivo"), dispositivo ? QVariant(*dispositivo) : QVariant());
    return m;
}

LogAutenticacaoDto LogAutenticacaoRepositoryLocal::fromMap(const QVariantMap &row) const {
    LogAutenticacaoDto d;
    d.fields = baseFromMap(row);
    d.idOperadorLogado = text(row, QStringLiteral("id_operador_logado")).value_or(QString());
    d.idOperadorAutorizador = text(row, QStringLiteral("id_operador_autorizador"));
    d.detalhes = text(row, QStringLiteral("detalhes"));
    d.tipoAutenticacao = tipoAutenticacaoGetByValue(row.value(QStringLiteral("tipo_autenticacao")).toInt());
    d.autorizada = row.value(QStringLiteral("autorizada")).toInt() == 1;
    d.idDispositivoLog = text(row, QStringLiteral("id_dispositivo"));
    if (!d.idDispositivoLog) d.idDispositivoLog = idDispositivoAtual();
    return d;
}

namespace {

const QStringList kColunasOperador{"id_operador", "data_hora_criado", "data_hora_ultima_alteracao", "data_hora_deletado",
                                   "nome", "login", "funcao", "comissao_percentual"};

// The operator of the joined columns with this suffix; none when its key is blank.
std::optional<OperadorDto> operadorDe(const QVariantMap &row, const QString &sufixo) {
    const QString id = row.value(QStringLiteral("id_operador") + sufixo).toString();
    if (id.trimmed().isEmpty()) return std::nullopt;
    auto data = [&](const char *c) -> std::optional<QDateTime> {
        const QString t = row.value(QString::fromLatin1(c) + sufixo).toString();
        if (t.trimmed().isEmpty()) return std::nullopt;
        return QDateTime::fromString(t, Qt::ISODateWithMs);
    };
    BaseDtoFields base;
    base.id = id;
    base.dataHoraCriado = data("data_hora_criado");
    base.dataHoraUltimaAlteracao = data("data_hora_ultima_alteracao");
    base.dataHoraDeletado = data("data_hora_deletado");
    const auto funcao = enumGetByValue<EnumFuncaoOperador>(row.value(QStringLiteral("funcao") + sufixo).toInt());
    if (!funcao) throw ErroEnumException(QStringLiteral("EnumFuncaoOperador"), row.value(QStringLiteral("funcao") + sufixo).toString());
    return OperadorDto(base, row.value(QStringLiteral("nome") + sufixo).toString(),
                       row.value(QStringLiteral("login") + sufixo).toString(), {}, *funcao,
                       row.value(QStringLiteral("comissao_percentual") + sufixo).toDouble());
}

}  // namespace

std::vector<RegistroAutenticacaoDto> LogAutenticacaoRepositoryLocal::getRegistos(const FiltroLogAutenticacao &f) const {
    auto database = db();
    QStringList colunas{QStringLiteral("logs.*"), QStringLiteral("dispositivo.nome AS nome_dispositivo")};
    for (const QString &c : kColunasOperador) {
        colunas << QStringLiteral("logado.%1 AS %1_operador_logado").arg(c);
        colunas << QStringLiteral("autorizador.%1 AS %1_operador_autorizador").arg(c);
    }
    QString sql = QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) +
                  QStringLiteral(" FROM log_autenticacao logs INNER JOIN operador logado ON logado.id_operador = "
                                 "logs.id_operador_logado LEFT JOIN operador autorizador ON autorizador.id_operador = "
                                 "logs.id_operador_autorizador");
    sql += QStringLiteral(" LEFT JOIN dispositivo_cliente dispositivo USING(id_dispositivo)");
    sql += QStringLiteral(" WHERE logs.data_hora_deletado IS NULL");
    QVariantList args;
    const auto iso = [](const QDateTime &d) { return dateTimeToIso(d); };
    if (f.inicio && f.fim) {
        sql += QStringLiteral(" AND logs.data_hora_criado BETWEEN ? AND ?");
        args << iso(*f.inicio) << iso(*f.fim);
    } else if (f.inicio) {
        sql += QStringLiteral(" AND logs.data_hora_criado >= ?");
        args << iso(*f.inicio);
    } else if (f.fim) {
        sql += QStringLiteral(" AND logs.data_hora_criado <= ?");
        args << iso(*f.fim);
    }
    if (f.idOperador) {
        sql += QStringLiteral(" AND logs.id_operador_logado = ?");
        args << *f.idOperador;
    }
    if (f.idAutorizador) {
        sql += QStringLiteral(" AND logs.id_operador_autorizador = ?");
        args << *f.idAutorizador;
    }
    if (f.idDispositivo) {
        sql += QStringLiteral(" AND logs.id_dispositivo = ?");
        args << *f.idDispositivo;
    }
    if (!f.mostrarTentativasNegadas) sql += QStringLiteral(" AND logs.autorizada = 1");

    std::vector<RegistroAutenticacaoDto> out;
    for (const QVariantMap &row : database->query(sql, args)) {
        try {
            const LogAutenticacaoDto log = fromMap(row);
            RegistroAutenticacaoDto r;
            r.base = log.fields;
            r.operadorLogado = *operadorDe(row, QStringLiteral("_operador_logado"));
            // An authoriser not (yet) in the local table reads as none.
            r.operadorAutorizador = operadorDe(row, QStringLiteral("_operador_autorizador"));
            r.nomeDispositivo = row.value(QStringLiteral("nome_dispositivo")).toString();
            r.autorizada = log.autorizada;
            r.detalhes = log.detalhes;
            r.tipoAutenticacao = log.tipoAutenticacao;
            out.push_back(std::move(r));
        } catch (const std::exception &e) {
            Logger::saveLogFile(QStringLiteral("Registro de autorização ilegível (%1): %2")
                                    .arg(row.value(QStringLiteral("id_log_autenticacao")).toString(), exceptionText(e)),
                                std::nullopt, true);
        }
    }
    return out;
}
