// An initial download killed (-9) at the company's page, at a later entity's
// and at random points leaves a file whose every table is whole (as it was, or
// as the cloud has it); the next start resumes the download before it looks
// for the company, and the file ends with the cloud's data and every trigger.
#include "app/shared/exceptions/app_exception.h"
#include "app/modules/administrativo/base_centralizada/services/base_centralizada_service.h"
#include "app/modules/administrativo/base_centralizada/services/dispositivo_cliente_service.h"
#include "app/shared/database/sqflite_ponto_restauracao.h"
#include "tests/sincronizacao/fila_fixture.h"
#include "tests/sincronizacao/inicio_programa.h"
#include "tests/sincronizacao/terminal_fixture.h"

#include <cstdio>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Json = nlohmann::ordered_json;

constexpr int kGruposLocais = 3;
constexpr int kGruposNaNuvem = 450;  // three pages

// A row of the generic wire record the terminal's services read.
Json linha(const std::string &id, Json colunas) {
    return Json{{"id", id},           {"dataHoraCriado", "2025-03-01T10:00:00.000"}, {"dataHoraDeletado", nullptr},
                {"dataHoraUltimaAlteracao", nullptr}, {"idDispositivo", "outro"}, {"colunas", std::move(colunas)}};
}

// What a file holds, read apart from the program.
struct Retrato {
    QString integridade;
    QStringList empresas;
    int grupos = 0;
    bool sincronizando = false;
    bool ativada = false;
    QStringList triggers;
};

