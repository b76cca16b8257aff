/*
 * Follows the board's data from SQL rows through the repository and the service to the card
 * stores, then checks versions against a cloud. The first tests insert rows with the fixture and
 * compare what is read, order included. The card tests need no rows: cardDe builds a DTO and the
 * factory turns it into a store, whose status, text, order and loading state are examined. In
 * Versoes an HTTP server answers the version check with status_, and NuvemDeCopias supplies the
 * cloud's records when that answer says the local ones are out of date.
 */
#include "app/modules/mesas_comandas/factories/mesa_comanda_store_factory.h"
#include "tests/mesas_comandas_board/board_fixture.h"
#include "tests/ponto_impressao_config/nuvem_falsa.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace {

class Quadro : public BoardFixture {
protected:
    // Sets just what reading the board needs. The settings are captured by value, and nullopt
    // plays the part of a missing configuration.
    MesaComandaService servico(std::optional<ConfigMesasComandasDto> config) {
        MesaComandaService::Dependencias d;
        d.repository = std::make_shared<MesaComandaRepository>();
        d.configMesasComandas = [config] { return config; };
        d.cloudAtivada = [this] { return cloud_; };
        return MesaComandaService(std::move(d));
    }
    static ConfigMesasComandasDto config(EnumTipoAtendimentoConfig tipo, bool habilitado = true) {
        ConfigMesasComandasDto c;
        c.habilitado = habilitado;
        c.tipoAtendimento = tipo;
        return c;
    }
    MesaComandaRepository repo_;
};

TEST_F(Quadro, MesasLivresExcluidasEAvulsos) {
    const auto m1 = mesa(1);
    // Deleted and without a service, so it leaves the board. Table 10 is deleted too but stays,
    // because its service is still open.
    mesaDeletada(2);
    const auto m10 = mesaDeletada(10);
    const QString a10 = atendimento(QStringLiteral("10"), m10.fields.id);
    atendimento(QStringLiteral("#77"));
    atendimento(QStringLiteral("#99"), std::nullopt, std::nullopt, true);  // finished: not on the board

    const auto rows = repo_.getVendasAtendimentosMesasSimples();
    // Tables come first and the loose service last. Sorted as plain text "#77" would lead, since #
    // comes before the digits.
    EXPECT_EQ(identificadores(rows), (QStringList{"1", "10", "#77"}));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FALSE(rows[0].venda);
    ASSERT_TRUE(rows[0].mesa);
    EXPECT_EQ(rows[0].mesa->fields.id, m1.fields.id);
    ASSERT_TRUE(rows[1].venda);
    EXPECT_EQ(rows[1].venda->atendimento.base->id, a10);
    EXPECT_EQ(rows[1].venda->idVenda, vendaDe(a10));
    ASSERT_TRUE(rows[1].mesa);
    // The deletion mark must come through with the row, so that the board can tell this table from
    // a current one.
    EXPECT_TRUE(rows[1].mesa->fields.dataHoraDeletado);
    EXPECT_FALSE(rows[2].mesa);
    EXPECT_EQ(rows[2].venda->atendimento.idMesa, std::nullopt);

    // The same statement filtered by service ids, bound in both parts.
    const auto um = repo_.getVendasAtendimentosMesasSimples(QStringList{a10});
    EXPECT_EQ(identificadores(um), QStringList{"10"});
    EXPECT_EQ(repo_.getVendasAtendimentosMesasSimples(QStringList{}).size(), 3u) << "an empty list filters nothing";
}

TEST_F(Quadro, ComandasSoComAtendimentoAberto) {
    // This tab has no service and gets no card, unlike a free table, which is shown.
    comanda(3);
    const auto c12 = comanda(12);
    const auto c7 = comanda(7);
    atendimento(QStringLiteral("#B"));
    atendimento(QStringLiteral("12"), std::nullopt, c12.fields.id);
    atendimento(QStringLiteral("7"), std::nullopt, c7.fields.id);
    const auto rows = repo_.getVendasAtendimentosComandasSimples();
    // As text "12" would come before "7", so this order shows that tabs are sorted by number.
    EXPECT_EQ(identificadores(rows), (QStringList{"7", "12", "#B"}));
    for (const auto &r : rows) EXPECT_FALSE(r.mesa) << "tab columns are never read as a table";
}

