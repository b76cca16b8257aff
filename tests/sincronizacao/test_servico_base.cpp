// The cloud resource service of one entity against the fake cloud base: the
// nine operations, one queued change, one server change, the initial loads,
// and the change log's wire record.
#include "tests/sincronizacao/fila_fixture.h"
#include "tests/sincronizacao/terminal_fixture.h"

#include <QTest>

namespace {

const QString kEu = QStringLiteral("aaaaaaaa-0000-0000-0000-00000000000a");
const QString kOutro = QStringLiteral("cccccccc-0000-0000-0000-00000000000c");

// The withdrawals' service with its hooks written down.
class SangriaComGanchos : public ServicoGravador<LinhaMovimentoDto> {
public:
    SangriaComGanchos(std::shared_ptr<Gravacoes> g, int porPagina = 200)
        : ServicoGravador("sangria", "sangria", g), g_(std::move(g)), porPagina_(porPagina) {}
    void depoisDeSalvar(const LinhaMovimentoDto &r) override { g_->add("depoisDeSalvar " + *r.fields.id); }
    int dadosPorRequisicao() const override { return porPagina_; }

private:
    std::shared_ptr<Gravacoes> g_;
    int porPagina_;
};

struct ServicoBase : ::testing::Test {
    NuvemDosGravadores nuvem;
    Terminal t{kEu};
    std::shared_ptr<Gravacoes> g = std::make_shared<Gravacoes>();
    SangriaComGanchos sangria{g};
    LoadingDialogController progresso{QStringLiteral("Aguarde...")};

    void SetUp() override { t.ligar(); }
    void TearDown() override { SQFLiteHelper::closeDb(); }

    static SincronizacaoContract mudanca(const QString &id, const QString &operacao, const QString &dispositivo = kOutro) {
        SincronizacaoDto c;
        c.nomeEntidade = QStringLiteral("sangria");
        c.idEntidade = id;
        c.operacao = operacao;
        return SincronizacaoContract(c, dispositivo);
    }
    void naNuvem(const QString &id, double valor, const QString &dispositivo = kOutro) {
        nuvem.gravar("sangria", {{"id", id.toStdString()}, {"dataHoraCriado", "2024-05-31T10:00:00.000"},
                                 {"dataHoraDeletado", nullptr}, {"dataHoraUltimaAlteracao", nullptr},
                                 {"idDispositivo", dispositivo.toStdString()},
                                 {"colunas", {{"id_dispositivo", dispositivo.toStdString()}, {"valor", valor}}}});
    }
    static double valorLocal(const QString &id) {
        const auto rows = SQFLiteHelper::getDb()->query("SELECT valor FROM sangria WHERE id_sangria = ?", {id});
        return rows.isEmpty() ? -1 : rows.first().value("valor").toDouble();
    }
    static SincronizacaoDto entrada(const QString &id, const QString &operacao) {
        SincronizacaoDto e;
        e.nomeEntidade = QStringLiteral("sangria");
        e.idEntidade = id;
        e.operacao = operacao;
        return e;
    }
};

}  // namespace

TEST_F(ServicoBase, AQueuedChangeIsSentByItsOperation) {
    BancoReal::inserir("sangria", "s1", {{"id_dispositivo", kEu}, {"valor", 3.0}});
    sangria.sincToCloud(entrada("s1", "insert"));
    BancoReal::alterar("sangria", "s1", "data_hora_deletado", QStringLiteral("2024-05-31T11:00:00.000"));
    sangria.sincToCloud(entrada("s1", "update"));
    sangria.sincToCloud(entrada("nao-existe", "insert"));
    EXPECT_EQ(nuvem.pedidos(), (std::vector<std::string>{"POST /sangria", "PUT /sangria"}));
    const auto enviado = nuvem.registro("sangria", "s1");
    ASSERT_TRUE(enviado);
    EXPECT_EQ((*enviado)["dataHoraDeletado"], "2024-05-31T11:00:00.000");
}

