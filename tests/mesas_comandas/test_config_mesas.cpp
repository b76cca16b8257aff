/*
 * Tests the tables and tabs configuration from the controller down to its single database row. The
 * controller loads the row into an editable state, save() checks it against open services and
 * hands it to ConfigMesasComandasService, which stores it and passes it on to a holder. Holder
 * stands in for that last step and can be told to fail. The final test adds a fake cloud and shows
 * that a record it refuses is not stored locally.
 */
#include "app/modules/administrativo/config_mesas_comandas/controllers/config_mesas_comandas_controller.h"
#include "tests/mesas_comandas/mesas_fixture.h"

namespace {

// Remembers the last configuration it was given, so a test can see that a save was passed on.
struct Holder : IConfigMesasComandasHolder {
    std::optional<ConfigMesasComandasDto> recebido;
    bool falhar = false;
    void setConfigMesasComandasDto(std::optional<ConfigMesasComandasDto> c) override {
        // Thrown before the assignment, so a failing holder keeps the value it had.
        if (falhar) throw AppException(QStringLiteral("estado indisponível"));
        recebido = std::move(c);
    }
};

class ConfigMesas : public MesasFixture {
protected:
    void SetUp() override {
        // The base class has to run first, since the tests need its database.
        MesasFixture::SetUp();
        holder_ = std::make_shared<Holder>();
        // The nullptr is the place of the cloud client; GravaNaNuvemPrimeiro builds its own
        // service with one.
        service_ = std::make_shared<ConfigMesasComandasService>(std::make_shared<ConfigMesasComandasRepositoryLocal>(),
                                                                nullptr, holder_);
        atendimentos_ = std::make_shared<VendaAtendimentoService>(std::make_shared<VendaAtendimentoRepository>(), nullptr,
                                                                  nullptr);
    }
    // Gives a new controller with no loaded state, so callers run load() before changing or
    // saving.
    ConfigMesasComandasController controller() { return ConfigMesasComandasController(service_, service_, atendimentos_); }
    // Stores an open service; nullopt makes it a loose one, without table or tab.
    void atendimentoAberto(std::optional<QString> idMesa) {
        // The counter moves here and is only read below, so the sale and its service share one id,
        // such as v1.
        venda(QStringLiteral("v") + QString::number(++n_));
        VendaAtendimentoRegistro r;
        r.idVenda = QStringLiteral("v") + QString::number(n_);
        r.idMesa = idMesa;
        r.identificador = QStringLiteral("x");
        VendaAtendimentoRepository().save(r);
    }
    std::shared_ptr<Holder> holder_;
    std::shared_ptr<ConfigMesasComandasService> service_;
    std::shared_ptr<VendaAtendimentoService> atendimentos_;
    int n_ = 0;
};

TEST_F(ConfigMesas, LinhaUnicaComPadroesELeituraTolerante) {
    auto c = controller();
    // The table is still empty, so the next three checks describe the defaults: switched off,
    // serving by tables, and no kind read from a row.
    c.load();
    EXPECT_FALSE(c.config.value()->habilitado.value());
    EXPECT_TRUE(c.config.value()->isMesa());
    EXPECT_FALSE(c.tipoLido());
    c.setHabilitado(true);
    c.setLimiteConsumoHabilitado(true);
    c.config.value()->limiteConsumo->setValorLimiteConsumo(150.5);
    c.save();
    ASSERT_TRUE(holder_->recebido);
    EXPECT_TRUE(holder_->recebido->fields.dataHoraCriado);
    EXPECT_EQ(ConfigMesasComandasRepositoryLocal().getNumberOfRows(), 1);
    const auto lido = *service_->getFirst();
    EXPECT_TRUE(lido.limiteConsumo.habilitado);
    EXPECT_DOUBLE_EQ(lido.limiteConsumo.valor, 150.5);

    db_->execute(QStringLiteral("UPDATE config_mesas_comandas SET tipo_atendimento = 7, pedir_localizacao = 1"));
    // 7 matches no known kind and falls back to tables instead of failing.
    EXPECT_EQ(service_->getFirst()->tipoAtendimento, EnumTipoAtendimentoConfig::mesas);
    EXPECT_TRUE(service_->getFirst()->pedirLocalizacaoComanda);

    // The state failing to take the row does not fail the save.
    holder_->falhar = true;
    auto d = lido;
    d.habilitado = false;
    EXPECT_NO_THROW(service_->saveOrUpdateConfig(d));
    // The row was written even though the holder threw.
    EXPECT_FALSE(service_->getFirst()->habilitado);
    EXPECT_EQ(erro([&] { c.deleteConfig(); }), QStringLiteral("Não é possível excluir a configuração de mesas e comandas"));
}

TEST_F(ConfigMesas, RecusasComAtendimentosAbertos) {
    tipoAtendimento(EnumTipoAtendimentoConfig::mesas);
    atendimentoAberto(std::nullopt);  // a loose service only
    auto c = controller();
    c.load();
    // The fixture stored tables as the kind, so this is a real change.
    c.setTipoAtendimento(EnumTipoAtendimentoConfig::comandas);
    EXPECT_NO_THROW(c.save()) << "loose services do not hold the kind";

    const auto m = mesa(1);
    atendimentoAberto(m.fields.id);
    // A fresh controller, so that it starts from the stored row, which now says comandas.
    auto c2 = controller();
    c2.load();
    c2.setTipoAtendimento(EnumTipoAtendimentoConfig::mesas);
    // The message speaks of tabs although the open service sits at a table: it follows the stored
    // kind, not the service.
    EXPECT_EQ(erro([&] { c2.save(); }), QStringLiteral("Não é permitido alterar o tipo de atendimento com comandas abertas."));
    c2.setHabilitado(false);
    // The kind is still changed here too, yet the refusal is about switching off, so that check
    // comes first.
    EXPECT_EQ(erro([&] { c2.save(); }), QStringLiteral("Não é permitido desabilitar com atendimentos em aberto."));
    EXPECT_EQ(service_->getFirst()->tipoAtendimento, EnumTipoAtendimentoConfig::comandas);

    // First steps with the switch off: nothing stored, straight to the next step.
    bool proxima = false;
    c2.onProximaEtapa = [&] { proxima = true; };
    // The same state was refused just above; with true the save moves on without storing, so the
    // row stays enabled.
    c2.save(true);
    EXPECT_TRUE(proxima);
    EXPECT_TRUE(service_->getFirst()->habilitado);
}

TEST_F(ConfigMesas, GravaNaNuvemPrimeiro) {
    FakeHttpServer cloud;
    int status = 200;
    for (const char *m : {"POST", "PUT"}) {
        // status is captured by reference, so changing it later alters the answer of both routes.
        auto h = [&](const httplib::Request &req, httplib::Response &res) {
            res.status = status;
            res.set_content(req.body, "application/json");
        };
        if (std::string(m) == "POST") cloud.Post("/configMesasComandas", h);
        else cloud.Put("/configMesasComandas", h);
    }
    cloud.start();
    ConfigMesasComandasService s(std::make_shared<ConfigMesasComandasRepositoryLocal>(),
                                 nuvemDe<ConfigMesasComandasDto>(cloud, "configMesasComandas"), holder_);
    cloud_ = true;
    ConfigMesasComandasDto d;
    d.habilitado = true;
    // The returned record is kept so that the next save concerns the same row; the first goes out
    // as POST and the second as PUT.
    d = s.saveOrUpdateConfig(d);
    status = 500;
    d.habilitado = false;
    EXPECT_THROW(s.saveOrUpdateConfig(d), AppException);
    EXPECT_TRUE(s.getFirst()->habilitado) << "refused by the cloud, the row stays";
    const auto reqs = cloud.requests();
    // The refused save counts as well: it did reach the cloud, which was asked before the local
    // row was touched.
    ASSERT_EQ(reqs.size(), 2u);
    EXPECT_EQ(reqs[0].method, "POST");
    EXPECT_EQ(reqs[1].method, "PUT");
}

}  // namespace