TEST_F(Quadro, UmCardPorAtendimentoComAOrdemPendenteMaisRecente) {
    const auto m = mesa(4);
    const QString a = atendimento(QStringLiteral("4"), m.fields.id);
    const QString v = vendaDe(a);
    // Four orders on one sale, each later than the one before. The last two are cancelled and
    // deleted, so the choice lies between 11 and 12, and 12 wins by its time. Joining all the
    // orders would repeat the card, hence the check for a single row below.
    ordem(v, 11, QStringLiteral("2026-01-01T12:10:00.000"));
    ordem(v, 12, QStringLiteral("2026-01-01T12:20:00.000"));
    ordem(v, 13, QStringLiteral("2026-01-01T12:30:00.000"), 2);         // cancelled
    ordem(v, 14, QStringLiteral("2026-01-01T12:40:00.000"), 0, true);   // deleted
    const auto rows = repo_.getVendasAtendimentosMesasSimples();
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_TRUE(rows[0].ordemPagamento);
    EXPECT_EQ(rows[0].ordemPagamento->idOrdemPagamento, 12);
    EXPECT_EQ(rows[0].ordemPagamento->nomePOS, QStringLiteral("POS 1"));
    EXPECT_EQ(rows[0].ordemPagamento->status, EnumStatusOrdemPagamento::pendente);
}

TEST_F(Quadro, LeituraPeloTipoDeAtendimento) {
    // One free table and one open tab: each type of service must show its own card and leave out
    // the other.
    mesa(1);
    const auto c = comanda(5);
    atendimento(QStringLiteral("5"), std::nullopt, c.fields.id);
    EXPECT_EQ(identificadores(servico(config(EnumTipoAtendimentoConfig::mesas)).load()), QStringList{"1"});
    auto s = servico(config(EnumTipoAtendimentoConfig::comandas));
    EXPECT_EQ(identificadores(s.load()), QStringList{"5"});
    // The test has stored just one service, so the query needs no filter to find its id.
    const QString a = scalar(QStringLiteral("SELECT id_venda_atendimento FROM venda_atendimento")).toString();
    ASSERT_TRUE(s.getById(a));
    EXPECT_FALSE(s.getById(QStringLiteral("outro")));
    // Missing settings and disabled settings are told apart by their messages, and in both cases
    // load gives no rows.
    EXPECT_EQ(erro([&] { servico(std::nullopt).load(); }), QStringLiteral("Não foi encontrada nenhuma configuração."));
    EXPECT_EQ(erro([&] { servico(config(EnumTipoAtendimentoConfig::mesas, false)).load(); }),
              QStringLiteral("Configuração de mesas e comandas não está habilitada."));
}

// ---- the card store -------------------------------------------------------

std::shared_ptr<MesaComandaStore> cardDe(std::optional<int> mesa, std::optional<QString> identificador,
                                         bool comanda = false, bool bloqueada = false, bool emFechamento = false) {
    // The two optionals choose the kind of card: a table alone is free, a table with an identifier
    // is occupied, and an identifier alone is a loose service, or a tab if comanda is set. For
    // example, table 1 with "1" gives mesa-1, v-1 and a-1. Blocking has an effect just with a
    // table, and closing just with an identifier.
    MesaComandaDto d;
    if (mesa) {
        MesaConfigDto m;
        m.fields.id = QStringLiteral("mesa-%1").arg(*mesa);
        m.numero = *mesa;
        m.bloqueada = bloqueada;
        d.mesa = m;
    }
    if (identificador) {
        VendaAtendimentoSimpleDto v;
        v.idVenda = QStringLiteral("v-") + *identificador;
        v.atendimento.base = BaseDtoFields{};
        v.atendimento.base->id = QStringLiteral("a-") + *identificador;
        // A fixed opening at 10:00, from which the elapsed-time test counts.
        v.atendimento.base->dataHoraCriado = QDateTime(QDate(2026, 1, 1), QTime(10, 0));
        v.atendimento.identificador = *identificador;
        // The service repeats the id given to the table above, so the two records agree as they
        // would when read from the database.
        if (mesa) v.atendimento.idMesa = QStringLiteral("mesa-%1").arg(*mesa);
        if (comanda) v.atendimento.idComanda = QStringLiteral("comanda-") + *identificador;
        v.atendimento.emFechamento = emFechamento;
        d.venda = v;
    }
    return MesaComandaStoreFactory::fromDto(d);
}