TEST_F(ServicoBase, AServerChangeIsAppliedByItsOperation) {
    struct Caso {
        const char *nome;
        QString operacao;
        double local;  // -1: no local row
        double nuvem;
        QString dispositivo;
        double depois;
        bool depoisDeSalvar;
    };
    const Caso casos[] = {
        {"insert of a known key leaves the row", "insert", 1, 9, kOutro, 1, true},
        {"insert of a new key stores it", "insert", -1, 9, kOutro, 9, true},
        {"update replaces the row", "update", 1, 9, kOutro, 9, true},
        {"update of a missing key stores it", "update", -1, 9, kOutro, 9, true},
        {"delete stores nothing", "delete", -1, 9, kOutro, -1, true},
        {"a till-like change made here is skipped", "update", 1, 9, kEu, 1, false},
    };
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString id = QStringLiteral("m") + QString::number(++n);
        if (c.local >= 0) BancoReal::inserir("sangria", id, {{"id_dispositivo", kOutro}, {"valor", c.local}});
        naNuvem(id, c.nuvem, c.dispositivo);
        sangria.sincFromCloud(mudanca(id, c.operacao, c.dispositivo));
        EXPECT_EQ(valorLocal(id), c.depois);
        EXPECT_EQ(g->todas().contains("depoisDeSalvar " + id), c.depoisDeSalvar);
    }
}

TEST_F(ServicoBase, AMissingRecordFailsEveryChangeButADeletion) {
    EXPECT_NO_THROW(sangria.sincFromCloud(mudanca("sumiu", "delete")));
    try {
        sangria.sincFromCloud(mudanca("sumiu", "update"));
        FAIL() << "a missing record must fail the change";
    } catch (const NotFoundException &) {
    }
}

TEST_F(ServicoBase, OfflineReadsAndWritesAreRefusedWithoutARequest) {
    ConnectivityUtils::setOnlineForTesting(false);
    LinhaMovimentoDto r;
    r.fields.id = QStringLiteral("x");
    EXPECT_THROW(sangria.getById("x"), SemConexaoInternetBaseCentralizada);
    EXPECT_THROW(sangria.post(r), SemConexaoInternetBaseCentralizada);
    EXPECT_THROW(sangria.put(r), SemConexaoInternetBaseCentralizada);
    EXPECT_THROW(sangria.getAll(), SemConexaoInternetBaseCentralizada);
    EXPECT_THROW(sangria.sincFromCloud(mudanca("x", "insert")), SemConexaoInternetBaseCentralizada);
    SincronizacaoSincService log;
    EXPECT_THROW(log.filtrar(0), SemConexaoInternetBaseCentralizada);
    EXPECT_TRUE(nuvem.pedidos().empty());
}

TEST_F(ServicoBase, TheCloudSideOfARegisterAnswersTheStoredRecord) {
    LinhaMovimentoDto r;
    r.fields.id = QStringLiteral("r1");
    r.colunas.insert("valor", 4.0);
    ICadastroSincService<LinhaMovimentoDto> &cadastro = sangria;
    const LinhaMovimentoDto guardado = cadastro.post(r);
    EXPECT_EQ(guardado.fields.id, QStringLiteral("r1"));
    EXPECT_EQ(guardado.colunas.value("valor").toDouble(), 4.0);
    EXPECT_EQ(nuvem.registro("sangria", "r1").value()["idDispositivo"], kEu.toStdString());
    EXPECT_EQ(sangria.getAll().size(), 1u);
    EXPECT_EQ(sangria.getCountData(), 1);
    EXPECT_TRUE(sangria.updatePatch(JsonPatchDocument::build({})).empty());
}

