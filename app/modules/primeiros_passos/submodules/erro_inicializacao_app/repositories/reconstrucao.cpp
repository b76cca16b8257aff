#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/etapas_do_reparo.h"

#include "app/modules/app_config/repositories/app_config_repository_local.h"
#include "app/shared/data_loader/cidade_data_loader.h"
#include "app/shared/database/arquivo_banco.h"
#include "app/shared/database/schema_registry.h"
#include "app/shared/database/sqflite_abertura.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/utils/encrypt.h"

#include <QDebug>

namespace etapas_do_reparo {

namespace {

// The settings row of this computer as a new file gets it: its owner's own
// row (not the table), then the computer's serial, as the creation writes it.
void configuracaoDePrimeiroInicio(SqlExecutor &db, bool inserir) {
    if (inserir) {
        Batch criacao;
        AppConfigRepositoryLocal::create(criacao);
        for (const auto &st : criacao.statements())
            if (st.sql.trimmed().startsWith(QLatin1String("INSERT"), Qt::CaseInsensitive)) db.execute(st.sql, st.args);
    }
    const QString serial = arquivo_banco::serialHardware();
    db.execute(QStringLiteral("UPDATE app_config SET serial_hardware = ?"), {serial.isEmpty() ? QVariant() : QVariant(serial)});
}

// An operator the login can find: a login, and a password that reads as this
// installation wrote it (the login compares what is typed, encrypted, with it).
bool temQuemEntra(SqlExecutor &db) {
    for (const auto &r : db.query(QStringLiteral(
             "SELECT senha FROM operador WHERE data_hora_deletado IS NULL AND COALESCE(login, '') <> ''"))) {
        try {
            if (!Encrypt::decrypt(r.value(QStringLiteral("senha")).toString()).isEmpty()) return true;
        } catch (const std::exception &) {
        }
    }
    return false;
}

}  // namespace

// The city list ships with the program and is written only when a file is
// created: cities whose pages were lost would stay missing for good, and with
// them every address and note of the shop. Their keys come from the IBGE code,
// so the cities written again are the ones the shop's rows point to.
// Whether the list is whole now.
bool completarCidades(const QString &path) {
    try {
        SqlConnection db(path, false);
        if (db.query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'cidade'")).isEmpty()) return false;
        QSet<qlonglong> presentes;
        for (const auto &r : db.query(QStringLiteral("SELECT codigo_cidade FROM cidade")))
            presentes.insert(r.value(QStringLiteral("codigo_cidade")).toLongLong());
        const CidadeDataLoader loader;
        std::vector<CidadeDto> faltam;
        for (CidadeDto &c : loader.openCsvFile())
            if (!presentes.contains(c.codigoCidade.value_or(0))) faltam.push_back(std::move(c));
        if (faltam.empty()) return true;
        db.executeScript(QStringLiteral("BEGIN"));
        try {
            for (const auto &st : loader.getInsertOrUpdateScripts(faltam)) db.execute(st.sql, st.args);
            db.executeScript(QStringLiteral("COMMIT"));
        } catch (...) {
            db.executeScript(QStringLiteral("ROLLBACK"));
            throw;
        }
        return true;
    } catch (const std::exception &e) {
        // The rescue stands without them; the checks below still judge it.
        qWarning().noquote() << "Cidades não completadas no banco recuperado:" << exceptionText(e);
        return false;
    }
}

void compactar(const QString &recuperado) {
    const QString compacto = recuperado + QStringLiteral("-compacto");
    removerComCompanheiros(compacto);
    try {
        {
            SqlConnection db(recuperado, false);
            if (contar(db, QStringLiteral("SELECT freelist_count AS n FROM pragma_freelist_count")) == 0) return;
            db.execute(QStringLiteral("VACUUM INTO ?"), {compacto});
        }
        arquivo_banco::substituir(compacto, recuperado);
    } catch (const std::exception &e) {
        // The file stands as it is, only bigger (a full disk, for one).
        removerComCompanheiros(compacto);
        qWarning().noquote() << "Banco recuperado não compactado:" << exceptionText(e);
    }
}

}  // namespace etapas_do_reparo

using namespace etapas_do_reparo;

QString ErroInicializacaoAppRepositoryLocal::motivoRecusa(const QString &recuperado, std::optional<int> versao) {
    try {
        SqlConnection db(recuperado, false, true);
        QStringList problemas;
        for (const auto &r : db.query(QStringLiteral("PRAGMA integrity_check")))
            problemas << r.value(r.keys().value(0)).toString();
        if (problemas != QStringList{QStringLiteral("ok")})
            return QStringLiteral("O banco recuperado não passou na verificação de integridade: ") +
                   problemas.mid(0, 5).join(QStringLiteral("; "));
        if (versao && db.userVersion() != *versao)
            return QStringLiteral("O banco recuperado está na versão %1 do esquema; o arquivo danificado, na %2.")
                .arg(db.userVersion())
                .arg(*versao);
        return {};
    } catch (const std::exception &e) {
        return QStringLiteral("O banco recuperado não abre: ") + exceptionText(e);
    }
}

ErroInicializacaoAppRepositoryLocal::Abertura ErroInicializacaoAppRepositoryLocal::abrirComoInicio(const QString &recuperado,
                                                                                                  const Conteudo &danificado,
                                                                                                  const Progresso &progresso,
                                                                                                  const QStringList &incompletas) {
    Abertura a;
    try {
        const auto db = SQFLiteHelper::abrir(recuperado, &a.tabelasCriadas);
        if (progresso) progresso(QStringLiteral("Devolvendo às tabelas as linhas encontradas fora delas..."));
        try {
            a.devolucao = devolverAchados(db->connection(), a.tabelasCriadas, incompletas, danificado.origem, progresso);
            // A table the opening made again with a new file's rows, which the
            // damaged file shows held none: the shop's state is none.
            QStringList doPrograma{QStringLiteral("cidade")};
            for (const auto &r : SchemaRegistry::referenceRows()) doPrograma << r.table;
            for (const QString &t : a.tabelasCriadas)
                if (danificado.tabelas.value(t).tinha == 0 && danificado.tabelas.contains(t) && !doPrograma.contains(t) &&
                    !a.devolucao.devolvidas.contains(t))
                    db->execute(QStringLiteral("DELETE FROM ") + identificador(t));
            if (progresso) progresso(QStringLiteral("Separando as linhas que o dano cortou..."));
            a.cortadas = tirarCortadas(db->connection(), danificado.cortadas);
        } catch (const std::exception &e) {
            a.motivo = QStringLiteral("As linhas que a recuperação não deu a nenhuma tabela não puderam ser devolvidas: ") +
                       exceptionText(e);
        }
        const auto tem = [&db](const QString &tabela, const QString &condicao) {
            return !db->query(QStringLiteral("SELECT 1 FROM %1%2 LIMIT 1").arg(tabela, condicao)).isEmpty();
        };
        const QString vivo = QStringLiteral(" WHERE data_hora_deletado IS NULL");
        // What the start reads before its first screen, and what the login asks for.
        if (!a.motivo.isEmpty()) {
        } else if (!tem(QStringLiteral("dados_empresa"), vivo))
            a.motivo = QStringLiteral("O banco recuperado não tem os dados da empresa.") +
                       semOrdem(a, QStringLiteral("dados_empresa"), danificado.origem);
        else if (!temQuemEntra(*db))
            a.motivo = QStringLiteral("O banco recuperado não tem nenhum usuário que possa entrar no sistema.") +
                       semOrdem(a, QStringLiteral("operador"), danificado.origem);
        else if (const QString porque = semOrdem(a, QStringLiteral("base_centralizada"), danificado.origem);
                 !tem(QStringLiteral("base_centralizada"), vivo) ||
                 (a.tabelasCriadas.contains(QStringLiteral("base_centralizada")) &&
                  !a.devolucao.devolvidas.contains(QStringLiteral("base_centralizada")) && !porque.isEmpty()))
            // A new file's row in its place would give this computer another identity, and its sales another device's numbers.
            a.motivo = QStringLiteral("O banco recuperado não tem as configurações do aplicativo.") + porque;
        else if (!tem(QStringLiteral("app_config"), {})) {
            // The row a first start builds, built so.
            configuracaoDePrimeiroInicio(*db, true);
            a.configuracaoRefeita = true;
        } else if (!tem(QStringLiteral("app_config"), vivo)) {
            a.motivo = QStringLiteral("O banco recuperado não tem as configurações do aplicativo.");
        } else if (a.tabelasCriadas.contains(QStringLiteral("app_config")) &&
                   !a.devolucao.devolvidas.value(QStringLiteral("app_config"))) {
            // Made again with its table: its row is a new file's.
            configuracaoDePrimeiroInicio(*db, false);
            a.configuracaoRefeita = true;
        }
    } catch (const std::exception &) {
        a.motivo = QStringLiteral("O banco recuperado não abre nesta versão do programa: ") +
                   sqflite_abertura::textosDaFalha(std::current_exception()).first;
        if (const QString proprio = sqflite_abertura::textosDaFalha(std::current_exception()).second; !proprio.isEmpty())
            a.motivo += QStringLiteral(" (") + proprio + QStringLiteral(")");
    }
    // Tables of the file's own version that the rescue did not bring back.
    a.tabelasCriadas.removeIf([](const QString &t) { return SchemaRegistry::mayBeMissingAtCurrentVersion(t); });
    return a;
}
