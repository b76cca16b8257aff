// The delivery fee register on a database the program created: its checks,
// the list's order and search, its wire record and its cloud-first writes
// against the fake cloud base.
#include "app/modules/administrativo/sincronizacao/submodules/taxa_delivery/taxa_delivery_sinc_service.h"
#include "app/modules/integracoes/delivery/submodules/taxa/controllers/taxa_delivery_cadastro_controller.h"
#include "tests/sincronizacao_contratos/servico_fixture.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

namespace {

using Json = nlohmann::ordered_json;

// Sets name and amount only; registrada() adds the id and times for the tests that need a complete
// record.
TaxaDeliveryDto taxa(const QString &nome, double valor) {
    TaxaDeliveryDto t;
    t.nome = nome;
    t.valor = valor;
    return t;
}

// Runs the action and returns the exception's text, or an empty string when nothing was thrown, so
// accepted and refused cases can share one comparison.
QString falha(const std::function<void()> &f) {
    try {
        f();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

// The base directory is declared before the service and so outlives it. TearDown runs before
// either member is destroyed, which closes the database while its directory still exists.
struct TaxaDeliveryLocal : ::testing::Test {
    ScopedBaseDir dir;
    std::shared_ptr<TaxaDeliveryService> service = std::make_shared<TaxaDeliveryService>(std::make_shared<TaxaDeliveryRepositoryLocal>());
    void TearDown() override { SQFLiteHelper::closeDb(); }
};

TEST_F(TaxaDeliveryLocal, ChecksBeforeWriting) {
    struct Caso {
        QString nome;
        double valor;
        QString erro;
    };
    // A name made only of spaces counts as missing, like a null one. The case with an empty name
    // and -1 breaks both rules and expects the name message, which fixes the order of the checks.
    // Zero is a valid amount; -0.01 is already too low.
    const Caso casos[] = {
        {QStringLiteral("   "), 5, QStringLiteral("Informe o nome para a taxa.")},
        {QString(), 5, QStringLiteral("Informe o nome para a taxa.")},
        {QStringLiteral("Centro"), -0.01, QStringLiteral("O valor da taxa deve ser maior ou igual a zero.")},
        {QStringLiteral(""), -1, QStringLiteral("Informe o nome para a taxa.")},
        {QStringLiteral("Grátis"), 0, QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome.toStdString());
        EXPECT_EQ(falha([&] { service->saveOrUpdate(taxa(c.nome, c.valor)); }), c.erro);
    }
    // Four of the five cases were refused, so a single row shows that none of them reached the
    // table.
    ASSERT_EQ(service->getAll().size(), 1u);
    EXPECT_EQ(service->getAll()[0].nome, QStringLiteral("Grátis"));
}

TEST_F(TaxaDeliveryLocal, FormSavesThenUpdatesTheSameRowAndTellsTheList) {
    auto lista = std::make_shared<TaxaDeliveryBuscaController>(service);
    std::vector<std::pair<QString, bool>> avisos;
    // Records the name and the deleted flag of each notice, in order, for the comparison at the
    // end.
    lista->setOnDataChanged([&](const RecordPtr &r, bool deleted) { avisos.push_back({dynamic_cast<const TaxaDeliveryDto &>(*r).nome, deleted}); });
    int fechou = 0;
    TaxaDeliveryCadastroController c(service, lista, [&] { ++fechou; });
    EXPECT_FALSE(c.canDelete());
    // The store has an id before the first save; the stored row is later expected to carry this
    // same one.
    const QString id = *c.taxa->base.id;
    c.taxa->setNome(QStringLiteral("Centro"));
    c.taxa->setValor(5.0);
    c.save();
    EXPECT_TRUE(c.canDelete());
    c.taxa->setValor(6.5);
    c.save();
    const auto todas = service->getAll();
    // The second save must find the row by its id: one row holding 6.5, not a 5.0 row beside a 6.5
    // one.
    ASSERT_EQ(todas.size(), 1u);
    EXPECT_EQ(todas[0].fields.id, id);
    EXPECT_DOUBLE_EQ(todas[0].valor, 6.5);

    // A refused save neither tells the list nor closes the form.
    c.taxa->setNome(QStringLiteral(" "));
    EXPECT_EQ(falha([&] { c.save(); }), QStringLiteral("Informe o nome para a taxa."));
    // Two accepted saves closed the form once each; the refused one added nothing.
    EXPECT_EQ(fechou, 2);

    // Loads the stored fee again, because the refused edit left a blank name in the form's store.
    c.setTaxaFromDto(todas[0]);
    c.deleteRecord();
    EXPECT_TRUE(service->getAll().empty()) << "a deleted fee is not listed";
    // Passing true counts deleted rows too, so this sees the row that getAll leaves out.
    EXPECT_EQ(TaxaDeliveryRepositoryLocal().getNumberOfRows(true), 1) << "it stays, marked deleted";
    EXPECT_EQ(avisos, (std::vector<std::pair<QString, bool>>{{"Centro", false}, {"Centro", false}, {"Centro", true}}));
    EXPECT_EQ(fechou, 3);
}

TEST_F(TaxaDeliveryLocal, ListOrdersByFoldedNameAndSearchesEveryWord) {
    for (const char *n : {"centro", "bairro", "Árvore", "Taxa Centro", "Centro - taxa extra", "Taxa bairro", "sao joao"})
        service->saveOrUpdate(taxa(QString::fromUtf8(n), 1));
    TaxaDeliveryBuscaController c(service);
    // Read once; where() below filters these records as they are handed in.
    const Records todas = c.fetch();
    const auto nomes = [](const Records &rs) {
        QStringList out;
        for (const auto &r : rs) out << dynamic_cast<const TaxaDeliveryDto &>(*r).nome;
        return out;
    };
    EXPECT_EQ(nomes(todas), (QStringList{"Árvore", "bairro", "centro", "Centro - taxa extra", "sao joao", "Taxa bairro", "Taxa Centro"}));
    struct Caso {
        const char *busca;
        QStringList esperado;
    };
    // Words may match in any order and anywhere in the name: "taxa centro" finds "Centro - taxa
    // extra" as well as "Taxa Centro", but not "centro", which lacks a word. Extra spaces are
    // ignored, a blank search returns the whole list, and matches keep the list's order.
    const Caso casos[] = {
        {"taxa centro", {"Centro - taxa extra", "Taxa Centro"}},
        {"São", {"sao joao"}},
        {"  ", nomes(todas)},
        {"TAXA   bairro", {"Taxa bairro"}},
        {"norte", {}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.busca);
        EXPECT_EQ(nomes(c.where(todas, QString::fromUtf8(k.busca))), k.esperado);
    }
    // Case and accents ignored: Água and agua share one key.
    Records agua{std::make_shared<TaxaDeliveryDto>(taxa(QStringLiteral("agua"), 1)),
                 std::make_shared<TaxaDeliveryDto>(taxa(QStringLiteral("Bica"), 1)),
                 std::make_shared<TaxaDeliveryDto>(taxa(QStringLiteral("Água"), 1))};
    c.sort(agua);
    // Only Bica's place is checked, as the two equal keys have no stated order between them.
    // Sorted by raw character code, "Água" would come after "Bica" and this would fail.
    EXPECT_EQ(nomes(agua).last(), QStringLiteral("Bica"));
}

TaxaDeliveryDto registrada() {
    TaxaDeliveryDto t = taxa(QStringLiteral("Centro"), 5);
    t.fields.id = QStringLiteral("td1");
    t.fields.dataHoraCriado = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 120));
    // Sixty seconds after creation, 14:08:09.120, the same instant the wire test below adds as
    // text.
    t.fields.dataHoraUltimaAlteracao = t.fields.dataHoraCriado->addSecs(60);
    return t;
}

TEST(TaxaDeliveryContrato, WireRecord) {
    // ordered_json keeps keys in the order they were written, so the text compared with the golden
    // file carries the field order too.
    const Json j = TaxaDeliveryContract(registrada(), QStringLiteral("d1")).toJson();
    compararComGolden(QStringLiteral(ZANTREL_SOURCE_DIR "/tests/delivery/golden/taxa_delivery.json"),
                      QByteArray::fromStdString(j.dump(2) + "\n"));
    TaxaDeliveryContract lido;
    Json comUltima = j;
    // Added by hand because toJson leaves this time out, while fromJson must still accept it from
    // a sender that includes it.
    comUltima["dataHoraUltimaAlteracao"] = "2024-03-05T14:08:09.120";
    lido.fromJson(comUltima);
    ASSERT_TRUE(lido.dto);
    EXPECT_EQ(lido.dto->nome, QStringLiteral("Centro"));
    EXPECT_DOUBLE_EQ(lido.dto->valor, 5.0);
    EXPECT_EQ(lido.dto->fields.dataHoraUltimaAlteracao, registrada().fields.dataHoraUltimaAlteracao) << "read though never written";
    EXPECT_EQ(lido.idDispositivo, QStringLiteral("d1"));

    // The sender may be missing; name and amount may not.
    const auto ler = [](Json x) {
        TaxaDeliveryContract c;
        return falha([&] { c.fromJson(x); });
    };
    Json semDispositivo = j;
    semDispositivo.erase("idDispositivo");
    EXPECT_EQ(ler(semDispositivo), QString());
    for (const char *chave : {"nome", "valor"}) {
        SCOPED_TRACE(chave);
        Json x = j;
        x.erase(chave);
        EXPECT_FALSE(ler(x).isEmpty());
        // A key present with null must be refused just like an absent key.
        x[chave] = nullptr;
        EXPECT_FALSE(ler(x).isEmpty());
    }
    Json textoNoValor = j;
    // A formatted amount is not converted: the field has to be a JSON number.
    textoNoValor["valor"] = "5,00";
    EXPECT_FALSE(ler(textoNoValor).isEmpty());
}

// Adds nothing to its base; it gives these tests a suite name of their own.
struct TaxaDeliveryNuvem : NuvemComBanco {};

TEST_F(TaxaDeliveryNuvem, ResourceAndCloudFirstWrites) {
    TaxaDeliverySincService sinc;
    EXPECT_EQ(sinc.getNomeEntidade(), QStringLiteral("taxa_delivery"));
    EXPECT_EQ(sinc.getDescricaoEntidade(), QStringLiteral("taxas de delivery"));
    idaEVolta(sinc, registrada(), "taxasdelivery");

    // The register writes the cloud first, then its own table.
    nuvem.esquecerPedidos();
    auto repo = std::make_shared<TaxaDeliveryRepositoryLocal>();
    // The sync service is given the same repository object as the register.
    TaxaDeliveryService service(repo, std::make_shared<TaxaDeliverySincService>(repo));
    // As the form sends it: the store gives a new fee its id.
    TaxaDeliveryStore editada;
    editada.setNome(QStringLiteral("Bairro"));
    editada.setValor(7.5);
    TaxaDeliveryDto nova = service.saveOrUpdate(editada.toDto());
    // Checked before the id is dereferenced to look the record up in the cloud.
    ASSERT_TRUE(nova.fields.id);
    EXPECT_TRUE(nuvem.registro("taxasdelivery", nova.fields.id->toStdString()));
    service.deleteRecord(nova);
    const auto apagada = nuvem.registro("taxasdelivery", nova.fields.id->toStdString());
    ASSERT_TRUE(apagada);
    EXPECT_FALSE((*apagada)["dataHoraDeletado"].is_null()) << "the deletion travels as a PUT carrying its time";
    EXPECT_TRUE(service.getAll().empty());
    // One request per write, in order: the new fee is a POST and the deletion a PUT. An extra or
    // repeated request would fail here too.
    EXPECT_EQ(nuvem.pedidos(), (std::vector<std::string>{"POST /taxasdelivery", "PUT /taxasdelivery"}));

    // A refused fee never reaches the cloud.
    nuvem.esquecerPedidos();
    EXPECT_EQ(falha([&] { service.saveOrUpdate(taxa(QStringLiteral("Longe"), -1)); }),
              QStringLiteral("O valor da taxa deve ser maior ou igual a zero."));
    // The list was emptied just before, so even one request sent ahead of the amount check would
    // show.
    EXPECT_TRUE(nuvem.pedidos().empty());
}

}  // namespace