// A register's write whose answer goes wrong is read back before anything
// is told: stored by the cloud, it is answered as stored; failed on the
// cloud's side with nothing stored, its Portuguese failure passes; still on
// its way past the time limit, neither done nor failed is told.
TEST_F(ServicoBase, ARegistersWriteWhoseAnswerGoesWrongIsToldAsTheCloudHoldsIt) {
    LimiteDeTempoNuvem::setParaTeste(std::chrono::milliseconds(4000), std::chrono::milliseconds(600));
    struct Caso {
        const char *nome;
        bool novo;
        std::function<void()> falha;
        QString mensagem;  // empty: answered as stored
    };
    const std::vector<Caso> casos = {
        {"post, answer lost", true, [&] { nuvem.perderResposta("POST", "/sangria"); }, {}},
        {"put, connection cut", false, [&] { nuvem.cortarResposta("PUT", "/sangria"); }, {}},
        {"post, the cloud fails", true, [&] { nuvem.forcar("POST", "/sangria", 500); },
         QStringLiteral("O servidor falhou ao atender a requisição (código 500: erro interno do servidor). Tente novamente em instantes.")},
        {"post, still on its way past the limit", true, [&] { nuvem.demorar(3000, "POST", "/sangria", 1); },
         QStringLiteral("A nuvem não respondeu a tempo e ainda pode concluir a gravação em registros de sangria. Confira em instantes: "
                        "a próxima sincronização traz o que a nuvem gravar.")},
    };
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        LinhaMovimentoDto r;
        r.fields.id = QStringLiteral("r%1").arg(++n);
        r.colunas.insert("valor", 4.0 + n);
        if (!c.novo) naNuvem(*r.fields.id, 1.0, kEu);
        c.falha();
        ICadastroSincService<LinhaMovimentoDto> &cadastro = sangria;
        QString erro;
        try {
            const LimiteDeTempoNuvem limite;
            const LinhaMovimentoDto guardado = c.novo ? cadastro.post(r) : cadastro.put(r);
            EXPECT_EQ(guardado.colunas.value("valor").toDouble(), 4.0 + n);
        } catch (const std::exception &e) {
            erro = exceptionText(e);
        }
        EXPECT_EQ(erro.toStdString(), c.mensagem.toStdString());
        const bool guardada = c.mensagem.isEmpty() || c.mensagem.contains(QStringLiteral("ainda pode"));
        if (guardada) {
            // The late one lands once the cloud is done with it.
            ASSERT_TRUE(QTest::qWaitFor([&] {
                const auto g = nuvem.registro("sangria", r.fields.id->toStdString());
                return g && (*g)["colunas"]["valor"] == 4.0 + n;
            }, 5000));
        } else {
            EXPECT_FALSE(nuvem.registro("sangria", r.fields.id->toStdString()));
        }
        nuvem.naoForcar();
    }
    LimiteDeTempoNuvem::setParaTeste(std::chrono::milliseconds(0), std::chrono::milliseconds(0));
}

TEST_F(ServicoBase, TheDownloadReplacesTheTableInPagesAndEndsAtAnEmptyPage) {
    BancoReal::inserir("sangria", "antiga", {{"id_dispositivo", kEu}});
    SangriaComGanchos pequena(g, 2);
    for (int i = 0; i < 5; ++i) naNuvem(QStringLiteral("n%1").arg(i), i);
    pequena.buscarCargaInicial(progresso);
    EXPECT_EQ(valorLocal("antiga"), -1);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(valorLocal(QStringLiteral("n%1").arg(i)), i);
    EXPECT_EQ(nuvem.contar("GET", "/sangria/4/offset/2/limit"), 1u);
    EXPECT_EQ(BancoReal::fila(), QStringList{"sangria/antiga/insert"});  // the rows of another device add none

    // A count the pages never reach: the first empty page ends it.
    nuvem.forcar("GET", "/sangria/count", 200, 1, {{"value", 9}});
    nuvem.esquecerPedidos();
    pequena.buscarCargaInicial(progresso);
    EXPECT_EQ(nuvem.contar("GET", "/sangria/5/offset"), 1u);
    EXPECT_EQ(nuvem.contar("GET", "/sangria/7/offset"), 0u);

    // Nothing in the cloud still empties the local table.
    nuvem.apagar("sangria", "n0");
    for (int i = 1; i < 5; ++i) nuvem.apagar("sangria", QStringLiteral("n%1").arg(i).toStdString());
    pequena.buscarCargaInicial(progresso);
    EXPECT_TRUE(SQFLiteHelper::getDb()->query("SELECT 1 FROM sangria").isEmpty());
}

