// Till periods with their totals, cash withdrawals and top-ups on the cloud
// wire, and their sync services against the fake cloud base.
#include "app/modules/administrativo/sincronizacao/submodules/fechamento_caixa/fechamento_caixa_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/sangria/sangria_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/suprimento/suprimento_sinc_service.h"
#include "tests/sincronizacao_contratos/contrato_casos.h"
#include "tests/sincronizacao_contratos/servico_fixture.h"

using casos::com;
using casos::falha;
using casos::Json;

namespace {

// The 120 ms matter: mesmoCaixa and the fields comparisons use ==, so a date that lost its
// milliseconds on the way through JSON would no longer match.
const QDateTime kCriado(QDate(2024, 3, 5), QTime(14, 7, 9, 120));
const QString kCaixa = QStringLiteral("cccccccc-0000-0000-0000-00000000000c");

// Fixes the folder of the expected files, so the tests below pass just a file name and the JSON to
// hold against it.
void golden(const char *nome, const Json &j) { casos::goldenEm("sincronizacao_movimentos", nome, j); }

// Builds a closed till with two totals, afresh at each call, so a test can alter its copy and
// still compare against an untouched one. It opens at 14:07:09.120 and closes 8 * 3600 s later, at
// 22:07:09.120 the same day.
FechamentoCaixaDto caixa() {
    FechamentoCaixaDto c;
    c.fields.id = QStringLiteral("fc1");
    c.fields.dataHoraCriado = kCriado;
    c.dataAbertura = kCriado;
    c.dataFechamento = kCriado.addSecs(8 * 3600);
    c.idDispositivo = kCaixa;
    FechamentoCaixaFormaPagamentoDto dinheiro;
    dinheiro.fields.id = QStringLiteral("ff1");
    dinheiro.fields.dataHoraCriado = kCriado;
    dinheiro.formaPagamento = EnumFormaPagamento::dinheiro;
    dinheiro.valor = 150;
    // The total repeats its till's id. Code that gives the till another id has to rewrite this one
    // too, as the cloud pull further down does.
    dinheiro.idFechamentoCaixa = c.fields.id;
    dinheiro.idDispositivo = kCaixa;
    // Copied after the cash total is complete, so the creation date, till id and device carry over
    // and only the id, payment form and value differ.
    FechamentoCaixaFormaPagamentoDto debito = dinheiro;
    debito.fields.id = QStringLiteral("ff2");
    debito.formaPagamento = EnumFormaPagamento::cartaoDebito;
    debito.valor = 89.9;
    c.fechamentoCaixaFormaPagamentos = {dinheiro, debito};
    return c;
}

// Serves both movement types, so D needs the same members in each. The value is stored with the
// sign the caller gives: the withdrawals below pass negative amounts.
template <class D>
D movimento(const QString &id, double valor) {
    D m;
    m.fields.id = id;
    m.fields.dataHoraCriado = kCriado;
    m.valor = valor;
    m.idDispositivo = kCaixa;
    m.idOperador = QStringLiteral("op1");
    m.observacao = QStringLiteral("Troco do dia");
    return m;
}

// Compares field by field and leaves out operacoes, which the contract test checks on its own.
// Values are compared as exact doubles, so 89.9 must come back as the very same number.
bool mesmoCaixa(const FechamentoCaixaDto &a, const FechamentoCaixaDto &b) {
    if (!(a.fields == b.fields && a.dataAbertura == b.dataAbertura && a.dataFechamento == b.dataFechamento &&
          a.idDispositivo == b.idDispositivo && a.fechamentoCaixaFormaPagamentos.size() == b.fechamentoCaixaFormaPagamentos.size()))
        return false;
    // The sizes were found equal above, so one index is valid in both lists. Totals are matched by
    // position: the same ones in another order count as a different till.
    for (size_t i = 0; i < a.fechamentoCaixaFormaPagamentos.size(); ++i) {
        const auto &x = a.fechamentoCaixaFormaPagamentos[i];
        const auto &y = b.fechamentoCaixaFormaPagamentos[i];
        if (!(x.fields == y.fields && x.formaPagamento == y.formaPagamento && x.valor == y.valor &&
              x.idFechamentoCaixa == y.idFechamentoCaixa && x.idDispositivo == y.idDispositivo))
            return false;
    }
    return true;
}

}  // namespace

