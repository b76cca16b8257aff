// The sync cycle between two terminals of one company on the fake cloud base:
// push of the change queue, pull of the change log, and what the state keeps.
#include "app/modules/administrativo/sincronizacao/submodules/venda/venda_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/venda/venda_contract.h"
#include "app/shared/database/sqflite_utils.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "tests/sincronizacao/fila_fixture.h"
#include "tests/sincronizacao/terminal_fixture.h"
#include "tests/sincronizacao_movimentos/vendas_exemplo.h"
#include "tests/support/logs_do_dia.h"
#include "tests/support/ponta_a_ponta.h"

#include <QThread>
#include <QTimer>

#include <atomic>

namespace {

const QString kA = QStringLiteral("aaaaaaaa-0000-0000-0000-00000000000a");
const QString kB = QStringLiteral("bbbbbbbb-0000-0000-0000-00000000000b");

void linha(const QString &tabela, const QString &id, const QString &dispositivo, QVariantMap extra = {}) {
    extra.insert(QStringLiteral("id_dispositivo"), dispositivo);
    BancoReal::inserir(tabela, id, extra);
}

struct Ciclo : ::testing::Test {
    NuvemDosGravadores nuvem;
    Terminal a{kA};
    Terminal b{kB};
    void TearDown() override { SQFLiteHelper::closeDb(); }

    // A record of another device, as the cloud holds it, and its change.
    void mudancaDeOutro(const QString &tabela, const QString &id, int operacao = 0, bool registro = true) {
        if (registro) {
            nlohmann::ordered_json r = {{"id", id.toStdString()}, {"dataHoraCriado", "2024-05-31T10:00:00.000"},
                                        {"dataHoraDeletado", nullptr}, {"dataHoraUltimaAlteracao", nullptr},
                                        {"idDispositivo", "cccccccc-0000-0000-0000-00000000000c"},
                                        {"colunas", {{"id_dispositivo", "cccccccc-0000-0000-0000-00000000000c"},
                                                     {"valor", 10.5}}}};
            nuvem.gravar(tabela.toStdString(), r);
        }
        nuvem.registrarMudanca(tabela.toStdString(), id.toStdString(), operacao, "cccccccc-0000-0000-0000-00000000000c");
    }
    static QStringList postsEmOrdem(NuvemFalsa &n) {
        QStringList out;
        for (const auto &p : n.pedidos())
            if (p.rfind("POST /", 0) == 0 && p.find("usuarios") == std::string::npos) out << QString::fromStdString(p.substr(5));
        return out;
    }
    static bool existe(const QString &tabela, const QString &id) {
        return !SQFLiteHelper::getDb()
                    ->query(QStringLiteral("SELECT 1 FROM ") + tabela + QStringLiteral(" WHERE id_") + tabela + QStringLiteral(" = ?"),
                            {id})
                    .isEmpty();
    }
};

}  // namespace

TEST_F(Ciclo, AChangeOnAReachesBInOnePass) {
    a.ligar();
    linha("sangria", "s1", kA, {{"valor", 25.0}});
    a.passar();
    const auto enviado = nuvem.registro("sangria", "s1");
    ASSERT_TRUE(enviado.has_value());
    EXPECT_EQ((*enviado)["idDispositivo"], kA.toStdString());
    EXPECT_TRUE(BancoReal::fila().isEmpty());
    EXPECT_EQ(a.app->baseCentralizada.status.value(), EnumStatusCloud::sincronizado);

    b.ligar();
    b.passar();
    EXPECT_TRUE(existe("sangria", "s1"));
    const auto row = SQFLiteHelper::getDb()->query("SELECT id_dispositivo, valor FROM sangria").first();
    EXPECT_EQ(row.value("id_dispositivo").toString(), kA);
    EXPECT_DOUBLE_EQ(row.value("valor").toDouble(), 25.0);
    EXPECT_TRUE(BancoReal::fila().isEmpty());  // another device's row is never queued again
    EXPECT_EQ(b.app->baseCentralizada.ultimoIdSincronizado.value(), 1);
    EXPECT_EQ(b.app->baseCentralizada.status.value(), EnumStatusCloud::sincronizado);
    EXPECT_EQ(b.gravacoes->todas(), QStringList{"sincFromCloud sangria s1"});
}

