// Registration of the company and the device in the fake cloud base and the
// initial loads, on real database files.
#include "app/modules/administrativo/base_centralizada/services/base_centralizada_service.h"
#include "app/modules/administrativo/base_centralizada/services/dispositivo_cliente_service.h"
#include "app/modules/administrativo/dados_empresa/services/dados_empresa_service.h"
#include "app/shared/database/sqflite_ponto_restauracao.h"
#include "app/shared/utils/encrypt.h"
#include "tests/sincronizacao/fila_fixture.h"
#include "tests/sincronizacao/terminal_fixture.h"

#include <QFile>
#include <QProcess>

namespace {

using Json = nlohmann::ordered_json;

// A terminal with the registration service over its own database and engine.
struct Instalacao : Terminal {
    // A test may change this after construction, as the one with two devices does, because the
    // service asks for it through a function.
    QString serialHardware = QStringLiteral("hw-serial-1");
    // Shared with the service, so a test looks up device rows through the same object that the
    // service uses.
    std::shared_ptr<DispositivoClienteService> dispositivos = std::make_shared<DispositivoClienteService>();
    std::shared_ptr<BaseCentralizadaService> servico;
    // Tests cancel a running load by setting the cancel mark on this object.
    LoadingDialogController progresso{QStringLiteral("Aguarde...")};

    // The list names entities that are left without their service; the test of a refused
    // activation passes "venda".
    explicit Instalacao(const QStringList &semServico = {}) : Terminal(QString(), semServico) {
        BaseCentralizadaService::Dependencias d;
        d.appConfig = std::make_shared<AppConfigService>();
        d.dadosEmpresa = std::make_shared<DadosEmpresaService>();
        d.dispositivos = dispositivos;
        d.sincronizacao = motor;
        // A local copy is needed because a member can't be captured by value under its own name;
        // the function then holds the pointer itself and not this object.
        auto a = app;
        d.app = [a] { return a; };
        // This function holds the object's address, so the installation must stay where it is for
        // as long as the service is used.
        d.serialHardware = [this] { return serialHardware; };
        servico = std::make_shared<BaseCentralizadaService>(d);
    }
    // The company record of this terminal (sync off, stored locally).
    void empresa(const QString &cpfCnpj = kCnpjEmpresa) {
        // This terminal is put in use first because the insert below names no database; with two
        // terminals in a test the row could otherwise land in the other's.
        usar();
        BancoReal::inserir("dados_empresa", "empresa-1",
                           {{"nome", "Bar do Zé"}, {"cpf_cnpj", cpfCnpj}, {"email", "ze@bar.com.br"}});
    }
    BaseCentralizadaDto estado() const { return linhaEstado(); }
};

// Each test gets its own cloud, and all terminals built within the test talk to that one.
struct Registro : ::testing::Test {
    NuvemDosGravadores nuvem;
    void SetUp() override { SQFlitePontoDeRestauracao::setPausaMs(0, 0); }
    void TearDown() override {
        // The open database and the bearer token are shared by the whole process, so they are
        // dropped here and don't reach the next test.
        SQFLiteHelper::closeDb();
        BaseCentralizadaApi::setBearerToken(QString());
    }
    // The company in the cloud with one product: its download has something to cancel.
    std::string empresaComProdutoNaNuvem() {
        // The true marks the company's initial load as done, which makes a terminal that joins it
        // download instead of send.
        const std::string id = nuvem.cadastrarEmpresa(kCnpjEmpresa.toStdString(), true);
        nuvem.gravar("produto", {{"id", "p1"}, {"dataHoraCriado", "2024-05-31T10:00:00.000"}, {"dataHoraDeletado", nullptr},
                                 {"dataHoraUltimaAlteracao", nullptr}, {"idDispositivo", "outro"}, {"colunas", Json::object()}});
        return id;
    }
    // A missing key gives an empty text, so a comparison fails with a readable message; a value
    // that isn't a text, null included, still throws.
    static QString texto(const Json &j, const char *k) { return QString::fromStdString(j.value(k, std::string())); }
    static QStringList metodos(NuvemFalsa &n, const std::string &prefixo) {
        QStringList out;
        for (const auto &p : n.pedidos())
            if (p.find(prefixo) != std::string::npos) out << QString::fromStdString(p);
        return out;
    }
};

}  // namespace

