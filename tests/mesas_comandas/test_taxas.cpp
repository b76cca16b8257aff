/*
 * Checks service fees from two sides: the fee attached to a sale and the register entry it is made
 * from. The first test turns entries into sale fees through the factory, computes their amounts,
 * stores them in a transaction and reads them back. The second uses the register's repository
 * directly, and the third puts a service with a fake HTTP cloud in front of it. The fixture
 * supplies the database, the taxa and venda helpers, and erro, whose result is compared with the
 * expected message.
 */
#include "app/modules/pdv/submodules/venda/stores/venda_auxiliares_store.h"
#include "app/modules/pdv/submodules/venda/submodules/taxa/repositories/venda_taxa_servico_repository_local.h"
#include "tests/mesas_comandas/mesas_fixture.h"

namespace {

class Taxas : public MesasFixture {};

// The sale id is fixed to v1, the same id the storing test gives to its sale row.
std::shared_ptr<VendaTaxaServicoStore> taxaDaVenda(const TaxaServicoDto &t, bool selecionada = true) {
    auto s = VendaTaxaServicoStoreFactory::fromTaxaServicoDto(QStringLiteral("v1"), t);
    s->setSelecionada(selecionada);
    return s;
}

TEST_F(Taxas, ValoresDasTaxasEGravacaoSemArredondar) {
    const auto dez = taxa(QStringLiteral("Serviço"), 10, EnumTipoTaxaServico::percentual);
    const auto cinco = taxa(QStringLiteral("Couvert"), 5, EnumTipoTaxaServico::valor);
    auto percentual = taxaDaVenda(dez);
    auto fixa = taxaDaVenda(cinco);
    EXPECT_DOUBLE_EQ(percentual->calcularValor(80), 8);
    EXPECT_DOUBLE_EQ(fixa->calcularValor(80), 5);
    // A fixed fee ignores the base and stays 5 even on 0, while the percentage falls to 0 with it.
    EXPECT_DOUBLE_EQ(fixa->calcularValor(0), 5);
    EXPECT_DOUBLE_EQ(percentual->calcularValor(0), 0);
    EXPECT_DOUBLE_EQ(percentual->calcularValor(80) + fixa->calcularValor(80), 13);
    // The display text follows the type: the percentage shows its rate and not the computed 8, the
    // fixed fee shows money.
    EXPECT_EQ(valorDisplay(percentual->toDto(80)), QStringLiteral("10,00%"));
    EXPECT_TRUE(valorDisplay(fixa->toDto(80)).startsWith(QStringLiteral("R$")));

    // Every fee is stored, selected or not, with its amount as computed.
    venda(QStringLiteral("v1"));
    fixa->setSelecionada(false);
    VendaDto v(BaseDtoFields(), {}, 1);
    // 10 percent of 33.33 is 3.333, which has three decimals, so rounding to cents on the way to
    // the table would fail the comparison below.
    v.taxasServico = {percentual->toDto(33.33), fixa->toDto(33.33)};
    VendaTaxaServicoRepositoryLocal repo;
    db_->transaction([&](Transaction &txn) { repo.saveChildren(v, QStringLiteral("v1"), txn); });
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT valor_total FROM venda_taxa_servico WHERE nome = 'Serviço'")).toDouble(),
                     33.33 * 10 / 100);
    const auto rows = db_->query(QStringLiteral("SELECT valor_total, selecionada FROM venda_taxa_servico WHERE nome = 'Couvert'"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_DOUBLE_EQ(rows.first().value(QStringLiteral("valor_total")).toDouble(), 5);
    EXPECT_EQ(rows.first().value(QStringLiteral("selecionada")).toInt(), 0);
    // The caller's DTO, and not just the stored row, must carry a creation time after the save.
    ASSERT_TRUE(v.taxasServico[0].base && v.taxasServico[0].base->dataHoraCriado);

    const auto lidas = repo.getFull();
    ASSERT_EQ(lidas.size(), 2u);
    EXPECT_EQ(lidas[0].idTaxaServico, dez.fields.id);
    EXPECT_EQ(lidas[0].idVenda, QStringLiteral("v1"));
    EXPECT_EQ(lidas[0].tipo, EnumTipoTaxaServico::percentual);

    // A copy keeps key and selection, and is independent of the original.
    auto copia = fixa->clone();
    EXPECT_EQ(copia->base.value().id, fixa->base.value().id);
    copia->setSelecionada(true);
    EXPECT_FALSE(fixa->selecionada.value());

    // An entry without an id leaves the sale fee nothing to point to, so the factory refuses it.
    TaxaServicoDto semId;
    semId.nome = QStringLiteral("X");
    EXPECT_THROW(VendaTaxaServicoStoreFactory::fromTaxaServicoDto(QStringLiteral("v1"), semId), AppException);
}

TEST_F(Taxas, CadastroValidaOrdenaEAchaPorNome) {
    TaxaServicoRepositoryLocal repo;
    TaxaServicoDto t;
    // Blanks alone count as no name. The value is already valid here, so the name is the only
    // thing left to refuse.
    t.nome = QStringLiteral("  ");
    t.valor = 10;
    EXPECT_EQ(erro([&] { repo.save(t); }), QStringLiteral("Informe o nome para a taxa."));
    t.nome = QStringLiteral("Nova");
    t.valor = 0;
    EXPECT_EQ(erro([&] { repo.save(t); }), QStringLiteral("O valor da taxa deve ser maior que zero."));
    // With true the count takes in deleted rows as well, so 0 proves that neither refused save
    // left a row.
    EXPECT_EQ(repo.getNumberOfRows(true), 0);

    taxa(QStringLiteral("b"), 150, EnumTipoTaxaServico::percentual);  // no upper limit
    taxa(QStringLiteral("A"), 1, EnumTipoTaxaServico::valor);
    auto ifood = taxa(QStringLiteral("Taxas adicionais iFood"), 2, EnumTipoTaxaServico::valor);
    // Deleting keeps the row: getFull skips it, and the lookup by name finds it when its second
    // argument is true.
    repo.deleteRecord(ifood);
    QStringList nomes;
    for (const auto &x : repo.getFull()) nomes << x.nome;
    // "b" was saved first, so finding "A" in front shows that the list is sorted by name and not
    // by insertion.
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("A"), QStringLiteral("b")}));
    EXPECT_TRUE(repo.getByDescription(QStringLiteral("Taxas adicionais iFood"), true));
    EXPECT_FALSE(repo.getByDescription(QStringLiteral("Taxas adicionais iFood")));
    // Deleted rows are included here too, so the miss comes from the lower-case spelling: names
    // match by exact case.
    EXPECT_FALSE(repo.getByDescription(QStringLiteral("taxas adicionais ifood"), true));

    // Writes a type outside the enum past the repository's checks; reading it back must fail with
    // a message instead of yielding a fee of no known type.
    db_->execute(QStringLiteral("UPDATE taxa_servico SET tipo = 9 WHERE nome = 'A'"));
    EXPECT_EQ(erro([&] { repo.getFull(); }), QStringLiteral("Tipo de taxa de serviço inválida"));
}

