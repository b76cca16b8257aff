// What every wire record shares (base keys, kinds, date-times, child lists),
// shown on the product sub-records: units, groups with their subgroups and
// complements with their options.
#include "app/modules/administrativo/sincronizacao/submodules/complemento/complemento_contract.h"
#include "app/modules/administrativo/sincronizacao/submodules/complemento_item/complemento_item_contract.h"
#include "app/modules/administrativo/sincronizacao/submodules/grupo/grupo_contract.h"
#include "app/modules/administrativo/sincronizacao/submodules/unidade/unidade_contract.h"
#include "tests/sincronizacao_contratos/contrato_casos.h"

#include <QTimeZone>

using casos::com;
using casos::falha;
using casos::Json;

namespace {

// The same moment, in local time, as the text in unidade(), so that text can be compared directly
// with this value.
const QDateTime kCriado(QDate(2024, 3, 5), QTime(14, 7, 9, 120));

// The keys stand in the order in which the contract writes them. A test below compares the dumped
// text character by character, so moving a key here breaks it.
Json unidade() {
    return Json{{"id", "u1"},           {"dataHoraCriado", "2024-03-05T14:07:09.120"}, {"dataHoraDeletado", nullptr},
                {"idDispositivo", "d1"}, {"descricao", "KG"},                           {"numeroCasasDecimais", 3},
                {"pesadaNoCaixa", true}};
}

// The option's id is derived from the complement's, "c1" giving "c1-i1", and the option points
// back to its parent. Several complements can thus be built without their options sharing an id.
ProdComplementoDto complemento(const QString &id) {
    ProdComplementoDto c;
    c.fields.id = id;
    c.fields.dataHoraCriado = kCriado;
    c.nome = QStringLiteral("Molhos");
    c.limiteMinimo = 0;
    c.limiteMaximo = 2;
    c.idProdSubgrupo = QStringLiteral("s1");
    c.tipoComplemento = EnumTipoComplemento::borda;
    ProdComplementoItemDto item;
    item.fields.id = id + QStringLiteral("-i1");
    item.descricao = QStringLiteral("Alho");
    item.preco = 5;
    item.idComplemento = id;
    c.itens.push_back(item);
    return c;
}

}  // namespace

// Each form of a date-time goes through the same key. The expected values are converted with
// toLocalTime(), so the test holds in whatever time zone the machine is set to.
TEST(EnvelopeTest, DateTimesAreLocalTimeWithoutZone) {
    struct Caso {
        const char *nome;
        Json valor;
        std::optional<QDateTime> lido;  // none: no value
        // Defaults to false so that only the rows that must fail need to say so.
        bool falha = false;
    };
    // The same instant seen from UTC: 17:07:09.120 is 14:07:09.120 at offset -03:00, so the row
    // with Z and the row with the offset must give one result.
    const QDateTime utc(QDate(2024, 3, 5), QTime(17, 7, 9, 120), QTimeZone::utc());
    // Blank text counts as no value, just like null, while other unreadable text is an error.
    // Microseconds are cut to milliseconds: .120456 reads as .120.
    const Caso casos_[] = {
        {"local text", "2024-03-05T14:07:09.120", kCriado},
        {"zone Z is converted to local time", "2024-03-05T17:07:09.120Z", utc.toLocalTime()},
        {"an offset is converted too", "2024-03-05T14:07:09.120-03:00", utc.toLocalTime()},
        {"microseconds", "2024-03-05T14:07:09.120456", kCriado},
        {"null", nullptr, std::nullopt},
        {"blanks", "   ", std::nullopt},
        {"text that is no date", "ontem", std::nullopt, true},
        {"a number", 20240305, std::nullopt, true},
    };
    for (const Caso &c : casos_) {
        SCOPED_TRACE(c.nome);
        UnidadeContract lido;
        // The sample record has no such key, so com() adds it; the second argument receives the
        // record that was read, for the comparison below.
        const auto erro = falha<UnidadeContract>(com(unidade(), "dataHoraUltimaAlteracao", c.valor), &lido);
        EXPECT_EQ(erro.has_value(), c.falha) << erro.value_or("");
        if (erro) {
            // The message has to name the key, as that is what tells someone which field of a
            // record was bad. After a failure there is no record to compare, so the loop moves on.
            EXPECT_NE(erro->find("dataHoraUltimaAlteracao"), std::string::npos) << *erro;
            continue;
        }
        EXPECT_EQ(lido.dto->fields.dataHoraUltimaAlteracao, c.lido);
    }
    // Written back as local time, milliseconds, no zone, whatever came in.
    auto u = casos::ler<UnidadeContract>(com(unidade(), "dataHoraCriado", "2024-03-05T17:07:09.120Z"));
    // Input with a zone is not echoed: the Z is gone and the clock time is the local one.
    EXPECT_EQ(u.toJson()["dataHoraCriado"], dateTimeToIso(utc.toLocalTime()).toStdString());
}