TEST(CaixaContractTest, ATillPeriodCarriesItsTotalsUnderItsOwnDevice) {
    const Json j = FechamentoCaixaContract(caixa(), kCaixa).toJson();
    golden("fechamento_caixa.json", j);
    // This loop would pass on an empty list; it is the comparison through mesmoCaixa below that
    // also holds the number of totals to two.
    for (const Json &t : j["fechamentoCaixaFormaPagamentos"]) EXPECT_EQ(t["idDispositivo"], j["idDispositivo"]);
    EXPECT_EQ(j["fechamentoCaixaFormaPagamentos"][1]["formaPagamento"], 4);  // the stored code of debit
    const auto lido = casos::ler<FechamentoCaixaContract>(j);
    EXPECT_TRUE(mesmoCaixa(*lido.dto, caixa()));
    EXPECT_TRUE(lido.dto->operacoes.empty());

    // The open till: no closing date and no totals. Both keys must still be written, as null and
    // as an empty array, while reading also accepts the list's key being absent.
    FechamentoCaixaDto aberto = caixa();
    aberto.dataFechamento.reset();
    aberto.fechamentoCaixaFormaPagamentos.clear();
    const Json a = FechamentoCaixaContract(aberto, kCaixa).toJson();
    EXPECT_EQ(a["dataFechamento"], nullptr);
    EXPECT_EQ(a["fechamentoCaixaFormaPagamentos"], Json::array());
    EXPECT_TRUE(casos::ler<FechamentoCaixaContract>(com(a, "fechamentoCaixaFormaPagamentos", std::nullopt))
                    .dto->fechamentoCaixaFormaPagamentos.empty());

    // A total with only its base keys and device is a cash total of 0.0.
    const auto minimo = casos::ler<FechamentoCaixaFormaPagamentoContract>(Json{{"id", "t1"}, {"idDispositivo", "d9"}});
    EXPECT_EQ(minimo.dto->formaPagamento, EnumFormaPagamento::dinheiro);
    EXPECT_EQ(minimo.dto->valor, 0.0);
    // A total read by itself has no till to take an id from, so the link stays unset instead of
    // failing the read.
    EXPECT_FALSE(minimo.dto->idFechamentoCaixa);
    EXPECT_EQ(minimo.dto->idDispositivo, QStringLiteral("d9"));
    // The cash total as written, used as a valid base for the altered totals that follow.
    const Json t = j["fechamentoCaixaFormaPagamentos"][0];
    // A numeric code that matches no payment form falls back to cash, whereas the same field sent
    // as text is refused in the table below.
    EXPECT_EQ(casos::ler<FechamentoCaixaFormaPagamentoContract>(com(t, "formaPagamento", 99)).dto->formaPagamento,
              EnumFormaPagamento::dinheiro);

    struct Caso {
        const char *nome;
        Json json;
    };
    // Each entry alters one thing in the valid till j, so a refusal can be put down to that
    // change. A bad total must fail the whole till: 150 is a JSON integer where the contract
    // writes a floating-point number, and 150.0 in the list is a number where an object belongs.
    const Caso falhas[] = {
        {"caixa sem idDispositivo", com(j, "idDispositivo", std::nullopt)},
        {"total sem idDispositivo", com(j, "fechamentoCaixaFormaPagamentos", Json::array({com(t, "idDispositivo", nullptr)}))},
        {"total que não é objeto", com(j, "fechamentoCaixaFormaPagamentos", Json::array({150.0}))},
        {"valor inteiro", com(j, "fechamentoCaixaFormaPagamentos", Json::array({com(t, "valor", 150)}))},
        {"forma de pagamento em texto", com(j, "fechamentoCaixaFormaPagamentos", Json::array({com(t, "formaPagamento", "0")}))},
        {"abertura ilegível", com(j, "dataAbertura", "ontem")},
    };
    for (const Caso &c : falhas) EXPECT_TRUE(falha<FechamentoCaixaContract>(c.json)) << c.nome;
}