TEST_F(ServicoBase, TheUploadSendsEveryRowOldestFirstAfterClearingTheCloud) {
    SangriaComGanchos pequena(g, 2);
    pequena.enviarCargaInicial(progresso);  // nothing here: the cloud copy stays
    EXPECT_TRUE(nuvem.pedidos().empty());

    naNuvem("velha", 1);
    const QStringList criados = {"2024-05-03T10:00:00.000", "2024-05-01T10:00:00.000", "", "2024-05-02T10:00:00.000",
                                 "2024-05-04T10:00:00.000"};
    for (int i = 0; i < criados.size(); ++i)
        BancoReal::inserir("sangria", QStringLiteral("u%1").arg(i),
                           {{"id_dispositivo", kEu}, {"data_hora_criado", criados[i].isEmpty() ? QVariant() : criados[i]},
                            {"data_hora_deletado", i == 4 ? QVariant(criados[i]) : QVariant()}});
    nuvem.forcar("POST", "/sangria/carga-inicial", 204, 3);
    pequena.enviarCargaInicial(progresso);
    EXPECT_EQ(nuvem.pedidos(), (std::vector<std::string>{"DELETE /sangria/remover/todos", "POST /sangria/carga-inicial",
                                                         "POST /sangria/carga-inicial", "POST /sangria/carga-inicial"}));
    // Each page in creation order, the row without a time first.
    std::vector<QStringList> paginas;
    for (const auto &r : nuvem.pedidosCompletos()) {
        if (r.path != "/api/v1/sangria/carga-inicial") continue;
        QStringList ids;
        for (const auto &item : nlohmann::ordered_json::parse(r.body)) ids << QString::fromStdString(item["id"].get<std::string>());
        paginas.push_back(ids);
    }
    ASSERT_EQ(paginas.size(), 3u);
    EXPECT_EQ(paginas[0], (QStringList{"u1", "u0"}));
    EXPECT_EQ(paginas[1], (QStringList{"u2", "u3"}));
    EXPECT_EQ(paginas[2], QStringList{"u4"});
    EXPECT_FALSE(nuvem.registro("sangria", "velha").has_value());
}

TEST_F(ServicoBase, CancellingAtAProgressTextStopsTheLoad) {
    for (int i = 0; i < 3; ++i) naNuvem(QStringLiteral("n%1").arg(i), i);
    progresso.setCancel(true);
    EXPECT_THROW(sangria.buscarCargaInicial(progresso), LoadingDialogCancelException);
    EXPECT_EQ(nuvem.contar("GET", "/sangria/0/offset"), 0u);
}

TEST(ContratoSincronizacao, TheChangeLogRecordKeepsItsCodesAndKeyOrder) {
    using Json = nlohmann::ordered_json;
    SincronizacaoContract c(std::nullopt, kEu);
    c.fromJson(Json::parse(R"({"id":103,"dataHora":"2024-05-31T10:00:00.000","nomeEntidade":"venda","idEntidade":"v1",
                                "idDispositivo":"outro","operacao":2})"));
    EXPECT_EQ(c.change().fields.id, QStringLiteral("103"));
    EXPECT_EQ(c.change().operacao, QStringLiteral("delete"));
    EXPECT_EQ(c.idDispositivo, QStringLiteral("outro"));
    EXPECT_EQ(c.toJson().dump(),
              R"({"id":103,"dataHora":"2024-05-31T10:00:00.000","nomeEntidade":"venda","idEntidade":"v1","idDispositivo":"outro","operacao":2})");
    for (const char *ruim : {R"({"id":1,"operacao":3})", R"({"id":1,"operacao":"insert"})", R"({"id":"x","operacao":0})", "[]"}) {
        SincronizacaoContract r;
        EXPECT_THROW(r.fromJson(Json::parse(ruim)), AppException) << ruim;
    }
    SincronizacaoSincService log;
    EXPECT_THROW(log.post(SincronizacaoDto{}), AppException);
    EXPECT_THROW(log.sincFromCloud(c), AppException);
}
