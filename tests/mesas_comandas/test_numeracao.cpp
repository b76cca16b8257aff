/*
 * Exercises the numbering of tables and tabs through their controllers. Ranges are added and
 * removed on a list in memory, and save() then writes the differences through the service to the
 * local repository. Tests load a controller before changing it, and what happens to the rows
 * between load() and save() is the point of several of them. One test puts a fake cloud behind the
 * service to see what remains when it refuses a record.
 */
#include "app/modules/administrativo/config_mesas_comandas/controllers/numeracao_controller.h"
#include "tests/mesas_comandas/mesas_fixture.h"

namespace {

class Numeracao : public MesasFixture {
protected:
    // Controllers made by controller() share this service. The cloud test replaces it before
    // asking for a controller, because one made earlier would keep the local-only service.
    std::shared_ptr<MesaConfigService> service_ = std::make_shared<MesaConfigService>(std::make_shared<MesaConfigRepositoryLocal>());
    MesaConfigController controller() { return MesaConfigController(service_, nullptr); }
    static QList<int> numeros(const QList<std::shared_ptr<MesaConfigStore>> &l) {
        QList<int> out;
        for (const auto &s : l) out << s->numero.value();
        return out;
    }
    // Stores tables 1 to ate through the service, not the controller. A single save leaves each
    // row at versao 2, which the version checks below count from.
    void mesas(int ate) {
        for (int n = 1; n <= ate; ++n) {
            MesaConfigDto m;
            m.numero = n;
            service_->saveOrUpdate(m);
        }
    }
};

TEST_F(Numeracao, AdicionarFaixasSemRepetir) {
    auto c = controller();
    c.load();
    EXPECT_EQ(c.proximoNumero(), 1);
    c.adicionar(8, 10);
    // Overlaps the range before it: 8, 9 and 10 are already there, so only 5 to 7 and 11 to 12 are
    // new, and the list stays in ascending order.
    c.adicionar(5, 12);
    EXPECT_EQ(numeros(c.mesasAtivas()), (QList<int>{5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_TRUE(c.formChanged.value());
    EXPECT_EQ(erro([&] { c.adicionar(0, 3); }), QStringLiteral("Numeração inicial deve ser maior que zero."));
    EXPECT_EQ(erro([&] { c.remover(4, 3); }), QStringLiteral("Numeração final deve ser maior ou igual a numeração inicial."));
}

TEST_F(Numeracao, RemoverEAdicionarDeNovoReviveAsMesmasChaves) {
    mesas(5);
    auto c = controller();
    c.load();
    EXPECT_EQ(c.proximoNumero(), 6);
    const auto antes = c.mesasAtivas();
    c.remover(3, 4);
    EXPECT_EQ(numeros(c.mesasAtivas()), (QList<int>{1, 2, 5}));
    // Table 2 is still active and is left alone. Tables 3 and 4 were removed but not saved, so
    // they come back with the ids they had.
    c.adicionar(2, 4);
    const auto depois = c.mesasAtivas();
    ASSERT_EQ(numeros(depois), (QList<int>{1, 2, 3, 4, 5}));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(depois[i]->base.id, antes[i]->base.id) << i;
    c.save();
    EXPECT_EQ(MesaConfigRepositoryLocal().getNumberOfRows(true), 5) << "nothing new was written";
    // The rows reached versao 2 when mesas(5) stored them, so a 3 here would mean save() had
    // written an unchanged table again.
    EXPECT_EQ(scalar(QStringLiteral("SELECT MAX(versao) FROM mesa_config")).toInt(), 2) << "nothing was rewritten";

    // Removed and saved, then added in a later visit: a new record.
    c.remover(5, 5);
    c.save();
    auto outra = controller();
    outra.load();
    outra.adicionar(5, 5);
    outra.save();
    // The count includes deleted rows: the five from the start, one of them now deleted, plus the
    // new table 5.
    EXPECT_EQ(MesaConfigRepositoryLocal().getNumberOfRows(true), 6);
    EXPECT_NE(MesaConfigRepositoryLocal().getByNumero(5)->fields.id, antes[4]->base.id);
    c.remover(60, 70);  // matches nothing, still a change
    EXPECT_TRUE(c.formChanged.value());
}

TEST_F(Numeracao, VersaoSobeACadaGravacaoDaMesa) {
    auto c = controller();
    c.load();
    c.adicionar(1, 1);
    c.save();
    auto m = *MesaConfigRepositoryLocal().getByNumero(1);
    // The first save already gives versao 2, and the block saved below takes it to 3.
    EXPECT_EQ(m.versao, 2);
    m.bloqueada = true;  // as the board blocks it
    service_->saveOrUpdate(m);
    EXPECT_EQ(MesaConfigRepositoryLocal().getByNumero(1)->versao, 3);
    service_->deleteRecord(m);
    EXPECT_FALSE(MesaConfigRepositoryLocal().getByNumero(1)) << "a deleted table is not found by number";
}

TEST_F(Numeracao, MesaBloqueadaEmOutroDispositivoContinuaBloqueada) {
    mesas(3);
    auto c = controller();
    c.load();
    // Meanwhile another device blocks table 2 and its row here is updated.
    auto m2 = *MesaConfigRepositoryLocal().getByNumero(2);
    m2.bloqueada = true;
    service_->saveOrUpdate(m2);

    // The controller loaded table 2 before it was blocked, so its own copy still says unblocked.
    // save() must write only tables 3 and 4, or that old copy would undo the block.
    c.adicionar(4, 4);
    c.remover(3, 3);
    c.save();
    const auto salvo = *MesaConfigRepositoryLocal().getByNumero(2);
    EXPECT_TRUE(salvo.bloqueada);
    // One save in mesas(3) and one for the block give versao 3. A higher number would mean the
    // controller had written the row too.
    EXPECT_EQ(salvo.versao, 3);
    EXPECT_TRUE(MesaConfigRepositoryLocal().getByNumero(4));
    EXPECT_FALSE(MesaConfigRepositoryLocal().getByNumero(3));
}

TEST_F(Numeracao, NuvemRecusaASegundaMesa) {
    FakeHttpServer cloud;
    int posts = 0;
    cloud.Post("/mesaConfig", [&](const httplib::Request &req, httplib::Response &res) {
        // The counter goes up before the comparison, so the first post gets 200 and the second
        // 500.
        res.status = ++posts == 2 ? 500 : 200;
        res.set_content(req.body, "application/json");
    });
    cloud.start();
    service_ = std::make_shared<MesaConfigService>(std::make_shared<MesaConfigRepositoryLocal>(),
                                                   nuvemDe<MesaConfigDto>(cloud, "mesaConfig"));
    cloud_ = true;
    auto c = controller();
    c.load();
    c.adicionar(1, 2);
    EXPECT_THROW(c.save(), AppException);
    // Table 1 was accepted before the refusal and stays stored. Table 2 leaves no local row,
    // although the controller still lists it.
    EXPECT_EQ(MesaConfigRepositoryLocal().getNumberOfRows(true), 1);
    EXPECT_TRUE(MesaConfigRepositoryLocal().getByNumero(1));
    EXPECT_EQ(c.mesasAtivas().size(), 2) << "the page keeps its list";
}

TEST_F(Numeracao, ComandasPorNumero) {
    auto service = std::make_shared<ComandaConfigService>(std::make_shared<ComandaConfigRepositoryLocal>());
    ComandaConfigController c(service, nullptr);
    c.load();
    c.adicionar(1, 3);
    c.save();
    EXPECT_EQ(service->getByNumero(2)->numero, 2);
    EXPECT_FALSE(service->getByNumero(4));
    EXPECT_EQ(c.comandasAtivas().size(), 3);
}

}  // namespace