Retrato ler(const QString &caminho) {
    SqlConnection c(caminho, false);
    Retrato r;
    r.integridade = c.query(QStringLiteral("PRAGMA integrity_check")).first().first().toString();
    for (const auto &row : c.query(QStringLiteral("SELECT nome FROM dados_empresa ORDER BY nome"))) r.empresas << row.first().toString();
    r.grupos = c.query(QStringLiteral("SELECT COUNT(*) FROM prod_grupo")).first().first().toInt();
    const auto estado = c.query(QStringLiteral("SELECT sincronizando, ativada FROM base_centralizada")).first();
    r.sincronizando = estado.value(QStringLiteral("sincronizando")).toInt() == 1;
    r.ativada = estado.value(QStringLiteral("ativada")).toInt() == 1;
    for (const auto &row : c.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' ORDER BY name")))
        r.triggers << row.first().toString();
    return r;
}

class CargaInterrompida : public ::testing::Test {
protected:
    void SetUp() override {
        SQFlitePontoDeRestauracao::setPausaMs(0, 0);
        t_.usar();
        // This terminal's own data, which the download replaces.
        BancoReal::inserir("dados_empresa", "empresa-antiga", {{"nome", "Mercado Antigo"}, {"cpf_cnpj", kCnpjEmpresa}});
        for (int i = 0; i < kGruposLocais; ++i) BancoReal::inserir("prod_grupo", QStringLiteral("local-%1").arg(i));
        const Retrato antes = ler(SQFLiteHelper::getPath());
        todas_ = antes.triggers;
        gruposAqui_ = antes.grupos;
        ASSERT_GT(todas_.size(), 50);
        // The company's data in the cloud.
        nuvem_.cadastrarEmpresa(kCnpjEmpresa.toStdString(), true);
        nuvem_.gravar("dados_empresa", linha("empresa-1", {{"nome", "Bar do Zé"}, {"cpf_cnpj", kCnpjEmpresa.toStdString()}}));
        for (int i = 0; i < kGruposNaNuvem; ++i)
            nuvem_.gravar("prod_grupo", linha("g-" + std::to_string(i), {{"descricao", "Grupo " + std::to_string(i)}}));
        BaseCentralizadaService::Dependencias d;
        d.appConfig = std::make_shared<AppConfigService>();
        d.dadosEmpresa = std::make_shared<DadosEmpresaService>();
        d.dispositivos = std::make_shared<DispositivoClienteService>();
        d.sincronizacao = t_.motor;
        d.app = [a = t_.app] { return a; };
        d.serialHardware = [] { return QStringLiteral("hw-serial-1"); };
        servico_ = std::make_shared<BaseCentralizadaService>(d);
        dependencias_ = d;
        // Linked to the company, whose data the cloud holds: a download follows.
        ASSERT_TRUE(servico_->buscarCadastroNoCloud(t_.info).cargaInicial);
        caminho_ = SQFLiteHelper::getPath();
        SQFLiteHelper::closeDb();
        QFile f(caminho_);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        inicial_ = f.readAll();
    }
    void TearDown() override { SQFLiteHelper::closeDb(); }

    // The file as it was before any download (no journal left of a killed one).
    void voltarAoInicio() {
        SQFLiteHelper::closeDb();
        for (const char *sufixo : {"-journal", "-wal", "-shm"}) QFile::remove(caminho_ + QString::fromLatin1(sufixo));
        QFile f(caminho_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inicial_);
    }

    // A child process runs the download (resuming what the file says) until
    // it is killed, or to its end.
    pid_t baixarEmOutroProcesso(std::shared_ptr<BaseCentralizadaService> servico = nullptr) {
        SQFLiteHelper::closeDb();
        const pid_t filho = fork();
        if (filho != 0) return filho;
        int rc = 0;
        try {
            LoadingDialogController progresso(QStringLiteral("Aguarde..."));
            (servico ? servico : servico_)->realizarSincronizacaoInicial(progresso, *BaseCentralizadaRepositoryLocal().getFirst());
        } catch (...) {
            // Said on the test's output: a download that fails on its own is a finding.
            fprintf(stderr, "download falhou: %s\n", qPrintable(currentExceptionText(std::current_exception())));
            rc = 3;
        }
        _exit(rc);
    }
    // The program's next start; the sync it then starts is stopped, so that
    // no pass of this process touches the file the next child works on.
    QString iniciar() {
        const QString onde = inicio_programa::iniciar(t_, servico_);
        t_.motor->stop_sync();
        SQFLiteHelper::closeDb();
        return onde;
    }
    static void matar(pid_t filho) {
        kill(filho, SIGKILL);
        int status = 0;
        waitpid(filho, &status, 0);
    }

    // Every table whole: the company one or the other, never none; the
    // product groups as they were, emptied with the file, or all the cloud's.
    void inteiro(const Retrato &r) {
        EXPECT_EQ(r.integridade, QStringLiteral("ok"));
        EXPECT_TRUE(r.empresas == QStringList{"Mercado Antigo"} || r.empresas == QStringList{"Bar do Zé"}) << r.empresas.join(',').toStdString();
        EXPECT_TRUE(r.grupos == gruposAqui_ || r.grupos == 0 || r.grupos == kGruposNaNuvem) << r.grupos;
    }
    // The download done: the cloud's data, sync on, every trigger back.
    void concluido(const Retrato &r) {
        EXPECT_EQ(r.integridade, QStringLiteral("ok"));
        EXPECT_EQ(r.empresas, QStringList{"Bar do Zé"});
        EXPECT_EQ(r.grupos, kGruposNaNuvem);
        EXPECT_FALSE(r.sincronizando);
        EXPECT_TRUE(r.ativada);
        EXPECT_EQ(r.triggers, todas_);
    }

    NuvemDosGravadores nuvem_;
    Terminal t_{QString()};
    std::shared_ptr<BaseCentralizadaService> servico_;
    BaseCentralizadaService::Dependencias dependencias_;
    QString caminho_;
    QByteArray inicial_;
    QStringList todas_;
    int gruposAqui_ = 0;
};

}  // namespace

TEST_F(CargaInterrompida, KilledAtTheCompanysPageOrALaterEntitysTheNextStartResumesItFirst) {
    const struct {
        const char *pagina;
        QString empresa;  // what the file holds when the program dies there
    } casos[] = {{"/dados_empresa/0/offset", "Mercado Antigo"}, {"/prod_grupo/200/offset", "Bar do Zé"}};
    for (const auto &[pagina, empresa] : casos) {
        SCOPED_TRACE(pagina);
        voltarAoInicio();
        nuvem_.travar(pagina);
        const pid_t filho = baixarEmOutroProcesso();
        ASSERT_TRUE(nuvem_.aguardarTravada(30000));
        matar(filho);
        nuvem_.liberar();
        const Retrato morto = ler(caminho_);
        inteiro(morto);
        EXPECT_TRUE(morto.sincronizando);
        EXPECT_EQ(morto.empresas, QStringList{empresa}) << "the company is replaced only once the cloud's has arrived";

        // The next start takes the download up again before it looks for the company.
        EXPECT_EQ(iniciar(), QStringLiteral("/dashboard/"));
        concluido(ler(caminho_));
    }
}