TEST_F(Registro, ABlankCpfCnpjIsRefusedWithoutARequest) {
    Instalacao t;
    t.usar();
    // A number made only of spaces must be refused just like an empty one.
    for (const QString &cpf : {QString(), QStringLiteral("   ")}) {
        try {
            t.servico->empresaCadastrada(cpf);
            FAIL();
        } catch (const AppException &e) {
            EXPECT_EQ(e.message(), QStringLiteral("O campo CPF/CNPJ é obrigatório para ativar a sincronização com a nuvem."));
        }
    }
    // This has to come before the two lookups below, which do send requests.
    EXPECT_TRUE(nuvem.pedidos().empty());
    EXPECT_FALSE(t.servico->empresaCadastrada(kCnpjEmpresa));  // 404: not registered
    // The load of this company isn't done, yet it counts as registered: the answer doesn't depend
    // on the load.
    nuvem.cadastrarEmpresa(kCnpjEmpresa.toStdString(), false);
    EXPECT_TRUE(t.servico->empresaCadastrada(kCnpjEmpresa));  // empty answer: registered
}

// Registration and load are two steps. The first creates the company and the device in the cloud
// and returns the record; the second sends the local rows because the record says that no load was
// made yet. What the load doesn't carry is left in the queue.
TEST_F(Registro, ANewCompanySendsThisTerminalsDataAsTheInitialLoad) {
    Instalacao t;
    t.empresa();
    // The row starts under another device id, so that the check on the cloud's copy can tell
    // whether it was given to the new device.
    BancoReal::inserir("sangria", "s1", {{"id_dispositivo", "antigo"}});
    BancoReal::inserir("venda", "v1", {{"id_dispositivo", "antigo"}, {"tipo_venda", 1},
                                       {"data_hora_finalizada", "2024-05-31T10:00:00.000"}});
    BancoReal::inserir("prod_foto", "f1");

    BaseCentralizadaDto record = t.servico->cadastrarBaseCentralizada(t.info);
    const auto empresa = nuvem.empresa(kCnpjEmpresa.toStdString());
    ASSERT_TRUE(empresa.has_value());
    EXPECT_TRUE(empresa->ativa);
    EXPECT_EQ(record.idEmpresa, QString::fromStdString(empresa->id));
    EXPECT_EQ(record.codigoDispositivo, 1);
    EXPECT_FALSE(record.cargaInicial);
    // The first request is the one that registers the company; it already describes the device,
    // under the application's serial and not the hardware's.
    const Json corpo = Json::parse(nuvem.pedidosCompletos()[0].body);
    EXPECT_EQ(texto(corpo, "dispositivoSerial"), QStringLiteral("app-serial-1"));
    EXPECT_EQ(texto(corpo, "dispositivoModelo"), QStringLiteral("CAIXA-01"));
    // The password sent is the company's own number, encrypted.
    EXPECT_EQ(texto(corpo, "senha"), Encrypt::encrypt(kCnpjEmpresa));
    // The application state must already hold the new device id, before any load begins.
    EXPECT_EQ(t.app->baseCentralizada.idDispositivo.value(), record.idDispositivo);

    // From here on the list holds the requests of the load alone.
    nuvem.esquecerPedidos();
    t.servico->realizarSincronizacaoInicial(t.progresso, record);
    const BaseCentralizadaDto fim = t.estado();
    EXPECT_TRUE(fim.ativada && fim.cargaInicial);
    EXPECT_FALSE(fim.sincronizando);
    // The list of tables only records progress, so it is emptied once the load is complete.
    EXPECT_TRUE(fim.tabelasSincronizadas.isEmpty());
    EXPECT_TRUE(nuvem.empresa(kCnpjEmpresa.toStdString())->cargaInicial);
    // The cloud was cleared from the last resource to the first, then every
    // table with rows was sent in list order, then the load was completed.
    // (each table with rows clears its copy again before it is sent).
    const QStringList limpezas = metodos(nuvem, "/remover/todos");
    // Clearing the 53 resources gives 53 requests, and each table with rows adds one more, hence
    // more than 53 in all.
    ASSERT_GT(limpezas.size(), 53);
    EXPECT_EQ(limpezas.front(), QStringLiteral("DELETE /busca_preco_vinculacao/remover/todos"));
    // Index 52 is the last request of the first round. It clears cidade, the first resource,
    // because that round runs backwards through the list.
    EXPECT_EQ(limpezas[52], QStringLiteral("DELETE /cidade/remover/todos"));
    EXPECT_TRUE(limpezas.mid(53).contains(QStringLiteral("DELETE /sangria/remover/todos")));
    const auto sangria = nuvem.registros("sangria");
    ASSERT_EQ(sangria.size(), 1u);
    EXPECT_EQ(sangria[0]["colunas"]["id_dispositivo"], record.idDispositivo.toStdString());  // the rows became this device's
    // Completion must be the last request: once it is accepted the cloud counts the load as done,
    // so nothing may still be on its way.
    EXPECT_EQ(nuvem.pedidos().back(), "POST /empresas/carga-inicial/" + empresa->id + "/concluir");
    // This device's row, and what the upload does not carry, wait in the queue.
    const auto linha = t.dispositivos->getByIdDispositivo(record.idDispositivo);
    ASSERT_TRUE(linha.has_value());
    EXPECT_EQ(linha->nome, QStringLiteral("Dispositivo 01"));
    // The sangria row is missing here because the load itself carried it; the photo and the sale
    // were not carried and wait to be sent one by one.
    EXPECT_EQ(BancoReal::fila(), (QStringList{"dispositivo_cliente/" + *linha->fields.id + "/insert", "prod_foto/f1/insert",
                                              "venda/v1/insert"}));
    EXPECT_EQ(t.app->baseCentralizada.status.value(), EnumStatusCloud::sincronizado);
}