TEST_F(Ciclo, ATerminalSkipsItsOwnChangesButSales) {
    b.ligar();
    linha("sangria", "s2", kB, {{"valor", 1.0}});
    linha("venda", "v2", kB, {{"tipo_venda", 1}, {"observacao", "local"}});
    BancoReal::limparFila();
    // The cloud's copies changed since, logged as changes this device made.
    for (const auto &[tabela, id, coluna, valor] :
         {std::tuple{"sangria", "s2", "valor", nlohmann::ordered_json(9.0)}, {"venda", "v2", "observacao", "nuvem"}}) {
        nlohmann::ordered_json r = {{"id", id}, {"dataHoraCriado", "2024-05-31T10:00:00.000"}, {"dataHoraDeletado", nullptr},
                                    {"dataHoraUltimaAlteracao", nullptr}, {"idDispositivo", kB.toStdString()},
                                    {"colunas", {{"id_dispositivo", kB.toStdString()}, {coluna, valor}}}};
        nuvem.gravar(tabela, r);
        nuvem.registrarMudanca(tabela, id, 1, kB.toStdString());
    }
    b.passar();
    auto db = SQFLiteHelper::getDb();
    EXPECT_DOUBLE_EQ(db->query("SELECT valor FROM sangria").first().value("valor").toDouble(), 1.0);
    EXPECT_EQ(db->query("SELECT observacao FROM venda").first().value("observacao").toString(), QStringLiteral("nuvem"));
    EXPECT_EQ(b.app->baseCentralizada.ultimoIdSincronizado.value(), 2);
    EXPECT_EQ(b.app->baseCentralizada.status.value(), EnumStatusCloud::sincronizado);
}

TEST_F(Ciclo, LinksOfSalesToNotesGoAfterTheSalesAndNotes) {
    a.usar();
    linha("venda", "v1", kA, {{"tipo_venda", 1}});
    linha("nota_fiscal", "nf1", kA);
    a.ligar();
    for (const auto &[entidade, id] : {std::pair{"vincular_venda_nota_fiscal", "v1"}, {"venda", "v1"}, {"nota_fiscal", "nf1"}})
        SQFLiteHelper::getDb()->execute(
            "INSERT INTO sincronizacao (nome_entidade, id_entidade, operacao, data_hora) VALUES (?, ?, 'insert', ?)",
            {entidade, id, dateTimeToIso(QDateTime::currentDateTime())});
    a.passar();
    EXPECT_EQ(postsEmOrdem(nuvem), (QStringList{"/venda", "/nota_fiscal", "/vincular_venda_nota_fiscal"}));
    EXPECT_TRUE(BancoReal::fila().isEmpty());
}

TEST_F(Ciclo, AFailedEntryAndEveryLaterOneStayQueuedAndThePullWaits) {
    a.ligar();
    linha("sangria", "s1", kA);
    linha("suprimento", "p1", kA);
    linha("sangria", "s2", kA);
    linha("suprimento", "p2", kA);
    linha("sangria", "s3", kA);
    nuvem.forcar("POST", "/suprimento", 500);
    a.passar();
    EXPECT_EQ(BancoReal::fila(), (QStringList{"suprimento/p1/insert", "sangria/s2/insert", "suprimento/p2/insert",
                                              "sangria/s3/insert"}));
    EXPECT_EQ(a.app->baseCentralizada.status.value(), EnumStatusCloud::erro);
    const QString mensagem = a.app->baseCentralizada.mensagemErro.value().value_or(QString());
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Erro ao enviar dados para a nuvem.\nErro: \""))) << mensagem.toStdString();
    EXPECT_EQ(a.linhaEstado().mensagemErro, mensagem);
    EXPECT_EQ(nuvem.contar("GET", "/sincronizacoes"), 0u);

    // The next pass sends them in the same order and clears the error.
    nuvem.esquecerPedidos();
    a.passar();
    EXPECT_EQ(postsEmOrdem(nuvem), (QStringList{"/suprimento", "/sangria", "/suprimento", "/sangria"}));
    EXPECT_TRUE(BancoReal::fila().isEmpty());
    EXPECT_EQ(a.app->baseCentralizada.displayStatusCloud(), EnumStatusCloud::sincronizado);
    EXPECT_FALSE(a.linhaEstado().mensagemErro.has_value());
}

