// The program itself, started as a shop starts it (its own process, over the
// folder of a terminal whose first cloud download is under way), killed (-9)
// at random while it resumes that download and started again after each
// kill. No start gives up on its own or ends on the sync error, every kill
// leaves a sound file, and the last start, left to run, ends the download
// with what a download never interrupted leaves.
//
// Each kill falls at a moment drawn at random over a whole resume's time (the
// seed is printed; ZANTREL_SEMENTE replays one), and at the latest as the
// download's next request comes, which the fake cloud holds until the kill is
// done: every kill lands inside the download, however busy the machine.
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

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <mutex>
#include <numeric>
#include <random>
#include <regex>
#include <string>
#include <vector>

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

// The table a request of the download asks for (its count or one of its
// pages), "" for any other request.
std::string tabelaDaCarga(const std::string &pedido) {
    static const std::regex carga(R"(GET /([^/]+)/(count[^/]*|\d+/offset/\d+/limit))");
    std::smatch m;
    return std::regex_match(pedido, m, carga) ? m[1].str() : std::string();
}

// How many of the download's requests (`carga`, those of a whole one in
// order) a start makes from the file at `caminho`: those of the tables it
// has not yet taken.
int pedidosRestantes(const std::vector<std::string> &carga, const QString &caminho) {
    SqlConnection c(caminho, false);
    const QStringList feitas =
        c.query(QStringLiteral("SELECT tabelas_sincronizadas FROM base_centralizada")).first().first().toString().split(',');
    int n = 0;
    for (const std::string &pedido : carga) n += feitas.contains(QString::fromStdString(tabelaDaCarga(pedido))) ? 0 : 1;
    return n;
}

// A start of the program as the fake cloud sees it: when each request of the
// download arrives (ms since the start) and, given a point, where the start is
// killed: `ms` after the download's k-th request arrives (after the start
// itself for k = 0) or as the next one arrives, whichever comes first. The
// requests after the k-th wait until the kill is done, so it lands before the
// download can end, however slow the machine.
class Corte {
public:
    explicit Corte(NuvemFalsa &nuvem, int k = -1, qint64 ms = 0) : nuvem_(nuvem), k_(k), ms_(ms), e_(std::make_shared<Estado>()) {
        e_->relogio.start();
        nuvem_.aoChegar([e = e_, k](const std::string &pedido) {
            if (tabelaDaCarga(pedido).empty()) return;
            std::unique_lock lock(e->mutex);
            e->chegadas.push_back(e->relogio.elapsed());
            e->cv.notify_all();
            if (k >= 0 && int(e->chegadas.size()) > k) e->cv.wait(lock, [&] { return e->solto; });
        });
    }
    ~Corte() {
        soltar();
        nuvem_.aoChegar({});
    }
    Corte(const Corte &) = delete;
    Corte &operator=(const Corte &) = delete;

    bool temPonto() const { return k_ >= 0; }
    // True once the kill is due (waits at most `ms` for it).
    bool aguardar(int ms) {
        std::unique_lock lock(e_->mutex);
        const qint64 ate = e_->relogio.elapsed() + ms;
        for (;;) {
            const int n = int(e_->chegadas.size());
            if (k_ >= 0 && n > k_) return true;
            qint64 olhar = ate;
            if (k_ >= 0 && n == k_) {
                const qint64 hora = (k_ > 0 ? e_->chegadas[size_t(k_ - 1)] : 0) + ms_;
                if (e_->relogio.elapsed() >= hora) return true;
                olhar = std::min(olhar, hora);
            }
            const qint64 agora = e_->relogio.elapsed();
            if (agora >= ate) return false;
            e_->cv.wait_for(lock, std::chrono::milliseconds(olhar - agora));
        }
    }
    void soltar() {
        {
            std::lock_guard lock(e_->mutex);
            e_->solto = true;
        }
        e_->cv.notify_all();
    }
    std::vector<qint64> chegadas() {
        std::lock_guard lock(e_->mutex);
        return e_->chegadas;
    }

private:
    // Shared with the requests it holds, which may outlive it by a moment.
    struct Estado {
        std::mutex mutex;
        std::condition_variable cv;
        QElapsedTimer relogio;
        std::vector<qint64> chegadas;
        bool solto = false;
    };
    NuvemFalsa &nuvem_;
    const int k_;
    const qint64 ms_;
    std::shared_ptr<Estado> e_;
};