TEST_F(Quadro, StatusDoCard) {
    // The cases fix an order of precedence: blocked beats closing, and closing beats occupied or
    // loose. The third one is blocked, in use and closing at once, and must read as blocked.
    const struct {
        std::optional<int> mesa;
        std::optional<QString> identificador;
        bool comanda, bloqueada, emFechamento;
        EnumStatusMesaComanda status;
    } casos[] = {
        {1, std::nullopt, false, false, false, EnumStatusMesaComanda::livre},
        {1, std::nullopt, false, true, false, EnumStatusMesaComanda::bloqueada},
        {1, QStringLiteral("1"), false, true, true, EnumStatusMesaComanda::bloqueada},
        {1, QStringLiteral("1"), false, false, false, EnumStatusMesaComanda::ocupada},
        {1, QStringLiteral("1"), false, false, true, EnumStatusMesaComanda::emFechamento},
        {std::nullopt, QStringLiteral("7"), true, false, false, EnumStatusMesaComanda::aberta},
        {std::nullopt, QStringLiteral("#A"), false, false, false, EnumStatusMesaComanda::atendimentoAvulso},
        {std::nullopt, QStringLiteral("#A"), false, false, true, EnumStatusMesaComanda::emFechamento},
    };
    for (const auto &c : casos) {
        auto card = cardDe(c.mesa, c.identificador, c.comanda, c.bloqueada, c.emFechamento);
        EXPECT_EQ(card->status.value(), c.status) << card->toString();
        card->dispose();
    }
    // The status follows the records.
    auto card = cardDe(3, QStringLiteral("3"));
    // The same card goes from occupied to closing to blocked without being rebuilt, so status must
    // be recomputed when either record changes. The closing flag stays set when the block takes
    // over.
    card->atendimento()->setEmFechamento(true);
    EXPECT_EQ(card->status.value(), EnumStatusMesaComanda::emFechamento);
    card->mesa.value()->setBloqueada(true);
    EXPECT_EQ(card->status.value(), EnumStatusMesaComanda::bloqueada);
    card->dispose();
}

TEST_F(Quadro, TextoDoTempoDecorrido) {
    const QDateTime abertura(QDate(2026, 1, 1), QTime(10, 0));
    // Seconds are cut off and not rounded: 59 minutes and 59 seconds still give 00:59. Hours do
    // not wrap after a day, so 6005 minutes give 100:05.
    const struct {
        qint64 segundos;
        const char *texto;
    } casos[] = {{0, "00:00"}, {59 * 60 + 59, "00:59"}, {60 * 60, "01:00"}, {90 * 60, "01:30"},
                 {(100 * 60 + 5) * 60, "100:05"}};
    for (const auto &c : casos)
        EXPECT_EQ(_MesaComandaStore::tempoDecorrido(abertura, abertura.addSecs(c.segundos)), QLatin1String(c.texto));

    QDateTime agora = abertura.addSecs(59 * 60);
    // The clock reads agora by reference, so moving the variable moves the time for all cards. The
    // hook is static, and the fixture's TearDown removes it before another test runs.
    _MesaComandaStore::setRelogio([&agora] { return agora; });
    auto ocupada = cardDe(2, QStringLiteral("2"));
    EXPECT_EQ(ocupada->display(), QStringLiteral("00:59"));
    // One minute more makes exactly 60, and atualizarDisplay works the text out again from the
    // moved clock.
    agora = agora.addSecs(60);
    ocupada->atualizarDisplay();
    EXPECT_EQ(ocupada->display(), QStringLiteral("01:00"));
    // A blocked table with a service: its time until the first tick.
    auto bloqueada = cardDe(3, QStringLiteral("3"), false, true);
    // The clock stands at 11:00 and cardDe opens the service at 10:00, hence one hour.
    EXPECT_EQ(bloqueada->display(), QStringLiteral("01:00"));
    bloqueada->atualizarDisplay();
    EXPECT_EQ(bloqueada->display(), QStringLiteral("BLOQUEADA"));
    auto livre = cardDe(4, std::nullopt);
    EXPECT_EQ(livre->display(), QStringLiteral("LIVRE"));
    // Disposed while agora still exists, because the clock hook reads that local variable.
    for (auto *c : {&ocupada, &bloqueada, &livre}) (*c)->dispose();
}