// A create whose answer is lost is read back in the same pass: one the cloud
// holds as sent counts as sent and the queue goes on. One the cloud holds
// otherwise when read back (another copy written meanwhile) is told as one
// it may still write and stays queued; sent again, the cloud answers 409, it
// is read back, brought up to date, and the queue goes on.
TEST_F(Ciclo, ACreateWhoseAnswerWasLostGoesOnceTheCloudHoldsIt) {
    struct Caso {
        const char *nome;
        std::optional<double> lidoNaNuvem;  // what the read-back finds of it, when not what was sent
    };
    a.ligar();
    int n = 0;
    for (const Caso &c : {Caso{"the same record", std::nullopt}, Caso{"an older copy", 20.0}}) {
        SCOPED_TRACE(c.nome);
        const QString id = QStringLiteral("s%1").arg(++n);
        const std::string s = "/sangria", r = "/sangria/" + id.toStdString();
        linha("sangria", id, kA, {{"valor", 25.0}});
        linha("suprimento", id, kA);
        nuvem.perderResposta("POST", s);
        if (c.lidoNaNuvem)
            nuvem.aoChegar([&, id](const std::string &pedido) {
                if (pedido != "GET " + r) return;
                auto guardado = *nuvem.registro("sangria", id.toStdString());
                guardado["colunas"]["valor"] = *c.lidoNaNuvem;
                nuvem.gravar("sangria", guardado);
            });
        nuvem.esquecerPedidos();
        a.passar();
        nuvem.aoChegar({});
        ASSERT_TRUE(nuvem.registro("sangria", id.toStdString()).has_value());
        // What the push asked (the pull after it fetches the changes it logged).
        const auto envio = [&] {
            std::vector<std::string> e = nuvem.pedidos();
            e.erase(std::find_if(e.begin(), e.end(), [](const std::string &p) { return p.rfind("GET /sincronizacoes", 0) == 0; }),
                    e.end());
            return e;
        };
        if (!c.lidoNaNuvem) {
            EXPECT_EQ(envio(), (std::vector<std::string>{"POST " + s, "GET " + r, "POST /suprimento"}));
        } else {
            EXPECT_EQ(envio(), (std::vector<std::string>{"POST " + s, "GET " + r}));
            EXPECT_EQ(BancoReal::fila().size(), 2);
            EXPECT_EQ(a.app->baseCentralizada.status.value(), EnumStatusCloud::erro);
            EXPECT_TRUE(a.linhaEstado().mensagemErro.value_or(QString()).contains(QStringLiteral("ainda pode concluir")))
                << a.linhaEstado().mensagemErro.value_or(QString()).toStdString();

            // Sent again, the cloud answers 409: read back, brought up to date, and the queue goes on.
            nuvem.esquecerPedidos();
            a.passar();
            EXPECT_EQ(envio(), (std::vector<std::string>{"POST " + s, "GET " + r, "PUT " + s, "POST /suprimento"}));
        }
        EXPECT_DOUBLE_EQ((*nuvem.registro("sangria", id.toStdString()))["colunas"]["valor"].get<double>(), 25.0);
        EXPECT_TRUE(nuvem.registro("suprimento", id.toStdString()).has_value());
        EXPECT_TRUE(BancoReal::fila().isEmpty());
        EXPECT_EQ(a.app->baseCentralizada.displayStatusCloud(), EnumStatusCloud::sincronizado);
        EXPECT_FALSE(a.linhaEstado().mensagemErro.has_value());
    }
}

TEST_F(Ciclo, OfflineEveryEntryWaitsForTheFirstPassOnline) {
    a.ligar();
    linha("sangria", "s1", kA);
    linha("suprimento", "p1", kA);
    ConnectivityUtils::setOnlineForTesting(false);
    a.passar();
    EXPECT_TRUE(nuvem.pedidos().empty());
    EXPECT_EQ(BancoReal::fila(), (QStringList{"sangria/s1/insert", "suprimento/p1/insert"}));
    EXPECT_EQ(a.app->baseCentralizada.status.value(), EnumStatusCloud::erro);
    const QString mensagem = a.linhaEstado().mensagemErro.value_or(QString());
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Erro ao enviar dados para a nuvem.\nErro: \"Sem conexão com a internet.")))
        << mensagem.toStdString();

    ConnectivityUtils::setOnlineForTesting(true);
    a.passar();
    EXPECT_EQ(postsEmOrdem(nuvem), (QStringList{"/sangria", "/suprimento"}));
    EXPECT_TRUE(BancoReal::fila().isEmpty());
    EXPECT_EQ(a.app->baseCentralizada.displayStatusCloud(), EnumStatusCloud::sincronizado);
    EXPECT_FALSE(a.linhaEstado().mensagemErro.has_value());
}