// A kill point drawn evenly over the time a start that makes the last `r`
// requests of the whole resume (`chegadas`: when each arrived) spends before
// its last one: its start, as long as the whole one's, then each gap between
// two of its requests as long as it was there.
std::pair<int, qint64> sortearPonto(const std::vector<qint64> &chegadas, int r, std::mt19937 &aleatorio) {
    const size_t primeiro = chegadas.size() - size_t(r);
    std::vector<qint64> janelas{chegadas.front()};
    for (size_t i = primeiro + 1; i < chegadas.size(); ++i) janelas.push_back(chegadas[i] - chegadas[i - 1]);
    qint64 t = std::uniform_int_distribution<qint64>(0, std::accumulate(janelas.begin(), janelas.end(), qint64(0)) - 1)(aleatorio);
    int k = 0;
    while (t >= janelas[size_t(k)]) t -= janelas[size_t(k++)];
    return {k, t};
}

// One start of the program, killed at the point of `corte` or, without one,
// once the download has ended; "" when nothing went wrong, else what did.
QString iniciarPrograma(const QString &caminho, Corte &corte) {
    const int falhasAntes = int(logs_do_dia::tudo().count(QLatin1String(kFalhaRetomada)));
    const auto falha = [falhasAntes] {
        const QString texto = logs_do_dia::tudo();
        return texto.count(QLatin1String(kFalhaRetomada)) > falhasAntes
                   ? texto.mid(texto.lastIndexOf(QLatin1String(kFalhaRetomada)), 2000)
                   : QString();
    };
    const auto sozinho = [](int status) {
        return QStringLiteral("o programa terminou sozinho (%1)").arg(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    };
    const pid_t programa = queda::iniciar({ZANTREL_PROGRAMA});
    QElapsedTimer relogio;
    relogio.start();
    QString erro;
    bool chegou = false;  // at the kill point, or at the download's end without one
    while (relogio.elapsed() < 120000) {
        if ((chegou = corte.aguardar(50))) break;
        int status = 0;
        if (waitpid(programa, &status, WNOHANG) == programa) {
            corte.soltar();
            return sozinho(status);
        }
        if (erro = falha(); !erro.isEmpty()) break;
        if (!sincronizando(caminho)) {
            if (corte.temPonto()) erro = QStringLiteral("a carga terminou antes do ponto em que o programa devia cair");
            chegou = true;
            break;
        }
    }
    kill(programa, SIGKILL);
    int status = 0;
    waitpid(programa, &status, 0);
    corte.soltar();
    if (!erro.isEmpty()) return erro;
    if (!chegou) return QStringLiteral("o programa não chegou ao fim em 2 minutos");
    if (!WIFSIGNALED(status)) return sozinho(status);
    // What went wrong up to the kill.
    return falha();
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

    // A whole resume: what it leaves, the download's requests in their order and when each came.
    comDownloadComecado();
    nuvem.esquecerPedidos();
    std::vector<qint64> chegadas;
    {
        Corte inteiro(nuvem);
        const QString erro = iniciarPrograma(caminho, inteiro);
        ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
        chegadas = inteiro.chegadas();
    }
    ASSERT_EQ(ler(caminho), feito);
    std::vector<std::string> carga;
    for (const std::string &pedido : nuvem.pedidos())
        if (!tabelaDaCarga(pedido).empty()) carga.push_back(pedido);
    ASSERT_GE(carga.size(), 10u);
    ASSERT_EQ(chegadas.size(), carga.size());

    const char *dada = getenv("ZANTREL_SEMENTE");
    const unsigned semente = dada ? unsigned(std::strtoul(dada, nullptr, 10)) : std::random_device()();
    std::cout << "semente " << semente << " (ZANTREL_SEMENTE a repete)" << std::endl;
    SCOPED_TRACE(testing::Message() << "semente " << semente);
    std::mt19937 aleatorio(semente);
    comDownloadComecado();
    for (int vez = 0; vez < 10; ++vez) {
        // Each start resumes where the last was killed: the requests left shrink as the kills go.
        const int restantes = pedidosRestantes(carga, caminho);
        ASSERT_GE(restantes, 1);
        const auto [k, ms] = sortearPonto(chegadas, restantes, aleatorio);
        SCOPED_TRACE(testing::Message() << "vez " << vez << ": " << ms << " ms depois do pedido " << k << " de " << restantes);
        Corte corte(nuvem, k, ms);
        const QString erro = iniciarPrograma(caminho, corte);
        ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
        const Retrato r = ler(caminho);
        ASSERT_EQ(r.integridade, QStringLiteral("ok"));
        ASSERT_TRUE(r.sincronizando);
    }
    // The last start, left to run, ends what the last kill left.
    Corte sem(nuvem);
    const QString ultimo = iniciarPrograma(caminho, sem);
    ASSERT_TRUE(ultimo.isEmpty()) << ultimo.toStdString();
    const Retrato fim = ler(caminho);
    EXPECT_EQ(fim.linhas, feito.linhas);
    EXPECT_EQ(fim.triggers, feito.triggers);
    EXPECT_EQ(fim, feito);
    ConnectivityUtils::setOnlineForTesting(std::nullopt);
}
