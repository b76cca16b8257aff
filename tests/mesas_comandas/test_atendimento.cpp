/*
 * Tests VendaAtendimentoService and the repositories under it against a fresh database, with and
 * without a cloud. The helper atendimento() stores a sale and then its service row, and service()
 * builds the object under test on the same repository. Where the cloud matters, SincHttp turns the
 * service's questions into HTTP calls to a FakeHttpServer, whose recorded requests show what was
 * really asked. Cloud tests must start the server before reading its base address, and set cloud_
 * before the calls that should reach it. Together they pin down that local answers come first for
 * questions, and that the cloud comes first for changes.
 */
#include "app/modules/pdv/submodules/venda/submodules/atendimento/services/venda_atendimento_service.h"
#include "tests/mesas_comandas/mesas_fixture.h"

namespace {

// The cloud's answers about services, over HTTP to the fake cloud.
class SincHttp : public IVendaAtendimentoSincService {
public:
    // base must end in a slash, because the paths are appended to it without a separator.
    explicit SincHttp(std::string base) : base_(std::move(base)) {}
    bool existsAtendimentoAberto() override { return get("existsAtendimentoAberto"); }
    bool existsAtendimentoAbertoEmMesaOuComanda() override { return get("existsAtendimentoAbertoEmMesaOuComanda"); }
    // The identifier is not sent on; the fake cloud gives one fixed answer, so the tests choose
    // the identifier to suit it.
    bool verificaIdentificadorDisponivel(const QString &) override { return get("verificaIdentificadorDisponivel"); }
    // Sends the patch as JSON and builds one record from each element of the reply. Only key,
    // closing flag and version are filled in; the other fields keep their defaults.
    std::vector<VendaAtendimentoDto> updatePatch(const JsonPatchDocument &document) override {
        kordan::HttpRequest r;
        r.method = "PATCH";
        r.url = base_ + "vendaAtendimento";
        r.body = document.toJson().dump();
        r.headers.push_back({"Content-Type", "application/json"});
        const auto resp = kordan::HttpClient::perform(r);
        // A refusal becomes an exception, so the caller never mistakes it for an empty list of
        // updated records.
        if (resp.status != 200) throw AppException(QStringLiteral("Erro %1 na nuvem").arg(resp.status));
        std::vector<VendaAtendimentoDto> out;
        for (const auto &j : nlohmann::json::parse(resp.body)) {
            VendaAtendimentoDto d;
            // The base fields have to exist before the key can be written through them.
            d.base = BaseDtoFields();
            d.base->id = QString::fromStdString(j.at("id").get<std::string>());
            d.emFechamento = j.at("emFechamento").get<bool>();
            d.versao = j.at("versao").get<int>();
            out.push_back(d);
        }
        return out;
    }

private:
    // The answer is yes only when the body is exactly "true"; other text, or an empty body, reads
    // as no.
    bool get(const std::string &path) {
        kordan::HttpRequest r;
        r.method = "GET";
        r.url = base_ + path;
        return kordan::HttpClient::perform(r).body == "true";
    }
    std::string base_;
};

class Atendimentos : public MesasFixture {
protected:
    // A service row of an open (or finished/deleted) stand-in sale.
    VendaAtendimentoDto atendimento(const QString &identificador, std::optional<QString> idMesa = std::nullopt,
                                    bool finalizada = false, bool deletada = false) {
        // The counter gives each call its own sale, venda-1, venda-2 and so on, so several
        // services can stand side by side in one test.
        const QString idVenda = QStringLiteral("venda-") + QString::number(++vendas_);
        // Whether the service counts as open is decided by this sale row, so both flags go here
        // and not on the service.
        venda(idVenda, finalizada, deletada);
        VendaAtendimentoRegistro r;
        r.idVenda = idVenda;
        r.idMesa = idMesa;
        r.identificador = identificador;
        repo_->save(r);
        // Built after the save, so that tests can use the key of the stored row.
        return r.dto();
    }
    // With no argument the service has no cloud to ask and works from the local database alone.
    VendaAtendimentoService service(std::shared_ptr<IVendaAtendimentoSincService> sinc = nullptr) {
        return VendaAtendimentoService(repo_, std::move(sinc), std::make_shared<TaxaServicoRepositoryLocal>());
    }
    // Shared with the service under test, so rows stored by the helper and rows read by the
    // service go through one repository.
    std::shared_ptr<VendaAtendimentoRepository> repo_ = std::make_shared<VendaAtendimentoRepository>();
    int vendas_ = 0;
};

TEST_F(Atendimentos, IdentificadorDeAtendimentoAvulso) {
    tipoAtendimento(EnumTipoAtendimentoConfig::mesas);
    const auto m5 = mesa(5);
    ComandaConfigDto c7;
    c7.numero = 7;
    ComandaConfigRepositoryLocal().save(c7);
    // Stored with a trailing space on purpose: "a12" and "A12" below must both find it, so neither
    // the space nor the case may matter.
    atendimento(QStringLiteral("A12 "));
    atendimento(QStringLiteral("99"), std::nullopt, true);  // its sale is finished
    atendimento(QStringLiteral("55"), std::nullopt, false, true);  // its sale is deleted

    // livre is the expected answer: true when a loose service may take the identifier. "13" is the
    // plain case that matches no table and no service.
    const struct {
        const char *identificador;
        bool livre;
    } casos[] = {
        {"5", false},   // table 5
        {" 5", true},   // not digits only, and no service is called " 5"
        {"a12", false}, // an open service "A12 "
        {"A12", false},
        {"7", true},    // tab numbers count only while serving by tabs
        {"99", true},
        {"55", true},
        {"13", true},
    };
    auto s = service();
    for (const auto &c : casos)
        EXPECT_EQ(s.verificaIdentificadorDisponivelAtendimentoAvulso(QString::fromUtf8(c.identificador)), c.livre)
            << c.identificador;

    // Serving by tabs, 7 is taken and 5 is free.
    db_->execute(QStringLiteral("UPDATE config_mesas_comandas SET tipo_atendimento = 1"));
    // The service was built before the setting changed, so this also shows that the kind is read
    // again for each question and not kept from the start.
    EXPECT_FALSE(s.verificaIdentificadorDisponivelAtendimentoAvulso(QStringLiteral("7")));
    EXPECT_TRUE(s.verificaIdentificadorDisponivelAtendimentoAvulso(QStringLiteral("5")));
    (void)m5;
}

TEST_F(Atendimentos, AtendimentosAbertos) {
    auto s = service();
    EXPECT_FALSE(s.existsAtendimentoAberto());
    // No table and no tab: it counts as an open service, but not as one at a table or tab, hence
    // the two different answers below.
    atendimento(QStringLiteral("#1000"));
    EXPECT_TRUE(s.existsAtendimentoAberto());
    EXPECT_FALSE(s.existsAtendimentoAbertoEmMesaOuComanda());

    const auto m = mesa(3);
    atendimento(QStringLiteral("3"), m.fields.id, true);
    EXPECT_FALSE(s.existsAtendimentoAbertoEmMesaOuComanda()) << "a finished sale is no open service";
    // Same table and identifier as the finished one above; the open sale alone makes the
    // difference.
    auto aberto = atendimento(QStringLiteral("3"), m.fields.id);
    // The service row's own deletion time is not what closes it.
    db_->execute(QStringLiteral("UPDATE venda_atendimento SET data_hora_deletado = '2026-01-01T00:00:00.000' "
                                "WHERE id_venda_atendimento = ?"),
                 {*aberto.base->id});
    EXPECT_TRUE(s.existsAtendimentoAbertoEmMesaOuComanda());
}

TEST_F(Atendimentos, ComSincronizacaoPerguntaANuvemSoQuandoPreciso) {
    FakeHttpServer cloud;
    cloud.Get("/existsAtendimentoAberto", [](const httplib::Request &, httplib::Response &res) {
        res.set_content("true", "text/plain");
    });
    cloud.Get("/verificaIdentificadorDisponivel", [](const httplib::Request &, httplib::Response &res) {
        res.set_content("false", "text/plain");
    });
    cloud.start();
    auto s = service(std::make_shared<SincHttp>(cloud.base().toStdString()));
    // From here the cloud is consulted. No service is stored locally yet, so the true below can
    // only come from it.
    cloud_ = true;
    EXPECT_TRUE(s.existsAtendimentoAberto()) << "the cloud knows of a service open elsewhere";
    // "#2000" is unknown here as well, so the refusal is the cloud's fixed "false".
    EXPECT_FALSE(s.verificaIdentificadorDisponivelAtendimentoAvulso(QStringLiteral("#2000")));
    EXPECT_EQ(cloud.requests().size(), 2u);

    // Taken here: answered without the cloud, even offline.
    atendimento(QStringLiteral("#3000"));
    // Offline from here on, which separates the answers that need the cloud from those that do
    // not.
    ConnectivityUtils::setOnlineForTesting(false);
    EXPECT_FALSE(s.verificaIdentificadorDisponivelAtendimentoAvulso(QStringLiteral("#3000")));
    // Not found locally, so the cloud would have to decide; being offline must raise an error
    // rather than report the identifier as free.
    EXPECT_THROW(s.verificaIdentificadorDisponivelAtendimentoAvulso(QStringLiteral("#4000")), ConnectionException);
    // Still the two requests from before: neither offline question reached the server.
    EXPECT_EQ(cloud.requests().size(), 2u);
}

TEST_F(Atendimentos, FechamentoVaiANuvemAntesDoBancoLocal) {
    FakeHttpServer cloud;
    cloud.Patch("/vendaAtendimento", [](const httplib::Request &req, httplib::Response &res) {
        const auto body = nlohmann::json::parse(req.body);
        nlohmann::json r = nlohmann::json::array();
        // The reply is built from the request itself, by position: operation 0 must carry the
        // closing flag and operation 1 the version. Reordering the patch would break this handler.
        r.push_back({{"id", body["Ids"][0]}, {"emFechamento", body["JsonPatchDocument"][0]["value"]},
                     {"versao", body["JsonPatchDocument"][1]["value"]}});
        res.set_content(r.dump(), "application/json");
    });
    cloud.start();
    // The query is static and so outlives this test's objects, which is why it is emptied again
    // after the update.
    BaseDtoFields::setDeviceIdQuery([] { return std::optional<QString>(QStringLiteral("disp-1")); });
    auto s = service(std::make_shared<SincHttp>(cloud.base().toStdString()));
    auto a = atendimento(QStringLiteral("#1000"));
    // The row and the DTO are both put at version 7, so the 8 seen later is clearly one step up.
    db_->execute(QStringLiteral("UPDATE venda_atendimento SET versao = 7"));
    a.versao = 7;
    a.emFechamento = true;
    cloud_ = true;

    ConnectivityUtils::setOnlineForTesting(false);
    EXPECT_THROW(s.updateEmFechamento(a), ConnectionException);
    // The failed attempt must leave the row as it was, with the old version and the flag still 0,
    // and must send nothing.
    EXPECT_EQ(scalar(QStringLiteral("SELECT versao FROM venda_atendimento")).toInt(), 7);
    EXPECT_EQ(scalar(QStringLiteral("SELECT em_fechamento FROM venda_atendimento")).toInt(), 0);
    EXPECT_TRUE(cloud.requests().empty());

    ConnectivityUtils::setOnlineForTesting(true);
    const auto salvo = s.updateEmFechamento(a);
    BaseDtoFields::setDeviceIdQuery({});
    EXPECT_EQ(salvo.versao, 8);
    const auto reqs = cloud.requests();
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].method, "PATCH");
    const auto body = nlohmann::json::parse(reqs[0].body);
    const std::string id = a.base->id->toStdString();
    // The key appears three times because each operation has its own entry: the number that starts
    // a path, as in "1/Versao", is the position in Ids.
    EXPECT_EQ(body["Ids"], (nlohmann::json{id, id, id}));
    const auto &ops = body["JsonPatchDocument"];
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_EQ(ops[0]["path"], "0/EmFechamento");
    EXPECT_EQ(ops[0]["value"], true);
    EXPECT_EQ(ops[1]["path"], "1/Versao");
    EXPECT_EQ(ops[1]["value"], 8);
    EXPECT_EQ(ops[2]["path"], "2/IdDispositivo");
    EXPECT_EQ(ops[2]["value"], "disp-1");
    // Once the cloud has agreed, the local row carries the same version and flag.
    EXPECT_EQ(scalar(QStringLiteral("SELECT versao FROM venda_atendimento")).toInt(), 8);
    EXPECT_EQ(scalar(QStringLiteral("SELECT em_fechamento FROM venda_atendimento")).toInt(), 1);
}