// The lookup goes from the hardware serial to the application serial and registers a new device
// only when both are unknown. A device known by either keeps its cloud id and code.
TEST_F(Registro, TheDeviceIsFoundByItsHardwareSerialByTheAppSerialOrRegistered) {
    struct Caso {
        const char *nome;
        std::string serialNaNuvem;  // empty: not known
        int codigo;
        std::vector<std::string> pedidos;
    };
    // The requests show where each search stops: one lookup and an update for the hardware serial,
    // two lookups for the application serial, two lookups and a registration when neither is
    // known.
    const Caso casos[] = {
        {"hardware serial", "hw-serial-1", 4, {"GET /dispositivos/serial/hw-serial-1", "PUT /dispositivos"}},
        {"application serial", "app-serial-1", 5,
         {"GET /dispositivos/serial/hw-serial-1", "GET /dispositivos/serial/app-serial-1"}},
        {"neither", "", 1,
         {"GET /dispositivos/serial/hw-serial-1", "GET /dispositivos/serial/app-serial-1", "POST /dispositivos"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A new cloud for each case keeps the devices of earlier cases from being found, and lets
        // the device registered in the last case get code 1.
        NuvemDosGravadores n;
        const std::string idEmpresa = n.cadastrarEmpresa(kCnpjEmpresa.toStdString(), true);
        std::string id;
        if (!c.serialNaNuvem.empty()) id = n.cadastrarDispositivo(idEmpresa, c.serialNaNuvem, c.codigo);
        Instalacao t;
        t.usar();
        const DispositivoCloud d = t.servico->tratarCadastroDispositivoCloud(t.info, QString::fromStdString(idEmpresa));
        // The lists are compared whole, so an extra request or another order fails too.
        EXPECT_EQ(n.pedidos(), c.pedidos);
        EXPECT_EQ(d.codigo, c.codigo);
        // In the last case the cloud makes up the id, so there is none to compare with.
        if (!id.empty()) {
            EXPECT_EQ(d.id.toStdString(), id);
        }
        if (c.pedidos.back() == "PUT /dispositivos") {
            // The device found by its hardware serial is written back as active and with the
            // application serial.
            const Json put = Json::parse(n.pedidosCompletos().back().body);
            EXPECT_EQ(put["Ativo"], true);
            EXPECT_EQ(put["serial"], "app-serial-1");
        }
    }
}

// Both devices see a load not yet made, so both would try to send it. The first to ask gets the
// right to send, and the other is turned away before it touches the cloud's data.
TEST_F(Registro, ASecondDeviceIsRefusedWhileAnotherSendsTheLoad) {
    const std::string idEmpresa = nuvem.cadastrarEmpresa(kCnpjEmpresa.toStdString(), false);
    Instalacao primeiro;
    primeiro.serialHardware = "hw-1";
    // Both serials have to differ between the two terminals; a shared one would make the lookup
    // return the same device, and the second would not get code 2.
    primeiro.info["serial"] = "app-1";
    primeiro.empresa();
    BaseCentralizadaDto r1 = primeiro.servico->buscarCadastroNoCloud(primeiro.info);
    EXPECT_FALSE(r1.cargaInicial);
    // The question has an effect: once answered with true, the cloud holds this device as the
    // sender, which is what refuses the second one below.
    EXPECT_TRUE(primeiro.servico->podeEnviarCargaInicial(r1.idDispositivo));  // it begins sending

    Instalacao segundo;
    segundo.serialHardware = "hw-2";
    segundo.info["serial"] = "app-2";
    segundo.empresa();
    BaseCentralizadaDto r2 = segundo.servico->buscarCadastroNoCloud(segundo.info);
    EXPECT_EQ(r2.codigoDispositivo, 2);
    nuvem.esquecerPedidos();
    try {
        segundo.servico->realizarSincronizacaoInicial(segundo.progresso, r2);
        FAIL();
    } catch (const AppException &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Outro dispositivo já iniciou o processo de envio da carga inicial")));
    }
    // The question is the only request made. Had the clearing come first, the rows already sent by
    // the first device would be gone.
    EXPECT_EQ(nuvem.pedidos(), std::vector<std::string>{"GET /empresas/dispositivo-inicial/" + r2.idDispositivo.toStdString()});
    // A refusal must not leave the state as if a load were under way, or the next start would take
    // it for an interrupted one.
    EXPECT_FALSE(segundo.estado().sincronizando);
    (void)idEmpresa;
}

// The stored list of tables decides where a download goes on: the resources in it are skipped and
// the rest are fetched in list order.
TEST_F(Registro, AnInterruptedDownloadResumesAtTheFourthResource) {
    nuvem.cadastrarEmpresa(kCnpjEmpresa.toStdString(), true);
    Instalacao t;
    t.empresa();
    BaseCentralizadaDto record = t.servico->buscarCadastroNoCloud(t.info);
    // The rest of the test needs the download path, which is taken only when the company's load is
    // already done.
    ASSERT_TRUE(record.cargaInicial);
    BancoReal::inserir("sangria", "local", {{"id_dispositivo", "x"}});
    // Three resources were fetched before the program closed.
    record.sincronizando = true;
    // This is the cloud's last id as noted when the download began. It has to be kept: asking
    // again could give a later id and skip the changes made in between.
    record.ultimoIdSincronizado = 1;
    // These are the first three resources in list order, the same order in which the load would
    // have noted them.
    record.tabelasSincronizadas = {"cidade", "config_fiscal", "financeiro_config"};
    // Saving puts the half-done state in the database, and the returned record is the one passed
    // on, as after a restart.
    record = t.servico->saveOrUpdate(record);
    nuvem.esquecerPedidos();

    t.servico->realizarSincronizacaoInicial(t.progresso, record);
    const QStringList cargas = t.gravacoes->todas().filter("buscarCargaInicial");
    // The 53 resources less the 3 already listed.
    ASSERT_EQ(cargas.size(), 50);
    EXPECT_EQ(cargas.front(), QStringLiteral("buscarCargaInicial fechamento_caixa"));
    EXPECT_EQ(nuvem.contar("GET", "/sincronizacoes/ultimo"), 0u);  // not asked again
    const BaseCentralizadaDto fim = t.estado();
    EXPECT_TRUE(fim.ativada && fim.cargaInicial);
    EXPECT_FALSE(fim.sincronizando);
    // Still the id noted at the beginning, and not one taken at the end.
    EXPECT_EQ(fim.ultimoIdSincronizado, 1);
    // This device had no row and no till: both made, the row named by its code.
    const auto linha = t.dispositivos->getByIdDispositivo(fim.idDispositivo);
    ASSERT_TRUE(linha.has_value());
    EXPECT_EQ(linha->nome, QStringLiteral("Dispositivo 01"));
    const auto caixa = FechamentoCaixaRepositoryLocal().getCurrent(fim.idDispositivo);
    ASSERT_TRUE(caixa.has_value());
    EXPECT_TRUE(caixa->isAberto());
    // Both reach the other devices by the queue.
    EXPECT_EQ(BancoReal::fila(), (QStringList{"dispositivo_cliente/" + *linha->fields.id + "/insert",
                                              "fechamento_caixa/" + *caixa->fields.id + "/insert"}));
}

// A restore point already kept under this second's name neither fails the
// end of a download nor is overwritten.
TEST_F(Registro, ARestorePointKeptInTheSameSecondIsNotOverwritten) {
    Instalacao t;
    SQFLiteHelper::getDb();
    SQFlitePontoDeRestauracao::criar();
    // The file takes the dated name of the present second, the name that the renaming below is
    // about to want.
    QFile velho(SQFlitePontoDeRestauracao::nomeDatado());
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    velho.write("anterior");
    velho.close();
    ASSERT_NO_THROW(SQFlitePontoDeRestauracao::renomearComTimestamp());
    // The plain name must be free again, since a point found there is treated as the current one.
    EXPECT_FALSE(QFileInfo::exists(SQFlitePontoDeRestauracao::pontoAtual()));
    // The planted file and the new point, which had to take another name.
    EXPECT_EQ(SQFlitePontoDeRestauracao::pontosRestauracao().size(), 2);
    ASSERT_TRUE(velho.open(QIODevice::ReadOnly));
    EXPECT_EQ(velho.readAll(), QByteArray("anterior"));
}

// The download works on the real database after keeping a copy of it, the restore point. A cancel
// writes that copy back, resets the sync state and keeps the point under a dated name.
TEST_F(Registro, ACancelledDownloadPutsTheDatabaseBack) {
    const std::string idEmpresa = empresaComProdutoNaNuvem();
    Instalacao t;
    t.empresa();
    // The amount identifies the row, so that finding it at the end shows the old data is back.
    BancoReal::inserir("sangria", "local", {{"id_dispositivo", "x"}, {"valor", 7.0}});
    BaseCentralizadaDto record = t.servico->buscarCadastroNoCloud(t.info);
    // With the connection closed no write is pending outside the file, so the copy made below is
    // complete.
    SQFLiteHelper::closeDb();
    const QString banco = SQFLiteHelper::getPath();
    const QString antes = t.dir.filePath("antes.db");
    ASSERT_TRUE(QFile::copy(banco, antes));
    // The hook runs on each recorded line. Cancelling at the product comes in the middle of the
    // download, after earlier resources were handled, so there is something to undo.
    t.gravacoes->aoGravar = [&](const QString &l) {
        if (l == QStringLiteral("buscarCargaInicial produto")) t.progresso.setCancel(true);
    };
    try {
        t.servico->realizarSincronizacaoInicial(t.progresso, record);
        FAIL();
    } catch (const LoadingDialogCancelException &e) {
        // The exception keeps its type, so that a caller can tell a cancel from a failure, but its
        // text is widened to say that the database was restored, with the cause at the end.
        EXPECT_EQ(e.message(), QStringLiteral("Você escolheu cancelar a sincronização com a nuvem, seu banco foi restaurado "
                                              "ao estado anterior.\nErro: Ação cancelada pelo usuário."));
    }
    // The restore point written back is the file as it stood, byte for byte.
    const auto pontos = SQFlitePontoDeRestauracao::pontosRestauracao();
    // The point is renamed after its use and not removed.
    ASSERT_EQ(pontos.size(), 1);
    EXPECT_TRUE(pontos[0].fileName().startsWith("ponto_restauracao_"));
    // The program cmp returns 0 only for identical files; a failure to start it gives a negative
    // result and so fails the check as well.
    EXPECT_EQ(QProcess::execute("cmp", {antes, pontos[0].absoluteFilePath()}), 0);
    // The database holds its rows again; only the sync state went back to sync-off values.
    auto db = SQFLiteHelper::getDb();
    EXPECT_DOUBLE_EQ(db->query("SELECT valor FROM sangria WHERE id_sangria = 'local'").first().value("valor").toDouble(), 7.0);
    // The product was on its way when the cancel came, and no row of it may remain.
    EXPECT_TRUE(db->query("SELECT 1 FROM produto").isEmpty());
    const BaseCentralizadaDto fim = t.estado();
    EXPECT_FALSE(fim.ativada || fim.sincronizando || fim.cargaInicial);
    EXPECT_FALSE(fim.idEmpresa.has_value());
    // The device id outlives the reset while the company's goes, so a later attempt starts from
    // the same device.
    EXPECT_EQ(fim.idDispositivo, record.idDispositivo);
    EXPECT_EQ(t.app->baseCentralizada.status.value(), EnumStatusCloud::desabilitado);
    (void)idEmpresa;
}

// An earlier download stopped between its end and its point's renaming left
// its point under the plain name: a new download cancelled puts back the file
// as it stood before this download, and the old point stays, dated.
TEST_F(Registro, ACancelledDownloadIgnoresThePointAnEarlierDownloadLeft) {
    empresaComProdutoNaNuvem();
    Instalacao t;
    t.empresa();
    BancoReal::inserir("sangria", "local", {{"id_dispositivo", "x"}, {"valor", 7.0}});
    BaseCentralizadaDto record = t.servico->buscarCadastroNoCloud(t.info);
    SQFlitePontoDeRestauracao::carregar(true);
    // The text isn't a database, so restoring from this file by mistake could not bring back the
    // row checked below.
    QFile velho(SQFlitePontoDeRestauracao::pontoAtual());
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    velho.write("ponto de uma carga anterior");
    velho.close();
    const QString antes = t.dir.filePath("antes.db");
    // This copy is the reference for the point that the download is about to make.
    ASSERT_TRUE(QFile::copy(SQFLiteHelper::getPath(), antes));
    t.gravacoes->aoGravar = [&](const QString &l) {
        if (l == QStringLiteral("buscarCargaInicial produto")) t.progresso.setCancel(true);
    };
    EXPECT_THROW(t.servico->realizarSincronizacaoInicial(t.progresso, record), LoadingDialogCancelException);
    EXPECT_DOUBLE_EQ(SQFLiteHelper::getDb()->query("SELECT valor FROM sangria WHERE id_sangria = 'local'").first().value("valor").toDouble(),
                     7.0);
    // Both points kept, dated: this download's (the file as it stood) and the earlier one.
    int deste = 0, anterior = 0;
    // The dated names don't tell which point is which, so the files are told apart by content:
    // first the planted text, then equality with the copy.
    for (const QFileInfo &f : SQFlitePontoDeRestauracao::pontosRestauracao()) {
        EXPECT_TRUE(f.fileName().startsWith("ponto_restauracao_")) << f.fileName().toStdString();
        QFile p(f.absoluteFilePath());
        EXPECT_TRUE(p.open(QIODevice::ReadOnly));
        if (p.readAll() == "ponto de uma carga anterior") ++anterior;
        else if (QProcess::execute("cmp", {antes, f.absoluteFilePath()}) == 0) ++deste;
    }
    // Exactly one of each: the new download made its own point, and the earlier one was neither
    // overwritten nor lost.
    EXPECT_EQ(deste, 1);
    EXPECT_EQ(anterior, 1);
}

// An upload reads the local tables and doesn't replace them, so the rows have to be there after a
// cancel; what goes back is the sync state.
TEST_F(Registro, ACancelledUploadKeepsTheLocalDataAndResetsTheState) {
    Instalacao t;
    t.empresa();
    BancoReal::inserir("sangria", "s1", {{"id_dispositivo", "antigo"}});
    BaseCentralizadaDto record = t.servico->cadastrarBaseCentralizada(t.info);
    // The cancel falls on the table that has a row, while the upload is under way.
    t.gravacoes->aoGravar = [&](const QString &l) {
        if (l == QStringLiteral("enviarCargaInicial sangria")) t.progresso.setCancel(true);
    };
    EXPECT_THROW(t.servico->realizarSincronizacaoInicial(t.progresso, record), LoadingDialogCancelException);
    EXPECT_FALSE(SQFLiteHelper::getDb()->query("SELECT 1 FROM sangria").isEmpty());
    const BaseCentralizadaDto fim = t.estado();
    EXPECT_FALSE(fim.ativada || fim.sincronizando);
    // The progress is dropped, so a new attempt begins with the first resource and doesn't go on
    // from the cancelled one.
    EXPECT_TRUE(fim.tabelasSincronizadas.isEmpty());
    EXPECT_EQ(fim.idDispositivo, record.idDispositivo);
}

// A failure is treated unlike a cancel: the state stays as under way, with its list of tables, so
// that the next attempt goes on from there.
TEST_F(Registro, AFailedCompletionIsAskedAgainByTheNextAttempt) {
    Instalacao t;
    t.empresa();
    BaseCentralizadaDto record = t.servico->cadastrarBaseCentralizada(t.info);
    // The 500 hits the request that completes the load, by which time all resources have been
    // dealt with.
    nuvem.forcar("POST", "/empresas/carga-inicial/", 500);
    EXPECT_THROW(t.servico->realizarSincronizacaoInicial(t.progresso, record), ApiException);
    BaseCentralizadaDto meio = t.estado();
    EXPECT_TRUE(meio.sincronizando);
    EXPECT_FALSE(meio.ativada);
    // All 53 resources are listed, so only the completion is still to be done.
    EXPECT_EQ(meio.tabelasSincronizadas.size(), 53);
    // The device's own row is made after the cloud accepts the completion, so there is none yet.
    EXPECT_TRUE(t.dispositivos->getAll().isEmpty());

    // Every resource is listed: nothing is sent again, the load completes.
    nuvem.esquecerPedidos();
    // The state read from the database is passed and not the earlier record, whose list of tables
    // is empty and would start the upload over.
    t.servico->realizarSincronizacaoInicial(t.progresso, meio);
    EXPECT_EQ(nuvem.contar("DELETE", "/"), 0u);
    EXPECT_EQ(nuvem.contar("POST", "/sangria"), 0u);
    // The last id is asked for in this attempt, as the state doesn't hold one from the failed one.
    EXPECT_EQ(nuvem.contar("GET", "/sincronizacoes/ultimo"), 1u);
    EXPECT_EQ(nuvem.contar("POST", "/empresas/carga-inicial/"), 1u);
    EXPECT_TRUE(t.estado().ativada);
    EXPECT_EQ(t.dispositivos->getAll().size(), 1);
}

TEST_F(Registro, TheDeviceRowIsNamedByItsCodeAndATillOnlyWhenThereIsNone) {
    const std::string idEmpresa = nuvem.cadastrarEmpresa(kCnpjEmpresa.toStdString(), true);
    // The device is known by its hardware serial with code 7, so the record takes that code and
    // not the next free one.
    nuvem.cadastrarDispositivo(idEmpresa, "hw-serial-1", 7);
    Instalacao t;
    t.empresa();
    BaseCentralizadaDto record = t.servico->buscarCadastroNoCloud(t.info);
    EXPECT_EQ(record.codigoDispositivo, 7);
    // A till of this device comes with the download.
    nuvem.gravar("fechamento_caixa", {{"id", "caixa-1"}, {"dataHoraCriado", "2024-05-31T08:00:00.000"},
                                      {"dataHoraDeletado", nullptr}, {"dataHoraUltimaAlteracao", nullptr},
                                      {"idDispositivo", record.idDispositivo.toStdString()},
                                      {"colunas", {{"id_dispositivo", record.idDispositivo.toStdString()},
                                                   {"data_abertura", "2024-05-31T08:00:00.000"}}}});
    t.servico->realizarSincronizacaoInicial(t.progresso, record);
    // The code is written with at least two digits, so 7 becomes "07" while 12, further down,
    // stays "12".
    EXPECT_EQ(t.dispositivos->getByIdDispositivo(record.idDispositivo)->nome, QStringLiteral("Dispositivo 07"));
    const auto caixas = SQFLiteHelper::getDb()->query("SELECT id_fechamento_caixa FROM fechamento_caixa");
    // The till that came with the download counts as this device's, so no second one is opened.
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_EQ(caixas.first().value("id_fechamento_caixa").toString(), QStringLiteral("caixa-1"));
    EXPECT_EQ(BaseCentralizadaService::nomeDispositivo(12), QStringLiteral("Dispositivo 12"));
}

// The check runs in all three ways into the sync before anything is sent or stored. Without it a
// load could be completed with the sales left out.
TEST_F(Registro, WithAnEntityWithoutItsServiceActivationIsRefusedAndNothingSent) {
    Instalacao t({"venda"});
    t.empresa();
    const BaseCentralizadaDto antes = t.estado();
    // The three calls share one loop because they must refuse with the same message, each naming
    // the missing entity.
    for (auto acao : std::vector<std::function<void()>>{
             [&] { t.servico->cadastrarBaseCentralizada(t.info); }, [&] { t.servico->buscarCadastroNoCloud(t.info); },
             [&] { t.servico->realizarSincronizacaoInicial(t.progresso, antes); }}) {
        try {
            acao();
            FAIL();
        } catch (const AppException &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("A sincronização com a nuvem ainda não está disponível")))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("venda")));
        }
    }
    EXPECT_TRUE(nuvem.pedidos().empty());
    // The whole row is compared, modification date included, so even a write that changed nothing
    // else would be noticed.
    EXPECT_EQ(t.estado(), antes);
}