TEST(EnvelopeTest, BaseKeysComeFirstAndTheLastChangeIsReadButNotWritten) {
    auto u = casos::ler<UnidadeContract>(com(unidade(), "dataHoraUltimaAlteracao", "2024-06-01T08:00:00.000"));
    EXPECT_EQ(u.idDispositivo, QStringLiteral("d1"));
    EXPECT_EQ(u.dto->fields.dataHoraUltimaAlteracao, QDateTime(QDate(2024, 6, 1), QTime(8, 0)));
    const Json j = u.toJson();
    // The input had a last-change time and the expected text has none, so this one comparison
    // proves both the order of the keys and the omission.
    EXPECT_EQ(j.dump(), unidade().dump());  // same keys, same order, no last-change time
    // No record: every key null, "idDispositivo" as held.
    const Json vazio = UnidadeContract(std::nullopt, QStringLiteral("d9")).toJson();
    EXPECT_EQ(vazio.dump(), R"({"id":null,"dataHoraCriado":null,"dataHoraDeletado":null,"idDispositivo":"d9","descricao":null,)"
                            R"("numeroCasasDecimais":null,"pesadaNoCaixa":null})");
    // An unset device id goes out as null, not as an empty text.
    EXPECT_EQ(UnidadeContract(std::nullopt, QString()).toJson()["idDispositivo"], nullptr);
}

// JSON tells 5 from 5.0 and the readers do too: a decimal field refuses the first and an integer
// field the second. The notation does not matter, since 5e0 is parsed as a decimal as well.
TEST(EnvelopeTest, KindsAreReadStrictly) {
    struct Caso {
        const char *nome;
        Json objeto;
        bool falha;
    };
    // Has no device id, which an option may lack; when the key is present it must be text, as the
    // last row checks.
    const Json item{{"id", "i1"}, {"descricao", "Alho"}, {"preco", 5.0}, {"idComplemento", "c1"}};
    const Caso casos_[] = {
        {"a decimal with a fraction", item, false},
        {"a decimal in exponent form", com(item, "preco", Json::parse("5e0")), false},
        {"a decimal written as an integer", com(item, "preco", 5), true},
        {"a required decimal missing", com(item, "preco", std::nullopt), true},
        {"a required decimal null", com(item, "preco", nullptr), true},
        {"text given as a number", com(item, "descricao", 7), true},
        {"an id given as a number", com(item, "id", 7), true},
        {"an integer with a fraction", com(unidade(), "numeroCasasDecimais", 3.0), true},
        {"a boolean given as a number", com(unidade(), "pesadaNoCaixa", 1), true},
        {"a device id given as a number", com(item, "idDispositivo", 1), true},
    };
    for (const Caso &c : casos_) {
        SCOPED_TRACE(c.nome);
        // The reader is chosen by the presence of this key, so a row based on the unit has to keep
        // it. A row that removed it would be read as an option instead.
        const bool unidadeCaso = c.objeto.contains("numeroCasasDecimais");
        const auto erro = unidadeCaso ? falha<UnidadeContract>(c.objeto) : falha<ComplementoItemContract>(c.objeto);
        EXPECT_EQ(erro.has_value(), c.falha) << erro.value_or("");
    }
    // A whole price is written with its ".0"; as a plain 5 it would be refused by the reader on
    // the other side.
    EXPECT_EQ(casos::ler<ComplementoItemContract>(item).toJson()["preco"].dump(), "5.0");
    // Not an object at all.
    EXPECT_TRUE(falha<UnidadeContract>(Json::array()));
}

// The field has three states. An empty optional does not compare equal to false, so the two lines
// really tell "not weighed" from "unknown".
TEST(EnvelopeTest, AUnitWithoutTheScaleKeyIsNotWeighedAndANullOneIsUnknown) {
    EXPECT_EQ(casos::ler<UnidadeContract>(com(unidade(), "pesadaNoCaixa", std::nullopt)).dto->pesadaNoCaixa, false);
    EXPECT_EQ(casos::ler<UnidadeContract>(com(unidade(), "pesadaNoCaixa", nullptr)).dto->pesadaNoCaixa, std::nullopt);
}