TEST_F(Taxas, CadastroGravaNaNuvemPrimeiro) {
    FakeHttpServer cloud;
    // The handlers capture this variable by reference, so assigning it later changes what the
    // running server answers.
    int status = 200;
    cloud.Post("/taxaServico", [&](const httplib::Request &req, httplib::Response &res) {
        res.status = status;
        res.set_content(req.body, "application/json");
    });
    cloud.Put("/taxaServico", [&](const httplib::Request &req, httplib::Response &res) {
        res.status = status;
        res.set_content(req.body, "application/json");
    });
    cloud.start();
    TaxaServicoService service(std::make_shared<TaxaServicoRepositoryLocal>(), nuvemDe<TaxaServicoDto>(cloud, "taxaServico"));
    cloud_ = true;
    TaxaServicoDto t;
    t.nome = QStringLiteral("Serviço");
    t.valor = 10;
    t = service.saveOrUpdateTaxa(t);
    EXPECT_EQ(service.getAllTaxas().size(), 1u);
    service.deleteTaxa(t);
    EXPECT_TRUE(service.getAllTaxas().empty());
    const auto reqs = cloud.requests();
    // The deletion travels as a PUT, in keeping with a row that is marked and not removed. The two
    // getAllTaxas calls sent nothing, or the count would be higher.
    ASSERT_EQ(reqs.size(), 2u);
    EXPECT_EQ(reqs[0].method, "POST");
    EXPECT_EQ(reqs[1].method, "PUT");

    // Refused by the cloud or by the local rules: nothing stored, nothing sent.
    status = 500;
    TaxaServicoDto outra;
    outra.nome = QStringLiteral("Couvert");
    outra.valor = 5;
    EXPECT_THROW(service.saveOrUpdateTaxa(outra), AppException);
    outra.valor = 0;
    EXPECT_EQ(erro([&] { service.saveOrUpdateTaxa(outra); }), QStringLiteral("O valor da taxa deve ser maior que zero."));
    // Three and not four: the request answered with 500 still reached the server, while the zero
    // value was stopped before sending.
    EXPECT_EQ(cloud.requests().size(), 3u);
    // The one row is the deleted "Serviço" from above; neither attempt at "Couvert" was stored.
    EXPECT_EQ(TaxaServicoRepositoryLocal().getNumberOfRows(true), 1);
}

}  // namespace