TEST_F(Atendimentos, NovaVendaDeAtendimentoLevaAsTaxasDoCadastro) {
    const auto dez = taxa(QStringLiteral("Serviço"), 10, EnumTipoTaxaServico::percentual, true);
    taxa(QStringLiteral("Couvert"), 5, EnumTipoTaxaServico::valor);
    auto apagada = taxa(QStringLiteral("Antiga"), 3, EnumTipoTaxaServico::valor);
    // A deleted charge must not be copied to new sales, so two of the three remain.
    TaxaServicoRepositoryLocal().deleteRecord(apagada);
    auto s = service();

    EXPECT_EQ(erro([&] { s.montarVendaComAtendimento(QStringLiteral("m"), QStringLiteral("c"), QStringLiteral("1")); }),
              QStringLiteral("Atendimento não pode pertencer a uma mesa e uma comanda."));

    auto v = s.montarVendaComAtendimento(std::nullopt, std::nullopt, QStringLiteral("#1001"));
    EXPECT_TRUE(v->isAtendimento());
    // Stops here if there is no service, since the next lines read through it.
    ASSERT_TRUE(v->atendimento.value());
    EXPECT_TRUE(v->atendimento.value()->avulso());
    EXPECT_EQ(v->atendimento.value()->identificador.value(), QStringLiteral("#1001"));
    EXPECT_EQ(v->atendimento.value()->idVenda.value(), v->base.value().id);
    EXPECT_EQ(v->atendimento.value()->versao.value(), 1);
    const auto taxas = v->taxasServico.value();
    // Guards the two index accesses below.
    ASSERT_EQ(taxas.size(), 2);
    EXPECT_EQ(taxas[0]->nome, QStringLiteral("Couvert"));  // register order: by name
    EXPECT_EQ(taxas[1]->idTaxaServico, dez.fields.id);
    for (const auto &t : taxas) {
        // Both come already selected, although only "Serviço" was registered as obligatory.
        EXPECT_TRUE(t->selecionada.value());
        EXPECT_EQ(t->idVenda, v->base.value().id);
    }
    // With a table the service is no longer loose. No table "m" is stored, so building the sale
    // does not depend on finding one.
    EXPECT_FALSE(s.montarVendaComAtendimento(QStringLiteral("m"), std::nullopt, QStringLiteral("3"))
                     ->atendimento.value()
                     ->avulso());
}