// The cloud's password derives from the company's number, so a new number needs a new password.
// The old number waits in its own column until the cloud has accepted the change.
TEST_F(Registro, TheCloudPasswordFollowsANewCpfCnpj) {
    nuvem.cadastrarEmpresa("11111111000191", true);
    Instalacao t;
    t.empresa(kCnpjEmpresa);
    // A value in this column is what marks a change as pending; with null the call sends nothing.
    SQFLiteHelper::getDb()->execute("UPDATE dados_empresa SET cpf_cnpj_antigo = '11111111000191'");
    t.servico->atualizaSenhaQueltoCloud();
    const Json corpo = Json::parse(nuvem.pedidosCompletos().back().body);
    EXPECT_EQ(texto(corpo, "cpfCnpj"), kCnpjEmpresa);
    // The old number gives the present password and the current number the new one.
    EXPECT_EQ(texto(corpo, "senha"), Encrypt::encrypt("11111111000191"));
    EXPECT_EQ(texto(corpo, "senhaNova"), Encrypt::encrypt(kCnpjEmpresa));
    // The column is emptied after success, which makes the second call below do nothing.
    EXPECT_TRUE(SQFLiteHelper::getDb()->query("SELECT cpf_cnpj_antigo FROM dados_empresa").first().value("cpf_cnpj_antigo").isNull());
    t.servico->atualizaSenhaQueltoCloud();  // nothing left to move
    EXPECT_EQ(nuvem.contar("POST", "/Usuarios/alterar-senha"), 1u);

    SQFLiteHelper::getDb()->execute("UPDATE dados_empresa SET cpf_cnpj_antigo = '22222222000191'");
    nuvem.forcar("POST", "/Usuarios/alterar-senha", 500);
    try {
        t.servico->atualizaSenhaQueltoCloud();
        FAIL();
    } catch (const AppException &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Houve um erro ao atualizar CPF/CNPJ.\nErro: ")));
    }
    // After a refusal the old number must stay: it is needed to build the present password when
    // the change is tried again.
    EXPECT_EQ(SQFLiteHelper::getDb()->query("SELECT cpf_cnpj_antigo FROM dados_empresa").first().value("cpf_cnpj_antigo"),
              QVariant(QStringLiteral("22222222000191")));
}