TEST_F(Quadro, OrdemDosCards) {
    auto mesa2 = cardDe(2, std::nullopt);
    auto mesa10 = cardDe(10, QStringLiteral("10"));
    auto comanda3 = cardDe(std::nullopt, QStringLiteral("3"), true);
    auto comanda20 = cardDe(std::nullopt, QStringLiteral("20"), true);
    auto avulsoA = cardDe(std::nullopt, QStringLiteral("#A"));
    auto avulsoB = cardDe(std::nullopt, QStringLiteral("#B"));
    // Numbered cards compare as numbers, 2 before 10 and 3 before 20. Loose services come after
    // tables and tabs, and among themselves they follow their text. The raw pointers stay valid
    // because the shared pointers above live until the test ends.
    const struct {
        MesaComandaStore *a, *b;
        int sinal;
    } casos[] = {
        {mesa2.get(), mesa10.get(), -1}, {mesa10.get(), mesa2.get(), 1},   {mesa2.get(), mesa2.get(), 0},
        {comanda3.get(), comanda20.get(), -1}, {mesa10.get(), avulsoA.get(), -1}, {avulsoA.get(), mesa2.get(), 1},
        {avulsoA.get(), comanda20.get(), 1}, {avulsoB.get(), avulsoA.get(), 1}, {avulsoA.get(), avulsoB.get(), -1},
    };
    for (const auto &c : casos) {
        const int r = c.a->compararMesaComanda(*c.b);
        // Reduces the result to -1, 0 or 1, because only its sign matters: a comparison answering
        // -8 counts the same as one answering -1.
        EXPECT_EQ((r > 0) - (r < 0), c.sinal) << c.a->identificador.value().toStdString() << " x "
                                              << c.b->identificador.value().toStdString();
    }
}

TEST_F(Quadro, OcupadoSoAposMeioSegundo) {
    auto card = cardDe(1, std::nullopt);
    card->setLoading(true);
    // Asking for the loading state does not show it at once; until the delay has passed the
    // property keeps its unset value.
    EXPECT_EQ(card->loading.value(), std::nullopt);
    bool viuTrue = false;
    // The notifier must be kept in a variable, since destroying it ends the subscription. The |=
    // remembers a true even if it lasts only a moment.
    QPropertyNotifier n = card->loading.addNotifier([&] { viuTrue |= card->loading.value() == true; });
    QElapsedTimer t;
    // Qt timers fire only while events are processed, so the loops below do that by hand; sleeping
    // instead would keep the delay from ever ending.
    t.start();
    while (t.elapsed() < 200) QCoreApplication::processEvents();
    // Work ends after about 200 ms, before the half second is over. The next loop runs on to 700
    // ms, so a delayed true that had not been called off would still arrive and be caught by
    // viuTrue.
    card->setLoading(false);
    while (t.elapsed() < 700) QCoreApplication::processEvents();
    EXPECT_FALSE(viuTrue);
    EXPECT_EQ(card->loading.value(), false);

    card->setLoading(true);
    // This time the delay may run out. The loop stops as soon as true appears, or at 700 ms, so a
    // failure cannot hang the test.
    t.restart();
    while (t.elapsed() < 700 && card->loading.value() != true) QCoreApplication::processEvents();
    EXPECT_EQ(card->loading.value(), true);
    EXPECT_TRUE(card->ativo());
    // Disposed while loading is still true; from then on the card must report itself as inactive.
    card->dispose();
    EXPECT_FALSE(card->ativo());
}

// ---- versions with the cloud base ---------------------------------------

class NuvemDeCopias : public IMesaComandaNuvem, public VendaSincServiceAusente {
public:
    // The copies are plain fields that a test fills in beforehand. One left unset plays a record
    // that the cloud does not have.
    std::optional<VendaDto> getById(const QString &) override { return venda; }
    std::optional<VendaDto> getVendaByIdMesa(const QString &) override { return std::nullopt; }
    std::optional<VendaDto> getVendaByIdComanda(const QString &) override { return std::nullopt; }
    std::optional<MesaConfigDto> getMesaById(const QString &) override {
        // Counts every read, so a test can tell a refresh from the cloud apart from a check that
        // pulled nothing.
        ++leiturasMesa;
        return mesa;
    }
    std::optional<MesaConfigDto> mesa;
    std::optional<VendaDto> venda;
    int leiturasMesa = 0;
};