TEST(CaixaContractTest, AWithdrawalAndATopUpShareOneForm) {
    const Json s = SangriaContract(movimento<SangriaDto>(QStringLiteral("s1"), -50), kCaixa).toJson();
    golden("sangria.json", s);
    const Json p = SuprimentoContract(movimento<SuprimentoDto>(QStringLiteral("s1"), -50), kCaixa).toJson();
    // Id and value are equal on purpose, so the two texts can differ only if the contracts write
    // different keys, order or formats.
    EXPECT_EQ(s.dump(), p.dump());
    const auto lido = casos::ler<SangriaContract>(s);
    EXPECT_EQ(lido.dto->valor, -50.0);
    EXPECT_EQ(lido.dto->idDispositivo, kCaixa);
    EXPECT_EQ(lido.dto->idOperador, QStringLiteral("op1"));
    EXPECT_EQ(lido.dto->observacao, QStringLiteral("Troco do dia"));
    EXPECT_EQ(lido.dto->fields, movimento<SangriaDto>(QStringLiteral("s1"), -50).fields);
    // 50 goes in as a JSON integer, while the form written above carries a floating-point number.
    EXPECT_TRUE(falha<SangriaContract>(com(s, "valor", 50)));
    EXPECT_EQ(casos::ler<SangriaContract>(com(s, "valor", std::nullopt)).dto->valor, 0.0);
    // Reads the withdrawal's JSON through the top-up's contract. A missing device is tolerated
    // here, unlike in a till, where it fails the read.
    EXPECT_EQ(casos::ler<SuprimentoContract>(com(s, "idDispositivo", std::nullopt)).dto->idDispositivo, QString());
    EXPECT_TRUE(falha<SuprimentoContract>(com(s, "observacao", 3)));
}

TEST_F(NuvemComBanco, TillServicesWritePagesAndCountsOnTheirOwnPaths) {
    FechamentoCaixaSincService caixas;
    idaEVolta(caixas, caixa(), "FechamentosCaixas");
    SangriaSincService sangrias;
    idaEVolta(sangrias, movimento<SangriaDto>(QStringLiteral("s1"), -20), "sangrias");
    SuprimentoSincService suprimentos;
    idaEVolta(suprimentos, movimento<SuprimentoDto>(QStringLiteral("p1"), 100), "suprimentos");
    EXPECT_EQ(caixas.getDescricaoEntidade(), QStringLiteral("fechamentos de caixa"));
    EXPECT_EQ(caixas.getNomeEntidade(), QStringLiteral("fechamento_caixa"));
    EXPECT_EQ(sangrias.getNomeEntidade(), QStringLiteral("sangria"));
    EXPECT_EQ(suprimentos.getNomeEntidade(), QStringLiteral("suprimento"));

    // Another device's till pulled from the cloud is stored with its totals.
    FechamentoCaixaDto outro = caixa();
    outro.fields.id = QStringLiteral("fc9");
    // Iterates by reference to change the totals in place. The prefix keeps their ids apart from
    // those of caixa(), so ff1 becomes x-ff1, and the till id follows the new fc9.
    for (auto &t : outro.fechamentoCaixaFormaPagamentos) {
        t.fields.id = QStringLiteral("x-") + *t.fields.id;
        t.idFechamentoCaixa = outro.fields.id;
    }
    // The record has to be in the fake cloud before the pull: the change notice built next names
    // just the entity, the id and the operation, so the totals checked below cannot come from it.
    nuvem.gravar("FechamentosCaixas", FechamentoCaixaContract(outro, kCaixa).toJson());
    SincronizacaoDto c;
    c.nomeEntidade = QStringLiteral("fechamento_caixa");
    c.idEntidade = QStringLiteral("fc9");
    c.operacao = QStringLiteral("insert");
    caixas.sincFromCloud(SincronizacaoContract(c, kCaixa));
    const auto guardado = caixas.repository().getById(QStringLiteral("fc9"));
    // Must stop the test here, since the next lines dereference the result.
    ASSERT_TRUE(guardado);
    EXPECT_EQ(guardado->fechamentoCaixaFormaPagamentos.size(), 2u);
    EXPECT_EQ(guardado->idDispositivo, kCaixa);
}