TEST_F(CargaInterrompida, KilledAtRandomPointsTheFileStaysWholeAndTheLastStartCompletesIt) {
    // How long a whole download takes here: the kills fall anywhere in it.
    QElapsedTimer relogio;
    relogio.start();
    int status = 0;
    waitpid(baixarEmOutroProcesso(), &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const int duracaoUs = int(relogio.nsecsElapsed() / 1000);
    concluido(ler(caminho_));

    std::mt19937 aleatorio(27105);
    std::uniform_int_distribution<int> espera(0, duracaoUs);
    voltarAoInicio();
    int mortes = 0;
    for (int vez = 0; vez < 80 && mortes < 24; ++vez) {
        SCOPED_TRACE(vez);
        const pid_t filho = baixarEmOutroProcesso();
        usleep(espera(aleatorio));
        if (waitpid(filho, &status, WNOHANG) == filho) {
            // It ended before the kill: whole, and back to the start for the next one.
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            concluido(ler(caminho_));
            voltarAoInicio();
            continue;
        }
        matar(filho);
        ++mortes;
        inteiro(ler(caminho_));
        if (HasFailure()) return;
    }
    EXPECT_GE(mortes, 20);
    // The next start completes whatever the last kill left.
    const Retrato ultimo = ler(caminho_);
    EXPECT_EQ(iniciar(), QStringLiteral("/dashboard/"));
    if (!ultimo.sincronizando) {
        // Killed before the download had begun, or after it had ended: once more, whole.
        waitpid(baixarEmOutroProcesso(), &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    concluido(ler(caminho_));
}

namespace {

// The sync state's table, whose program dies (-9) as it records that a given
// entity is done.
class MorreAoConcluir : public BaseCentralizadaRepositoryLocal {
public:
    explicit MorreAoConcluir(QString endPoint) : endPoint_(std::move(endPoint)) {}
    int update(BaseCentralizadaDto &r) override {
        morrerSe(r);
        return BaseCentralizadaRepositoryLocal::update(r);
    }
    void updateInTransaction(BaseCentralizadaDto &r, Transaction &txn) override {
        morrerSe(r);
        BaseCentralizadaRepositoryLocal::updateInTransaction(r, txn);
    }

private:
    void morrerSe(const BaseCentralizadaDto &r) const {
        if (r.tabelasSincronizadas.contains(endPoint_)) raise(SIGKILL);
    }
    QString endPoint_;
};

double estoque(const QString &caminho, const char *idProduto) {
    SqlConnection c(caminho, false);
    return c.query(QStringLiteral("SELECT qtd_estoque FROM produto WHERE id_produto = ?"), {QString::fromLatin1(idProduto)})
        .first()
        .first()
        .toDouble();
}

}  // namespace

TEST_F(CargaInterrompida, KilledAsTheStockAdjustmentsAreRecordedDoneTheResumedDownloadCountsThemOnce) {
    // A product and its adjustments: their triggers add each one to its stock.
    nuvem_.gravar("produto", linha("p-1", {{"descricao", "Refrigerante"}, {"id_prod_unidade", "u"}, {"id_prod_subgrupo", "s"},
                                           {"id_prod_grupo", "g-1"}, {"origem_mercadoria", 0}, {"codigo_produto", 1},
                                           {"qtd_estoque", 10}}));
    for (const char *id : {"aj-1", "aj-2"})
        nuvem_.gravar("prod_ajuste_estoque", linha(id, {{"id_produto", "p-1"}, {"qtd_ajuste", 3}, {"id_dispositivo", "outro"}}));
    int status = 0;
    waitpid(baixarEmOutroProcesso(), &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    concluido(ler(caminho_));
    const double esperado = estoque(caminho_, "p-1");

    voltarAoInicio();
    SincronizacaoService::Dependencias m;
    m.servicos = t_.lista;
    m.app = [a = t_.app] { return a; };
    m.baseCentralizada = std::make_shared<MorreAoConcluir>(QStringLiteral("prod_ajuste_estoque"));
    BaseCentralizadaService::Dependencias d = dependencias_;
    d.sincronizacao = std::make_shared<SincronizacaoService>(m);
    waitpid(baixarEmOutroProcesso(std::make_shared<BaseCentralizadaService>(d)), &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    inteiro(ler(caminho_));

    EXPECT_EQ(iniciar(), QStringLiteral("/dashboard/"));
    concluido(ler(caminho_));
    EXPECT_EQ(estoque(caminho_, "p-1"), esperado);
}