TEST_F(Atendimentos, LinhaDaVendaComOsFlagsGravadosComoUmOuZero) {
    // The sale row is put in directly; the VendaDto below is only the carrier for the child
    // record.
    venda(QStringLiteral("v1"));
    VendaDto v(BaseDtoFields(), {}, 1);
    v.atendimento = VendaAtendimentoDto{};
    v.atendimento->identificador = QStringLiteral("#1");
    v.atendimento->emFechamento = true;
    VendaAtendimentoChildRepositoryLocal child;
    // saveChildren also writes back into v: the key, creation time and sale id checked next were
    // not set beforehand.
    db_->transaction([&](Transaction &txn) { child.saveChildren(v, QStringLiteral("v1"), txn); });
    ASSERT_TRUE(v.atendimento->base && v.atendimento->base->dataHoraCriado) << "the sale's record gets its key and time";
    EXPECT_EQ(v.atendimento->idVenda, QStringLiteral("v1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT em_fechamento FROM venda_atendimento")).toInt(), 1);

    // Only a stored 1 means true. The flag is set to 2 here and must read as false, not as
    // "anything but zero".
    db_->execute(QStringLiteral("UPDATE venda_atendimento SET em_fechamento = 2"));
    const auto lidos = repo_->getAll();
    ASSERT_EQ(lidos.size(), 1u);
    EXPECT_FALSE(lidos[0].emFechamento);

    const auto joined = db_->query(QStringLiteral(
        "SELECT a.id_venda_atendimento, a.id_venda AS venda_atendimento_id_venda, a.identificador AS "
        "venda_atendimento_identificador, a.versao AS venda_atendimento_versao, a.data_hora_criado AS "
        "venda_atendimento_data_hora_criado FROM venda_atendimento a"));
    // fromMapVenda reads a row of the joined sale query, so it looks for names that start with
    // venda_atendimento_. The service's own key is the exception and keeps its column name.
    const auto d = child.fromMapVenda(joined.first());
    EXPECT_EQ(d.base->id, v.atendimento->base->id);
    EXPECT_EQ(d.identificador, QStringLiteral("#1"));
    EXPECT_EQ(d.idVenda, QStringLiteral("v1"));
    EXPECT_TRUE(d.base->dataHoraCriado);

    // A key that no row has: an update that touches nothing must fail with a message instead of
    // passing silently.
    VendaAtendimentoDto semLinha;
    semLinha.base = BaseDtoFields();
    semLinha.base->id = QStringLiteral("nenhum");
    EXPECT_EQ(erro([&] { db_->transaction([&](Transaction &txn) { repo_->updateVersao(semLinha, txn); }); }),
              QStringLiteral("Nenhum registro atualizado."));
}

}  // namespace