class Versoes : public Quadro {
protected:
    void SetUp() override {
        Quadro::SetUp();
        // The handler reads status_ when a request comes in, so a test can change the answer
        // between calls. Each body is kept first, which allows the payload and the number of calls
        // to be checked.
        fake_.Post("/api/v1/helpers/validar/versoes/mesa-venda-atendimento",
                   [this](const httplib::Request &req, httplib::Response &res) {
                       corpos_.push_back(req.body);
                       res.status = status_;
                       res.set_content("{}", "application/json");
                   });
        iniciarNuvemFalsa(fake_, [] { return 200; }, [] { return std::string("{}"); });
    }
    void TearDown() override {
        // Stopped before the base teardown, because the handler above writes to members of this
        // fixture.
        fake_.stop();
        Quadro::TearDown();
    }
    // One stub fills both cloud roles, so board and sale lookups share the same copies. No
    // settings are given, as these tests never load the board.
    MesaComandaService servicoNuvem() {
        MesaComandaService::Dependencias d;
        d.repository = std::make_shared<MesaComandaRepository>();
        d.nuvem = nuvem_;
        d.vendaSinc = nuvem_;
        d.cloudAtivada = [this] { return cloud_; };
        return MesaComandaService(std::move(d));
    }
    FakeHttpServer fake_;
    std::vector<std::string> corpos_;
    int status_ = 200;
    std::shared_ptr<NuvemDeCopias> nuvem_ = std::make_shared<NuvemDeCopias>();
};

TEST_F(Versoes, ChecagemDeVersoes) {
    auto s = servicoNuvem();
    MesaConfigDto m;
    m.fields.id = QStringLiteral("m1");
    m.versao = 3;
    VendaAtendimentoDto a;
    a.base = BaseDtoFields{};
    a.base->id = QStringLiteral("a1");
    a.versao = 2;
    EXPECT_TRUE(s.validarVersoesCloud(a, m, std::nullopt));
    EXPECT_TRUE(corpos_.empty()) << "cloud sync off: no call";

    cloud_ = true;
    EXPECT_TRUE(s.validarVersoesCloud(a, m, std::nullopt));
    ASSERT_EQ(corpos_.size(), 1u);
    // Compared as exact text, so the order of the keys is fixed, and a missing tab or sale must be
    // sent as null and not left out.
    EXPECT_EQ(corpos_[0], R"({"idMesa":"m1","idComanda":null,"versaoMesa":3,"idVenda":null,"versaoVenda":null,)"
                          R"("idVendaAtendimento":"a1","versaoVendaAtendimento":2})");
    // 423 is the HTTP status Locked. Here it is an answer and not a failure: the local version is
    // out of date, so the result is false and nothing is thrown.
    status_ = 423;
    EXPECT_FALSE(s.validarVersoesCloud(a, m, std::nullopt));
    // 500 says nothing about versions, so it must not be turned into true or false.
    status_ = 500;
    EXPECT_FALSE(erro([&] { s.validarVersoesCloud(a, m, std::nullopt); }).isEmpty()) << "other failures reach the caller";
}

TEST_F(Versoes, MesaBloqueadaPorOutroDispositivo) {
    cloud_ = true;
    // Makes each check report outdated versions, which sends validarComCloud to fetch the cloud's
    // table.
    status_ = 423;
    const auto local = mesa(5);
    // Copied from the local table so that the id is the same; the block and version 4 are what the
    // refresh has to bring over.
    MesaConfigDto nuvem = local;
    nuvem.bloqueada = true;
    nuvem.versao = 4;
    nuvem_->mesa = nuvem;
    auto s = servicoNuvem();

    MesaComandaDto d;
    // The card starts from the local copy, which is not blocked, so the block is news to it.
    d.mesa = local;
    auto card = MesaComandaStoreFactory::fromDto(d);
    // The message must not cut the refresh short: the lines below expect the card and the stored
    // row to be up to date although the call has thrown.
    EXPECT_EQ(erro([&] { s.validarComCloud(card.get()); }), QStringLiteral("A mesa foi bloqueada por outro dispositivo."));
    EXPECT_EQ(card->status.value(), EnumStatusMesaComanda::bloqueada) << "the card shows the cloud's table";
    EXPECT_EQ(card->mesa.value()->versao, 4);
    EXPECT_EQ(scalar(QStringLiteral("SELECT bloqueada FROM mesa_config")).toInt(), 1) << "stored here as well";

    // Already blocked on this card: refreshed without the error.
    EXPECT_TRUE(erro([&] { s.validarComCloud(card.get()); }).isEmpty());
    // The second call read the table again, since the server still answered 423, but it raised no
    // error because the card already showed the block.
    EXPECT_EQ(nuvem_->leiturasMesa, 2);
    // 200 means that the versions agree, so the next call must leave the count of reads at 2.
    status_ = 200;
    EXPECT_TRUE(erro([&] { s.validarComCloud(card.get()); }).isEmpty());
    EXPECT_EQ(nuvem_->leiturasMesa, 2) << "current versions pull nothing";
    card->dispose();
}

}  // namespace