// An open till a repair put back under a key of its own (its old key lost
// with the page and nothing pointing at an open till): the cloud, which has
// no record under that key, holds the device's till open since the morning.
// That record takes the placeholder's place here, so the cloud never gets a
// second open till of one device; a cloud without an open till of this
// device (only a closed one, another device's open) leaves the placeholder.
TEST_F(NuvemComBanco, AnOpenTillPutBackUnderANewKeyBecomesTheTillTheCloudHoldsOpen) {
    const QDateTime manha(QDate(2026, 1, 30), QTime(8, 0)), tarde(QDate(2026, 1, 30), QTime(15, 0));
    // Puts one till without totals into the fake cloud, created at the moment it opened. A closed
    // one lasts 12 hours, so the one opened on 29 January at 08:00 closes at 20:00 that day.
    const auto naNuvem = [&](const char *id, const QString &dispositivo, const QDateTime &abertura, bool aberto) {
        FechamentoCaixaDto c = FechamentoCaixaDto::novo(dispositivo);
        c.fields.id = QString::fromLatin1(id);
        c.fields.dataHoraCriado = abertura;
        c.dataAbertura = abertura;
        if (!aberto) c.dataFechamento = abertura.addSecs(12 * 3600);
        c.fechamentoCaixaFormaPagamentos.clear();
        nuvem.gravar("FechamentosCaixas", FechamentoCaixaContract(c, dispositivo).toJson());
    };
    // The flag plays two parts: it decides whether the open till is put in the cloud, and it is
    // the result expected from trazerRefeita.
    const struct {
        const char *caso;
        bool abertoNaNuvem;
    } casos[] = {{"the cloud holds it open", true}, {"the cloud has no open till of this device", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Both cases share one cloud and one database. Without this, the open till "hoje" from the
        // first case would still be there in the second, which needs it absent.
        for (const char *id : {"ontem", "outro", "hoje"}) nuvem.apagar("FechamentosCaixas", id);
        auto db = SQFLiteHelper::getDb();
        db->execute(QStringLiteral("DELETE FROM fechamento_caixa"));
        db->execute(QStringLiteral("DELETE FROM linha_refeita_conferencia"));
        // Two decoys present in both cases: this device's till, already closed, and another
        // device's, open since the same morning. Neither may replace the placeholder.
        naNuvem("ontem", kEu, manha.addDays(-1), false);
        naNuvem("outro", kCaixa, manha, true);
        if (c.abertoNaNuvem) naNuvem("hoje", kEu, manha, true);
        // The repair's placeholder: opened at the first movement after the last close.
        db->execute(QStringLiteral("INSERT INTO fechamento_caixa (id_fechamento_caixa, data_hora_criado, data_abertura, id_dispositivo) "
                                   "VALUES ('refeito', ?1, ?1, ?2)"),
                    {dateTimeToIso(tarde), kEu});
        // Marks the placeholder as still to be checked, by table and key. The mark must be gone
        // after the call in both cases, even when the cloud offers no replacement.
        db->execute(QStringLiteral("INSERT INTO linha_refeita_conferencia (id_linha_refeita_conferencia, data_hora_criado, tabela, "
                                   "chave) VALUES ('r1', ?, 'fechamento_caixa', 'refeito')"),
                    {dateTimeToIso(tarde)});
        FechamentoCaixaSincService caixas;
        EXPECT_EQ(sinc_base::trazerRefeita(caixas, QStringLiteral("fechamento_caixa"), QStringLiteral("refeito")), c.abertoNaNuvem);
        EXPECT_FALSE(linhas_refeitas::pendente(*db, QStringLiteral("fechamento_caixa"), QStringLiteral("refeito")));
        // One text per local till, with "aberto" standing in for a null closing date. Comparing
        // the whole list also proves that a single row remains: "hoje" opened at 08:00 in the
        // first case, "refeito" at 15:00 in the second.
        QStringList aqui;
        for (const auto &r : db->query(QStringLiteral("SELECT id_fechamento_caixa || ' ' || data_abertura || ' ' || "
                                                      "COALESCE(data_fechamento, 'aberto') FROM fechamento_caixa")))
            aqui << r.first().toString();
        EXPECT_EQ(aqui, QStringList{c.abertoNaNuvem ? QStringLiteral("hoje 2026-01-30T08:00:00.000 aberto")
                                                    : QStringLiteral("refeito 2026-01-30T15:00:00.000 aberto")});
        // Whether replaced or kept, the placeholder must leave no sincronizacao row under its key
        // and no record in the cloud.
        EXPECT_TRUE(db->query(QStringLiteral("SELECT 1 FROM sincronizacao WHERE id_entidade = 'refeito'")).isEmpty());
        EXPECT_FALSE(nuvem.registro("FechamentosCaixas", "refeito"));
    }
}