TEST_F(Ciclo, StoppingDuringAPushLeavesTheEntryQueuedAndTheStatusAsItWas) {
    a.ligar();
    linha("sangria", "s1", kA);
    linha("sangria", "s2", kA);
    nuvem.travar("/sangria");
    a.motor->start_sync();
    a.motor->sync();
    ASSERT_TRUE(nuvem.aguardarTravada());
    ASSERT_TRUE(aguardar([&] { return a.app->baseCentralizada.status.value() == EnumStatusCloud::sincronizandoEnviandoDados; }));
    // The screens go on while the pass waits on the network.
    bool atendeu = false;
    QTimer::singleShot(0, [&] { atendeu = true; });
    EXPECT_TRUE(aguardar([&] { return atendeu; }, 2000));
    EXPECT_EQ(a.app->sincInfo.operacao.value(), QStringLiteral("registros de sangria"));
    a.motor->stop_sync();
    nuvem.liberar();
    ASSERT_TRUE(aguardar([&] { return !a.motor->ocupado(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(BancoReal::fila(), (QStringList{"sangria/s1/insert", "sangria/s2/insert"}));
    EXPECT_EQ(a.app->baseCentralizada.status.value(), EnumStatusCloud::sincronizandoEnviandoDados);
    EXPECT_EQ(a.app->sincInfo.operacao.value(), QString());
    EXPECT_EQ(nuvem.contar("GET", "/sincronizacoes"), 0u);
}

TEST_F(Ciclo, AnEngineThatGoesWithItsInstallationEndsItsRunningPassFirst) {
    b.ligar();
    for (const char *id : {"s1", "s2", "s3"}) mudancaDeOutro("sangria", id);
    // The pass is held in its first change until the engine is going.
    std::atomic<bool> chegou{false}, podeSeguir{false}, voltou{false};
    b.gravacoes->aoGravar = [&](const QString &l) {
        if (l != QStringLiteral("sincFromCloud sangria s1")) return;
        chegou = true;
        while (!podeSeguir) QThread::msleep(1);
        voltou = true;
    };
    b.motor->sync();
    ASSERT_TRUE(aguardar([&] { return chegou.load(); }));
    QTimer::singleShot(0, [&] { podeSeguir = true; });
    b.motor.reset();
    EXPECT_TRUE(voltou.load()) << "the pass goes on after the engine is gone";
    podeSeguir = true;
    // It ended at its next step: nothing after the change it was in.
    EXPECT_EQ(b.gravacoes->todas().filter(QStringLiteral("sincFromCloud")), QStringList{"sincFromCloud sangria s1"});
    EXPECT_FALSE(existe("sangria", "s2"));
    EXPECT_EQ(b.linhaEstado().ultimoIdSincronizado, 0);
    b.gravacoes->aoGravar = {};
}

TEST_F(Ciclo, ATickDuringARunningPassDoesNothing) {
    a.ligar();
    linha("sangria", "s1", kA);
    nuvem.travar("/sangria");
    a.motor->sync();
    ASSERT_TRUE(nuvem.aguardarTravada());
    // Ticks that fall on the running pass start no second one.
    a.motor->sync();
    a.motor->sincronizarAgora();
    nuvem.liberar();
    ASSERT_TRUE(aguardar([&] { return !a.motor->ocupado(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(nuvem.contar("POST", "/sangria"), 1u);
    EXPECT_EQ(nuvem.contar("GET", "/sincronizacoes/"), 1u);
    EXPECT_TRUE(BancoReal::fila().isEmpty());
    EXPECT_EQ(a.app->baseCentralizada.status.value(), EnumStatusCloud::sincronizado);
}

TEST_F(Ciclo, ChangeLogAnswersDecideThePull) {
    struct Caso {
        const char *nome;
        int status;
        EnumStatusCloud fim;
        QString mensagem;  // contained in the stored error; empty: none
        size_t autenticacoes;
    };
    const Caso casos[] = {
        {"empty answer", 204, EnumStatusCloud::erro, QStringLiteral("Erro ao buscar dados da nuvem.\nErro: \"Resposta vazia.\""), 0},
        {"token refused once", 401, EnumStatusCloud::sincronizado, QString(), 1},
        {"newer devices", 426, EnumStatusCloud::erro,
         QStringLiteral("A versão do sistema está inferior à versão dos demais dispositivos desta empresa.\n"
                        "Atualize-o para continuar com a sincronização."),
         0},
        {"conflict", 409, EnumStatusCloud::erro, QStringLiteral("Erro ao buscar dados da nuvem.\nErro: \""), 0},
    };
    a.ligar();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        nuvem.esquecerPedidos();
        nuvem.forcar("GET", "/sincronizacoes/", c.status);
        a.passar();
        EXPECT_EQ(a.app->baseCentralizada.status.value(), c.fim);
        const auto guardada = a.linhaEstado().mensagemErro;
        if (c.mensagem.isEmpty()) { EXPECT_FALSE(guardada.has_value()); }
        else EXPECT_TRUE(guardada && guardada->startsWith(c.mensagem)) << guardada.value_or("null").toStdString();
        EXPECT_EQ(nuvem.contar("POST", "/usuarios/autenticar"), c.autenticacoes);
    }
    // An empty list is a normal pass: the error goes, the row is saved.
    a.passar();
    EXPECT_EQ(a.app->baseCentralizada.status.value(), EnumStatusCloud::sincronizado);
    EXPECT_FALSE(a.linhaEstado().mensagemErro.has_value());
}

TEST_F(Ciclo, TheLastAppliedChangeIsSavedWhenALaterOneFails) {
    nuvem.proximoIdDoLog(101);
    b.ligar();
    for (const char *id : {"s101", "s102", "s103", "s104", "s105"}) mudancaDeOutro("sangria", id, 0, QString(id) != "s103");
    b.passar();
    EXPECT_EQ(b.linhaEstado().ultimoIdSincronizado, 102);
    EXPECT_EQ(b.app->baseCentralizada.ultimoIdSincronizado.value(), 102);
    EXPECT_EQ(b.app->baseCentralizada.status.value(), EnumStatusCloud::erro);
    EXPECT_TRUE(existe("sangria", "s102"));
    EXPECT_FALSE(existe("sangria", "s104"));

    nuvem.esquecerPedidos();
    mudancaDeOutro("sangria", "s103", 1);  // the record is back (and changed again)
    b.passar();
    EXPECT_EQ(nuvem.pedidos().front(), "GET /sincronizacoes/102/filtrar");
    EXPECT_EQ(b.app->baseCentralizada.ultimoIdSincronizado.value(), 106);
    // Applied changes reach the row with its next save, not at the end of the pass.
    EXPECT_EQ(b.linhaEstado().ultimoIdSincronizado, 102);
    for (const char *id : {"s103", "s104", "s105"}) EXPECT_TRUE(existe("sangria", id)) << id;
}

TEST_F(Ciclo, ADeletionTheCloudNoLongerHasStoresNothingAndThePullGoesOn) {
    b.ligar();
    mudancaDeOutro("sangria", "apagada", 2, false);
    mudancaDeOutro("sangria", "s2", 0);
    mudancaDeOutro("tabela_que_nao_existe", "x", 0, false);
    b.passar();
    EXPECT_EQ(b.app->baseCentralizada.status.value(), EnumStatusCloud::sincronizado);
    EXPECT_EQ(b.app->baseCentralizada.ultimoIdSincronizado.value(), 3);
    EXPECT_FALSE(existe("sangria", "apagada"));
    EXPECT_TRUE(existe("sangria", "s2"));
}

// A record the cloud holds broken can never be stored here as it is: the
// pull sets it aside, its raw record and reason in the day's log, and goes on
// with the changes after it; a later pass does not ask for it again. (A
// record the cloud does not give still stops the pull, to be asked again.)
TEST_F(Ciclo, ARecordTheCloudHoldsBrokenIsSetAsideAndThePullGoesOn) {
    b.ligar();
    mudancaDeOutro("sangria", "s1");
    const std::string outro = "cccccccc-0000-0000-0000-00000000000c";
    struct Quebrado {
        const char *id;
        nlohmann::ordered_json registro;
        const char *motivo;
    };
    const std::vector<Quebrado> quebrados = {
        {"s2", {{"id", "s2"}, {"dataHoraCriado", "2024-05-31T10:00:00.000"}, {"idDispositivo", outro},
                {"colunas", {{"id_dispositivo", outro}, {"valor", nullptr}}}},
         "NOT NULL constraint failed: sangria.valor"},
        {"s3", {{"id", "s3"}, {"dataHoraCriado", "2024-05-31T10:00:00.000"}, {"idDispositivo", outro}}, "colunas"},
    };
    for (const Quebrado &q : quebrados) {
        nuvem.gravar("sangria", q.registro);
        nuvem.registrarMudanca("sangria", q.id, 0, outro);
    }
    mudancaDeOutro("sangria", "s4");
    b.passar();
    EXPECT_EQ(b.app->baseCentralizada.status.value(), EnumStatusCloud::sincronizado);
    EXPECT_FALSE(b.app->baseCentralizada.mensagemErro.value().has_value());
    EXPECT_EQ(b.app->baseCentralizada.ultimoIdSincronizado.value(), 4);
    EXPECT_TRUE(existe("sangria", "s1"));
    EXPECT_TRUE(existe("sangria", "s4"));
    for (const Quebrado &q : quebrados) {
        SCOPED_TRACE(q.id);
        EXPECT_FALSE(existe("sangria", QString::fromLatin1(q.id)));
        const QString entrada = QStringLiteral("\"id\":\"%1\"").arg(QString::fromLatin1(q.id));
        EXPECT_EQ(logs_do_dia::entradasCom(entrada), 1);
        EXPECT_GE(logs_do_dia::entradasCom(QString::fromLatin1(q.motivo)), 1);
    }
    nuvem.esquecerPedidos();
    b.passar();
    EXPECT_EQ(nuvem.pedidos().front(), "GET /sincronizacoes/4/filtrar");
}

// In a first upload, a record the cloud refuses for what it holds is set
// aside (the record and the cloud's answer in the log) and told once the load
// ends; the rest of its page goes up. A refusal of every record of a page is
// the page's: the upload fails, as it did.
TEST_F(Ciclo, TheWholeUploadSetsAsideARecordTheCloudRefusesAndSendsTheRest) {
    a.ligar();
    const char *ids[] = {"s1", "s2", "s3"};
    int minuto = 0;
    for (const char *id : ids)
        linha("sangria", QString::fromLatin1(id), kA,
              {{"valor", 2.5}, {"data_hora_criado", QStringLiteral("2026-01-05T10:0%1:00.000").arg(minuto++)}});
    LoadingDialogController progresso(QStringLiteral("Aguarde..."));
    auto servico = a.lista->getSincServiceFromNomeEntidade(QStringLiteral("sangria"));
    // The page, then the earliest record alone.
    nuvem.forcar("POST", "/sangria/carga-inicial", 400, 2, {{"message", "Valor inválido."}});
    ASSERT_NO_THROW(servico->enviarCargaInicial(progresso));
    EXPECT_FALSE(nuvem.registro("sangria", "s1"));
    EXPECT_TRUE(nuvem.registro("sangria", "s2"));
    EXPECT_TRUE(nuvem.registro("sangria", "s3"));
    EXPECT_EQ(logs_do_dia::entradasCom(QStringLiteral("\"id\":\"s1\"")), 1);
    EXPECT_EQ(sinc_base::tomarDeixadosDeFora().toStdString(),
              "Um registro deste dispositivo não pôde ser enviado para a nuvem e ficou só neste dispositivo (1 de registros de "
              "sangria). Os demais dados foram enviados. Os detalhes foram gravados no registro de erros do dia.");

    nuvem.forcar("POST", "/sangria/carga-inicial", 400, 4);
    EXPECT_THROW(servico->enviarCargaInicial(progresso), ApiException);
    EXPECT_EQ(sinc_base::tomarDeixadosDeFora(), QString());
}

TEST_F(Ciclo, ADownloadRunsTheDatabaseTriggersOnlyForSalesAndStockAdjustments) {
    a.ligar();
    auto db = SQFLiteHelper::getDb();
    auto ordenadas = [&] {
        QStringList t = SQFliteUtils::getAllTriggers(*db);
        t.sort();
        return t;
    };
    auto chaves = [&] { return db->query("PRAGMA foreign_keys").first().value("foreign_keys").toInt(); };
    const QStringList todas = ordenadas();
    ASSERT_FALSE(todas.isEmpty());
    db->execute("PRAGMA foreign_keys = ON");
    QStringList comTriggers;
    bool chavesLigadas = false;
    QString falharEm;
    a.gravacoes->aoGravar = [&](const QString &l) {
        if (!l.startsWith(QStringLiteral("buscarCargaInicial "))) return;
        const QString entidade = l.mid(19);
        if (!SQFliteUtils::getAllTriggers(*db).isEmpty()) comTriggers << entidade;
        if (chaves() == 1) chavesLigadas = true;
        if (entidade == falharEm) throw AppException(QStringLiteral("Falha de rede."));
    };
    LoadingDialogController progresso{QStringLiteral("Aguarde...")};
    BaseCentralizadaDto record = a.linhaEstado();
    a.motor->buscarCargaInicial(progresso, record);
    EXPECT_EQ(comTriggers.join(QLatin1Char(',')), QStringLiteral("venda,prod_ajuste_estoque"));
    EXPECT_FALSE(chavesLigadas);
    EXPECT_EQ(ordenadas(), todas);
    EXPECT_EQ(chaves(), 1);
    EXPECT_EQ(a.linhaEstado().tabelasSincronizadas.size(), SincServicesList::kTamanho);

    // A failure midway puts both back as well and keeps the resources done.
    comTriggers.clear();
    falharEm = QStringLiteral("produto");
    record = a.linhaEstado();
    record.tabelasSincronizadas.clear();
    EXPECT_THROW(a.motor->buscarCargaInicial(progresso, record), AppException);
    EXPECT_EQ(comTriggers.join(QLatin1Char(',')), QString());
    EXPECT_EQ(ordenadas(), todas);
    EXPECT_EQ(chaves(), 1);
    const QStringList feitas = a.linhaEstado().tabelasSincronizadas;
    ASSERT_EQ(feitas.size(), SincServicesList::posicaoDe(QStringLiteral("produto")) - 1);
    EXPECT_EQ(feitas.last(), QStringLiteral("config_ponto_impressao"));
    a.gravacoes->aoGravar = {};
}

TEST(CicloLista, AnEntityWaitingForItsServiceKeepsItsEntries) {
    NuvemDosGravadores nuvem;
    Terminal a(kA, {"sangria"});
    a.ligar();
    linha("sangria", "s1", kA);
    linha("suprimento", "p1", kA);
    linha("fechamento_caixa_forma_pagamento", "f1", kA);
    a.passar();
    EXPECT_EQ(BancoReal::fila(), QStringList{"sangria/s1/insert"});
    EXPECT_TRUE(nuvem.registro("suprimento", "p1").has_value());
    EXPECT_EQ(nuvem.contar("POST", "/fechamento_caixa_forma_pagamento"), 0u);
    EXPECT_EQ(a.app->baseCentralizada.status.value(), EnumStatusCloud::sincronizado);
    SQFLiteHelper::closeDb();
}

// After a repair that could not count the sales it lost, a pass first reads
// the cloud's copy of this device's sales, newest page first, down to the
// number the repair vouched for: 10 pages here. Stopped, or with its engine
// going (whose teardown waits for the pass on the screen's thread), it ends at
// the next page, the check left for a later pass.
TEST(CicloNumeracao, AStoppedOrGoingSyncEndsTheNumberingCheckAtItsNextPage) {
    for (const bool encerrar : {false, true}) {
        SCOPED_TRACE(encerrar ? "the engine goes" : "the sync stopped");
        NuvemDosGravadores nuvem;
        Terminal a(kA, {"venda"});
        ASSERT_NO_THROW(a.lista->registrar(SincServicesList::posicaoDe(QStringLiteral("venda")), std::make_shared<VendaSincService>()));
        a.ligar();
        for (int n = 1; n <= 400; ++n) {  // two pages
            VendaDto v = vendas_exemplo::balcao(QStringLiteral("v-%1").arg(n));
            v.codigoVenda = n;
            v.codigoDispositivo = 1;
            nuvem.gravar("vendas", VendaContract(v, vendas_exemplo::kOutro).toJson());
        }
        VendaRepositoryLocal::numerarDepoisDe(*SQFLiteHelper::getDb(), 1, 10, true);
        std::atomic<bool> chegou{false}, podeSeguir{false};
        nuvem.aoChegar([&](const std::string &p) {
            if (p != "GET /vendas/0/offset/200/limit") return;
            chegou = true;
            while (!podeSeguir) QThread::msleep(1);
        });
        a.motor->start_sync();
        a.motor->sync();
        ASSERT_TRUE(aguardar([&] { return chegou.load(); }));
        if (encerrar) {
            QTimer::singleShot(0, [&] { podeSeguir = true; });
            a.motor.reset();
        } else {
            a.motor->stop_sync();
            podeSeguir = true;
            ASSERT_TRUE(aguardar([&] { return !a.motor->ocupado(); }));
        }
        podeSeguir = true;
        nuvem.aoChegar({});
        EXPECT_EQ(nuvem.contar("GET", "/vendas/"), 2u) << "the count and one page";
        EXPECT_EQ(VendaRepositoryLocal::criar()->getProximoCodigoVenda(), 11);
        EXPECT_EQ(SQFLiteHelper::getDb()->query(QStringLiteral("SELECT 1 FROM venda_numeracao_conferencia")).size(), 1)
            << "asked again by a later pass";
        SQFLiteHelper::closeDb();
    }
}

namespace {

// Rows a repair put back in part, listed as it lists them.
void refeitas(const QStringList &ids) {
    for (const QString &id : ids)
        SQFLiteHelper::getDb()->execute(QStringLiteral("INSERT INTO linha_refeita_conferencia (id_linha_refeita_conferencia, "
                                                       "data_hora_criado, tabela, chave) VALUES (?, ?, 'sangria', ?)"),
                                        {generateUuidV1(), dateTimeToIso(QDateTime::currentDateTime()), id});
}
QStringList aTrazer() {
    QStringList out;
    for (const auto &r : SQFLiteHelper::getDb()->query(QStringLiteral("SELECT chave FROM linha_refeita_conferencia WHERE data_hora_deletado IS NULL "
                                                                          "ORDER BY chave")))
        out << r.first().toString();
    return out;
}
// The withdrawal as the cloud's copy holds it whole.
nlohmann::ordered_json inteira(const QString &id) {
    return {{"id", id.toStdString()}, {"dataHoraCriado", "2024-05-31T10:00:00.000"}, {"dataHoraDeletado", nullptr},
            {"dataHoraUltimaAlteracao", nullptr}, {"idDispositivo", kA.toStdString()},
            {"colunas", {{"id_dispositivo", kA.toStdString()}, {"valor", -42.5}, {"observacao", "Depósito no banco"}}}};
}

}  // namespace

// Withdrawals a repair put back in part, each with a change queued on it
// here: the pass asks the cloud for each before anything goes up. The read of
// one failing, its change waits in the queue and the cloud keeps its record;
// one the cloud has none of goes up as it is. The next pass brings the first
// whole, and only then sends it.
TEST_F(Ciclo, AChangeOnARowPutBackInPartWaitsUntilTheCloudGaveItWhole) {
    a.ligar();
    linha("sangria", "s1", kA, {{"valor", 0.0}});
    linha("sangria", "s2", kA, {{"valor", 0.0}});
    refeitas({"s1", "s2"});
    nuvem.gravar("sangria", inteira("s1"));
    nuvem.forcar("GET", "/sangria/s1", 500);
    a.passar();
    EXPECT_EQ(nuvem.registro("sangria", "s1"), inteira("s1"));
    EXPECT_EQ(BancoReal::fila(), QStringList{"sangria/s1/insert"});
    EXPECT_EQ(aTrazer(), QStringList{"s1"});
    ASSERT_TRUE(nuvem.registro("sangria", "s2"));
    EXPECT_EQ((*nuvem.registro("sangria", "s2"))["colunas"]["valor"], 0.0);

    a.passar();
    EXPECT_TRUE(aTrazer().isEmpty());
    EXPECT_TRUE(BancoReal::fila().isEmpty());
    const auto aqui = SQFLiteHelper::getDb()->query("SELECT valor, observacao FROM sangria WHERE id_sangria = 's1'").first();
    EXPECT_DOUBLE_EQ(aqui.value("valor").toDouble(), -42.5);
    EXPECT_EQ(aqui.value("observacao").toString(), QStringLiteral("Depósito no banco"));
    EXPECT_EQ((*nuvem.registro("sangria", "s1"))["colunas"]["valor"], -42.5);
    EXPECT_EQ((*nuvem.registro("sangria", "s1"))["colunas"]["observacao"], "Depósito no banco");
}

// A withdrawal a repair put back in part, edited here while offline (its
// update queued): the next pass brings the cloud's whole record in its place,
// so the edit is not kept; the shop is told, with the refusal's words, and
// the queued update, which would only send the cloud's record back, goes.
TEST_F(Ciclo, AnOfflineEditOfARowPutBackInPartThatTheCloudReplacedIsTold) {
    a.ligar();
    linha("sangria", "s1", kA, {{"valor", 0.0}});
    refeitas({"s1"});
    BancoReal::limparFila();  // the repair's own insert of it went up long ago
    SQFLiteHelper::getDb()->execute(QStringLiteral("UPDATE sangria SET valor = 7.5 WHERE id_sangria = 's1'"));
    ASSERT_EQ(BancoReal::fila(), QStringList{"sangria/s1/update"});
    nuvem.gravar("sangria", inteira("s1"));
    FechaDialogosDeErro erros;
    a.passar();
    ASSERT_TRUE(aguardar([&] { return !erros.erros().isEmpty(); }));
    EXPECT_EQ(erros.erros().join('\n').toStdString(),
              "Este registro se perdeu num reparo do banco de dados e tinha sido refeito em parte: ele acaba de ser trazido "
              "inteiro da nuvem. Abra-o de novo e refaça a alteração.\n\nregistros de sangria, registro s1");
    EXPECT_TRUE(BancoReal::fila().isEmpty());
    EXPECT_DOUBLE_EQ(SQFLiteHelper::getDb()->query("SELECT valor FROM sangria WHERE id_sangria = 's1'").first().first().toDouble(), -42.5);
    EXPECT_EQ((*nuvem.registro("sangria", "s1"))["colunas"]["valor"], -42.5) << "the cloud's record is never overwritten";
    EXPECT_EQ((*nuvem.registro("sangria", "s1"))["colunas"]["observacao"], "Depósito no banco");
}

// The whole upload of a shop whose file was repaired: a row put back in part
// never goes up as a record; the whole rows do.
TEST_F(Ciclo, TheWholeUploadLeavesOutRowsPutBackInPart) {
    a.ligar();
    linha("sangria", "s1", kA, {{"valor", 0.0}});
    linha("sangria", "s2", kA, {{"valor", 3.0}});
    refeitas({"s1"});
    LoadingDialogController progresso(QStringLiteral("Aguarde..."));
    a.lista->getSincServiceFromNomeEntidade(QStringLiteral("sangria"))->enviarCargaInicial(progresso);
    EXPECT_FALSE(nuvem.registro("sangria", "s1"));
    ASSERT_TRUE(nuvem.registro("sangria", "s2"));
    EXPECT_EQ((*nuvem.registro("sangria", "s2"))["colunas"]["valor"], 3.0);
}

// Stopped while it asks for the first of them, the check ends there: the
// rest are asked by a later pass, and their changes wait meanwhile.
TEST(CicloRefeitas, AStoppedSyncEndsTheCheckAtItsNextRow) {
    NuvemDosGravadores nuvem;
    Terminal a(kA);
    a.ligar();
    for (const char *id : {"s1", "s2", "s3"}) {
        linha("sangria", id, kA, {{"valor", 0.0}});
        nuvem.gravar("sangria", inteira(id));
    }
    refeitas({"s1", "s2", "s3"});
    std::atomic<bool> chegou{false}, podeSeguir{false};
    nuvem.aoChegar([&](const std::string &p) {
        if (p != "GET /sangria/s1") return;
        chegou = true;
        while (!podeSeguir) QThread::msleep(1);
    });
    a.motor->start_sync();
    a.motor->sync();
    ASSERT_TRUE(aguardar([&] { return chegou.load(); }));
    a.motor->stop_sync();
    podeSeguir = true;
    ASSERT_TRUE(aguardar([&] { return !a.motor->ocupado(); }));
    nuvem.aoChegar({});
    EXPECT_EQ(nuvem.contar("GET", "/sangria/s2") + nuvem.contar("GET", "/sangria/s3"), 0u);
    EXPECT_EQ(aTrazer(), (QStringList{"s2", "s3"}));
    const QStringList fila = BancoReal::fila();
    EXPECT_TRUE(fila.contains("sangria/s2/insert") && fila.contains("sangria/s3/insert")) << fila.join(' ').toStdString();
    SQFLiteHelper::closeDb();
}