// The group contains two subgroups, one with its complements loaded and one without, so that the
// writer's two forms of the list show up in the same golden file.
TEST(EnvelopeTest, AGroupCarriesItsSubgroupsAndTheirComplementsUnderOneDeviceId) {
    ProdGrupoDto g;
    g.fields.id = QStringLiteral("g1");
    g.fields.dataHoraCriado = kCriado;
    g.descricao = QStringLiteral("Pizzas");
    g.idProdGrupoIFood = QStringLiteral("ifood-g1");
    ProdSubgrupoDto comComplementos;
    comComplementos.fields.id = QStringLiteral("s1");
    comComplementos.idProdGrupo = QStringLiteral("g1");
    comComplementos.descricao = QStringLiteral("Salgadas");
    // An optional list: being set means the complements were loaded, even if there were none,
    // while the second subgroup leaves it unset.
    comComplementos.complementos = std::vector<ProdComplementoDto>{complemento(QStringLiteral("c1"))};
    ProdSubgrupoDto semCarregar;
    semCarregar.fields.id = QStringLiteral("s2");
    semCarregar.idProdGrupo = QStringLiteral("g1");
    semCarregar.descricao = QStringLiteral("Doces");
    g.prodSubgrupos = {comComplementos, semCarregar};
    const Json j = GrupoContract(g, QStringLiteral("d1")).toJson();
    casos::golden("grupo.json", j);
    // The device id is given once, to the group, and has to reach the options three lists further
    // down.
    EXPECT_EQ(j["subgrupos"][0]["complementos"][0]["itens"][0]["idDispositivo"], "d1");
    EXPECT_EQ(j["subgrupos"][1]["complementos"], nullptr);  // not loaded: null, not []

    // Read back: the subgroups come, their complements never do.
    const auto lido = casos::ler<GrupoContract>(j);
    // Stops the test here if the size is wrong, because the lines below index into the list.
    ASSERT_EQ(lido.dto->prodSubgrupos.size(), 2u);
    EXPECT_EQ(lido.dto->prodSubgrupos[0].descricao, QStringLiteral("Salgadas"));
    // Reading drops what writing sent: the complements were in this JSON, and the subgroup still
    // comes back as not loaded. A caller must not take that for a subgroup without complements.
    EXPECT_FALSE(lido.dto->prodSubgrupos[0].complementos);
    EXPECT_EQ(lido.dto->idProdGrupoIFood, QStringLiteral("ifood-g1"));
    // A missing or null list is no subgroups; a null list is written [].
    for (const auto &sem : {com(j, "subgrupos", std::nullopt), com(j, "subgrupos", nullptr)})
        EXPECT_TRUE(casos::ler<GrupoContract>(sem).dto->prodSubgrupos.empty());
    // Unlike the plain fields, which are null without a record, the list is written as an empty
    // array.
    EXPECT_EQ(GrupoContract(std::nullopt, QString()).toJson()["subgrupos"], Json::array());
    // An element that is not an object fails the whole group; it is not skipped.
    EXPECT_TRUE(falha<GrupoContract>(com(j, "subgrupos", Json::array({1}))));
}

// Changes one key per row in a record known to be good, so the result of each row can only come
// from that key.
TEST(EnvelopeTest, AComplementReadsItsLimitsTypeAndOptions) {
    const Json j = ComplementoContract(complemento(QStringLiteral("c1")), QStringLiteral("d1")).toJson();
    casos::golden("complemento.json", j);
    const auto lido = casos::ler<ComplementoContract>(j);
    ASSERT_EQ(lido.dto->itens.size(), 1u);
    EXPECT_EQ(lido.dto->itens[0].preco, 5.0);
    EXPECT_EQ(lido.dto->tipoComplemento, EnumTipoComplemento::borda);
    struct Caso {
        const char *nome;
        const char *chave;
        // Two kinds of nothing: no value removes the key from the record, while a JSON null leaves
        // it there holding null.
        std::optional<Json> valor;
        // Does two jobs: it is the maximum expected after a good read and, when empty, the sign
        // that the read must fail.
        std::optional<double> maximo;  // none: the read fails
        EnumTipoComplemento tipo = EnumTipoComplemento::borda;
    };
    // The limits accept 0 written as an integer although 2 is refused and 2.0 is fine. A missing
    // or unknown type becomes "outro" instead of failing, and an option with a bad price fails the
    // complement that contains it.
    const Caso casos_[] = {
        {"zero as an integer", "limiteMaximo", 0, 0.0},
        {"a decimal", "limiteMaximo", 2.0, 2.0},
        {"a non-zero integer", "limiteMaximo", 2, std::nullopt},
        {"missing", "limiteMaximo", std::nullopt, std::nullopt},
        {"null minimum", "limiteMinimo", nullptr, std::nullopt},
        {"no type", "tipoComplemento", std::nullopt, 2.0, EnumTipoComplemento::outro},
        {"an unknown type", "tipoComplemento", 99, 2.0, EnumTipoComplemento::outro},
        {"an option without price", "itens", Json::array({{{"descricao", "x"}}}), std::nullopt},
        {"an option priced as an integer", "itens", Json::array({{{"preco", 5}}}), std::nullopt},
    };
    for (const Caso &c : casos_) {
        SCOPED_TRACE(c.nome);
        ComplementoContract r;
        const auto erro = falha<ComplementoContract>(com(j, c.chave, c.valor), &r);
        // Has to be an ASSERT: if a read failed unexpectedly, there would be no record behind the
        // lines that follow.
        ASSERT_EQ(erro.has_value(), !c.maximo) << erro.value_or("");
        if (erro) continue;
        EXPECT_EQ(r.dto->limiteMaximo, *c.maximo);
        EXPECT_EQ(r.dto->tipoComplemento, c.tipo);
    }
}