// The move is made at most once for each installation, guarded by a flag in the settings. It takes
// over the id and code of the cloud's device, and gives that device its row and an open till.
TEST_F(Registro, StartingTheSyncMovesTheDeviceToItsHardwareSerialOnce) {
    const std::string idEmpresa = nuvem.cadastrarEmpresa(kCnpjEmpresa.toStdString(), true);
    const std::string id = nuvem.cadastrarDispositivo(idEmpresa, "hw-serial-1", 3);
    Instalacao t;
    t.empresa();
    // A zero here means that the move is still due.
    SQFLiteHelper::getDb()->execute("UPDATE app_config SET migracao_serial_realizada = 0");
    SQFLiteHelper::getDb()->execute("UPDATE base_centralizada SET ativada = 1, carga_inicial = 1, id_empresa = ?",
                                    {QString::fromStdString(idEmpresa)});
    // The row was changed by plain SQL, which the application state doesn't notice, so it is
    // loaded again before the start.
    t.app->setBaseCentralizada(t.estado());
    t.servico->start_sync();
    // The start returns before its work is finished. The timer is set going at the end of it, so
    // the checks wait for that.
    ASSERT_TRUE(aguardar([&] { return SincronizacaoService::temporizadorAtivo(); }));
    EXPECT_EQ(t.app->baseCentralizada.idDispositivo.value().toStdString(), id);
    EXPECT_EQ(t.estado().codigoDispositivo, 3);
    // The flag is stored in the database and so also holds after a restart.
    EXPECT_EQ(SQFLiteHelper::getDb()->query("SELECT migracao_serial_realizada FROM app_config").first().value("migracao_serial_realizada").toInt(), 1);
    EXPECT_EQ(t.dispositivos->getByIdDispositivo(QString::fromStdString(id))->nome, QStringLiteral("Dispositivo 03"));
    EXPECT_TRUE(FechamentoCaixaRepositoryLocal().getCurrent(QString::fromStdString(id)).has_value());
    nuvem.esquecerPedidos();
    // With the flag set, this start must not look up the device again; the timer is then stopped
    // before the requests are counted.
    t.servico->start_sync();  // done once
    t.servico->stop_sync();
    EXPECT_TRUE(nuvem.pedidos().empty());
}
