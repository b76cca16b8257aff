// The program itself, started as a shop starts it (its own process, over the
// folder of a terminal whose first cloud download is under way), killed (-9)
// at random while it resumes that download and started again after each
// kill. No start gives up on its own or ends on the sync error, every kill
// leaves a sound file, and the last start, left to run, ends the download
// with what a download never interrupted leaves.
#include "app/modules/administrativo/sincronizacao/services/sincronizacao_service.h"
#include "app/shared/database/sqflite_ponto_restauracao.h"
#include "app/shared/database/sqflite_utils.h"
#include "app/shared/utils/encrypt.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "platform/modular/modular.h"
#include "platform/os/installation_settings.h"
#include "tests/sincronizacao_movimentos/instalacao.h"
#include "tests/support/logs_do_dia.h"
#include "tests/support/nuvem_falsa.h"
#include "tests/support/queda.h"

#include <QCryptographicHash>
#include <QElapsedTimer>

#include <random>

namespace {

constexpr auto kFalhaRetomada = "Falha ao retomar a carga inicial interrompida";

// What a terminal's file holds, read apart from the program.
struct Retrato {
    QString integridade;
    bool sincronizando = false;
    bool ativada = false;
    QStringList linhas;  // a line per table: its name and its rows' ids
    QStringList triggers;
    bool operator==(const Retrato &) const = default;
};

void PrintTo(const Retrato &r, std::ostream *os) {
    *os << r.integridade.toStdString() << (r.sincronizando ? " sincronizando" : "") << (r.ativada ? " ativada" : "") << " | "
        << r.linhas.join(QStringLiteral(" | ")).toStdString() << " | " << r.triggers.size() << " triggers";
}

Retrato ler(const QString &caminho) {
    SqlConnection c(caminho, false);
    Retrato r;
    r.integridade = c.query(QStringLiteral("PRAGMA integrity_check")).first().first().toString();
    const auto estado = c.query(QStringLiteral("SELECT sincronizando, ativada FROM base_centralizada")).first();
    r.sincronizando = estado.value(QStringLiteral("sincronizando")).toInt() == 1;
    r.ativada = estado.value(QStringLiteral("ativada")).toInt() == 1;
    // The devices register gets a row of its own id at each download: the devices it names are compared.
    const std::pair<const char *, const char *> tabelas[] = {
        {"dados_empresa", "id_dados_empresa"}, {"cidade", "id_cidade"},           {"prod_grupo", "id_prod_grupo"},
        {"prod_subgrupo", "id_prod_subgrupo"}, {"prod_unidade", "id_prod_unidade"}, {"produto", "id_produto"},
        {"prod_cod_barras", "id_prod_cod_barras"}, {"operador", "id_operador"},   {"dispositivo_cliente", "id_dispositivo"}};
    for (const auto &[tabela, coluna] : tabelas) {
        const QString t = QString::fromLatin1(tabela);
        const auto ids = c.query(QStringLiteral("SELECT COUNT(*), group_concat(id, ',') FROM (SELECT %2 AS id FROM %1 ORDER BY 1)")
                                     .arg(t, QString::fromLatin1(coluna)));
        const QByteArray todos = ids.first().value(QStringLiteral("group_concat(id, ',')")).toString().toUtf8();
        r.linhas << QStringLiteral("%1: %2 %3").arg(t, ids.first().value(QStringLiteral("COUNT(*)")).toString(),
                                                    QString::fromLatin1(QCryptographicHash::hash(todos, QCryptographicHash::Md5).toHex()));
    }
    for (const auto &row : c.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' ORDER BY name")))
        r.triggers << row.first().toString();
    return r;
}

bool sincronizando(const QString &caminho) {
    try {
        return ler(caminho).sincronizando;
    } catch (const std::exception &) {
        return true;  // read as the program wrote: asked again
    }
}

// The file as a download leaves it once it has kept its restore point and
// emptied the tables: every entity still to come. The tax table is empty, as
// on a terminal that had no company of its own before: the company the
// download brings has a city, so the next start loads the table.
void comDownloadComecado() {
    SQFlitePontoDeRestauracao::criar();
    SQFLiteHelper::limparTabelasDoBanco([](Transaction &txn) {
        txn.execute(QStringLiteral("UPDATE base_centralizada SET sincronizando = 1, tabelas_sincronizadas = NULL"));
        txn.execute(QStringLiteral("DELETE FROM ncm_config"));
    });
    auto db = SQFLiteHelper::getDb();
    SQFliteUtils::removerTodasTriggers(*db);
    SQFLiteHelper::closeDb();
}

struct Inicio {
    QString erro;  // what went wrong, "" when nothing did
    qint64 ms = 0;
};

// One start of the program, killed after `ms` or once the download has ended.
Inicio iniciarPrograma(const QString &caminho, int ms) {
    const int falhasAntes = int(logs_do_dia::tudo().count(QLatin1String(kFalhaRetomada)));
    const pid_t programa = queda::iniciar({ZANTREL_PROGRAMA});
    QElapsedTimer relogio;
    relogio.start();
    Inicio inicio;
    while (relogio.elapsed() < ms) {
        usleep(50000);
        int status = 0;
        if (waitpid(programa, &status, WNOHANG) == programa) {
            inicio.erro = QStringLiteral("o programa terminou sozinho (%1)").arg(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
            return inicio;
        }
        const QString texto = logs_do_dia::tudo();
        if (texto.count(QLatin1String(kFalhaRetomada)) > falhasAntes) {
            inicio.erro = texto.mid(texto.lastIndexOf(QLatin1String(kFalhaRetomada)), 2000);
            break;
        }
        if (!sincronizando(caminho)) break;
    }
    inicio.ms = relogio.elapsed();
    kill(programa, SIGKILL);
    int status = 0;
    waitpid(programa, &status, 0);
    return inicio;
}

}  // namespace

TEST(CargaInicialQuedaPrograma, KilledAtRandomAsItResumesTheDownloadEachNextStartGoesOnAndTheLastEndsIt) {
    os::InstallationSettings::setForTesting(Encrypt::kKeySetting, QStringLiteral("0123456789abcdef0123456789abcdef"));
    SQFlitePontoDeRestauracao::setPausaMs(0, 0);
    NuvemFalsa nuvem;
    ConnectivityUtils::setOnlineForTesting(true);
    {
        // The company's first terminal sends its data, the city list with it.
        Instalacao a([](Database &db) {
            EXPECT_TRUE(inserirProdutosLoja(db, QStringLiteral("Mercearia"), {{"refri", "Refrigerante cola 2L", "7891000100103", 12.5},
                                                                              {"agua", "Água mineral 500ml", "7891000100110", 3.0},
                                                                              {"pao", "Pão de queijo", "", 1.5}}));
            // In São Paulo, whose tax table the program ships.
            db.execute(QStringLiteral("UPDATE dados_empresa SET id_cidade = (SELECT id_cidade FROM cidade WHERE codigo_cidade = 3550308)"));
        });
        const QString textos = a.ligar({QStringLiteral("btn habilitar/desabilitar cloud"),
                                        QStringLiteral("btn ok dialog carga inicial concluida")});
        ASSERT_TRUE(textos.contains(QStringLiteral("A sincronização com a nuvem foi habilitada com sucesso."))) << textos.toStdString();
        modular::Modular::get<ISincronizacaoService>()->stop_sync();
    }
    // The second one takes it down once, whole: what every resumed download must leave.
    Instalacao b([](Database &) {});
    b.ligar({QStringLiteral("btn habilitar/desabilitar cloud"), QStringLiteral("btn confirmar")});
    modular::Modular::get<ISincronizacaoService>()->stop_sync();
    b.fechar();
    const QString caminho = SQFLiteHelper::getPath();
    const Retrato feito = ler(caminho);
    ASSERT_FALSE(feito.sincronizando);
    ASSERT_TRUE(feito.ativada);
    ASSERT_TRUE(feito.linhas.first().startsWith(QStringLiteral("dados_empresa: 1 "))) << feito.linhas.join('\n').toStdString();

    // The program finds the fake cloud (address, key, CA) and the data key in
    // its folder; its internet check looks up a name this machine resolves
    // offline.
    os::InstallationSettings::setForTesting("CONNECTIVITY_PROBE_HOSTS", QStringLiteral("localhost"));
    queda::instalacao({"BASE_CENTRALIZADA_API_URL", "BASE_CENTRALIZADA_API_KEY", "TLS_CA_BUNDLE", Encrypt::kKeySetting,
                       "CONNECTIVITY_PROBE_HOSTS"});
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // An instance name of its own: a program another test runs must not stand in for this one.
    setenv("ZANTREL_INSTANCE_NAME", qPrintable(QStringLiteral("zantrel-carga-%1").arg(getpid())), 1);

    // How long the program takes to resume the whole download: the kills fall inside it.
    comDownloadComecado();
    const Inicio inteiro = iniciarPrograma(caminho, 120000);
    ASSERT_TRUE(inteiro.erro.isEmpty()) << inteiro.erro.toStdString();
    ASSERT_EQ(ler(caminho), feito);

    std::mt19937 aleatorio(8231);
    std::uniform_int_distribution<int> espera(int(inteiro.ms / 10), int(inteiro.ms * 95 / 100));
    comDownloadComecado();
    int mortes = 0;
    for (int vez = 0; vez < 10; ++vez) {
        SCOPED_TRACE(vez);
        const Inicio morto = iniciarPrograma(caminho, espera(aleatorio));
        ASSERT_TRUE(morto.erro.isEmpty()) << morto.erro.toStdString();
        const Retrato r = ler(caminho);
        ASSERT_EQ(r.integridade, QStringLiteral("ok"));
        if (r.sincronizando) {
            ++mortes;
            continue;
        }
        // It ended before the kill: as the whole one, and begun again.
        ASSERT_EQ(r, feito);
        comDownloadComecado();
    }
    EXPECT_GE(mortes, 5);
    // The last start, left to run, ends what the last kill left.
    const Inicio ultimo = iniciarPrograma(caminho, 120000);
    ASSERT_TRUE(ultimo.erro.isEmpty()) << ultimo.erro.toStdString();
    const Retrato fim = ler(caminho);
    EXPECT_EQ(fim.linhas, feito.linhas);
    EXPECT_EQ(fim.triggers, feito.triggers);
    EXPECT_EQ(fim, feito);
    ConnectivityUtils::setOnlineForTesting(std::nullopt);
}
