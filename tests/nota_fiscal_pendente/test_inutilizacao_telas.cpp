// Number voiding: the finder of numbers never used, the voiding form and the
// list of voided ranges, over a real database and the local tax authority.
#include "app/modules/nota_fiscal_inutilizacao/exceptions/nenhuma_nota_emitida_exception.h"
#include "app/modules/nota_fiscal_inutilizacao/pages/cadastro/nota_fiscal_inutilizacao_cadastro_controller.h"
#include "app/modules/nota_fiscal_inutilizacao/pages/nao_utilizadas/nota_fiscal_inutilizacao_numeracoes_nao_utilizadas_controller.h"
#include "app/modules/nota_fiscal/repositories/nota_fiscal_numero_usado_repository_local.h"
#include "tests/fiscal/nota_fiscal_fixture.h"

namespace {

// A note for the finder's cases. The defaults describe an authorised NFC-e in production that is
// not deleted, so {5} is a plain used number and a case spells out just the fields up to the one
// that differs.
struct NotaCaso {
    int numero = 0;
    EnumModelo modelo = EnumModelo::NFCe;
    bool producao = true;
    // Empty is written as 0 by gravar(); 1 is the authorised state.
    std::optional<int> situacao = 1;
    bool deletada = false;
};
// Both ends belong to the range: {NFCe, 3, 3} voids the number 3 alone.
struct FaixaCaso {
    EnumModelo modelo = EnumModelo::NFCe;
    int inicial = 0;
    int final = 0;
};
// A number an issue passed over because the authority holds it.
struct NaSefazCaso {
    int numero = 0;
    bool resolvido = false;
    // Last on purpose, so that {2} and {3, true} can be written without naming the model.
    EnumModelo modelo = EnumModelo::NFCe;
};

// Fills the three sources the finder takes numbers from: notes, voided ranges and numbers the
// authority is known to hold. One gravar() overload writes each kind, so a case can be set up by
// looping over its lists.
class Inutilizacao : public NotaFiscalFixture {
public:
    void SetUp() override {
        NotaFiscalFixture::SetUp();
        NfeConfigDto c = *configRepo->getFirst();
        // The notes of the cases are production ones unless they say otherwise, so the settings
        // are put in the same environment.
        c.ambiente = EnumAmbiente::producao;
        configRepo->update(c);
    }
    void gravar(const NotaCaso &c, int serie = 1) {
        NotaFiscalDto n = nota(c.numero);
        n.numero = c.numero;
        n.serie = serie;
        n.modelo = c.modelo;
        n.ambienteProducao = c.producao;
        n.situacao = enumGetByValue<EnumSituacaoNotaFiscal>(c.situacao.value_or(0));
        notas->save(n);
        // Deleting here means filling in the deletion date: the row stays in the table, and
        // whether it still uses its number depends on its state. The update runs after the save
        // because it needs the row to exist.
        if (c.deletada)
            db_->execute(QStringLiteral("UPDATE nota_fiscal SET data_hora_deletado = '2026-12-01T00:00:00.000' WHERE id_nota_fiscal = ?"),
                         {*n.fields.id});
    }
    void gravar(const FaixaCaso &f) {
        // Written through the service without the form, so none of the form's checks come into
        // play.
        NotaFiscalInutilizacaoDto d;
        d.numeracaoInicial = f.inicial;
        d.numeracaoFinal = f.final;
        d.modelo = f.modelo;
        d.serie = 1;
        d.justificativa = QStringLiteral("Falha no sistema ao emitir as notas");
        d.dataInutilizacao = QDateTime(QDate(2026, 12, 20), QTime(10, 0));
        d.dispositivo = QStringLiteral("dispositivo-teste");
        inutilizacao->saveOrUpdate(d);
    }
    void gravar(const NaSefazCaso &c) {
        NotaFiscalNumeroUsadoRepositoryLocal repo;
        NotaFiscalNumeroUsadoDto u;
        u.modelo = c.modelo;
        u.serie = 1;
        u.numero = c.numero;
        u.ambienteProducao = true;
        u.codigo = QStringLiteral("539");
        // registrar() takes a transaction, and the row it returns replaces u. That stored version
        // is the one marcarResolvidos() is given below.
        db_->transaction([&](Transaction &txn) { u = *repo.registrar(u, txn); });
        if (c.resolvido) repo.marcarResolvidos({u});
    }
};

// Each case states what is on file and the exact list the finder must give. A number is offered
// when it lies between the start and the highest number seen and nothing on file takes it.
TEST_F(Inutilizacao, FinderListsTheNumbersNeverUsed) {
    struct Caso {
        const char *nome;
        std::vector<NotaCaso> notas;
        std::vector<FaixaCaso> faixas;
        // True starts at the lowest number issued, false starts at 1. For notes 2, 3 and 6 that is
        // {4, 5} against {1, 4, 5}.
        bool considerarPrimeira;
        // Worked example with test-environment notes 4 and 8 beside production notes 3 and 5: they
        // do not use their numbers but push the end of the search to 8, so the answer is 4, 6, 7
        // and 8.
        std::vector<int> esperado;
        // Has a default, so the cases without such numbers can leave it out. In the case that has
        // them, 2, 3 and 5 are held for NFC-e and drop out, while 4 is held for NF-e and is still
        // offered.
        std::vector<NaSefazCaso> naSefaz{};
    } casos[] = {
        {"faixa 3 inutilizada", {{1}, {2}, {5}}, {{EnumModelo::NFCe, 3, 3}}, true, {4}},
        {"a partir da primeira emitida", {{2}, {3}, {6}}, {}, true, {4, 5}},
        {"a partir da nº 1", {{2}, {3}, {6}}, {}, false, {1, 4, 5}},
        {"faixa de NF-e não esconde NFC-e", {{3}, {5}}, {{EnumModelo::NFe, 4, 4}}, true, {4}},
        {"lote em processamento deletado não usa", {{3}, {5}, {4, EnumModelo::NFCe, true, 4, true}}, {}, true, {4}},
        {"autorizada deletada usa", {{3}, {5}, {4, EnumModelo::NFCe, true, 1, true}}, {}, true, {}},
        {"homologação não usa mas alarga", {{3}, {5}, {4, EnumModelo::NFCe, false}, {8, EnumModelo::NFCe, false}}, {}, true, {4, 6, 7, 8}},
        // The authority holds them for notes this file lacks: voiding them would be refused.
        {"números que a SEFAZ já tem, resolvidos ou não", {{1}, {6}}, {}, true, {4}, {{2}, {3, true}, {4, false, EnumModelo::NFe}, {5}}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // The database is shared by the whole loop, so the three sources are emptied before each
        // case; a leftover note would change both the start and the end of the search.
        db_->execute(QStringLiteral("DELETE FROM nota_fiscal"));
        db_->execute(QStringLiteral("DELETE FROM nota_fiscal_inutilizacao"));
        db_->execute(QStringLiteral("DELETE FROM nota_fiscal_numero_usado"));
        for (const auto &n : c.notas) gravar(n);
        for (const auto &f : c.faixas) gravar(f);
        for (const auto &u : c.naSefaz) gravar(u);
        NotaFiscalInutilizacaoNumeracoesNaoUtilizadasController ctl(inutilizacao);
        // The model comes first because the series are looked up for it. Loading them also selects
        // one, which is why filtrar() can follow without a series being chosen here.
        ctl.setModelo(EnumModelo::NFCe);
        ctl.carregarSeries();
        ASSERT_EQ(ctl.seriesUtilizadas.value().size(), 1u);
        ctl.setConsiderarNotasEmitidas(c.considerarPrimeira);
        ctl.filtrar();
        // Compared as a whole list, so the rising order is part of what is checked.
        EXPECT_EQ(ctl.numeracoes.value(), c.esperado);
        // These searches stay far below the limit, and then the notice must be empty.
        EXPECT_EQ(ctl.avisoLimite.value(), QString());
        EXPECT_FALSE(ctl.filtrando.value());
    }
}

// The limit is on the numbers looked at, not on the ones found: 1 to 10000 are searched, 1 is
// used, and 9999 remain. The notice gives both the last number searched and the last one of the
// series, so the user knows the list is not complete.
TEST_F(Inutilizacao, FinderSearchesAtMostTenThousandNumbersAndSaysSo) {
    gravar(NotaCaso{1});
    // A far-off number makes a search over the full series, almost a billion numbers, impractical;
    // with the limit the case ends quickly.
    gravar(NotaCaso{987654321});
    NotaFiscalInutilizacaoNumeracoesNaoUtilizadasController ctl(inutilizacao);
    ctl.setModelo(EnumModelo::NFCe);
    ctl.carregarSeries();
    ctl.filtrar();
    const auto n = ctl.numeracoes.value();
    ASSERT_EQ(n.size(), 9999u);
    EXPECT_EQ(n.front(), 2);
    EXPECT_EQ(n.back(), 10000);
    EXPECT_EQ(ctl.avisoLimite.value(), QString::fromUtf8("Busca limitada a 10.000 numerações por vez: pesquisadas da nº 1 até a nº 10000. "
                                                         "A série vai até a nº 987654321."));
}

// The one note on file is an NF-e, so for NFC-e there is no series to select. The search then
// throws, and both progress flags must be down again even though it did not finish normally.
TEST_F(Inutilizacao, FinderWithoutNotesAnswersNenhumaNotaEmitida) {
    gravar(NotaCaso{5, EnumModelo::NFe});
    NotaFiscalInutilizacaoNumeracoesNaoUtilizadasController ctl(inutilizacao);
    ctl.setModelo(EnumModelo::NFCe);
    ctl.carregarSeries();
    EXPECT_TRUE(ctl.seriesUtilizadas.value().empty());
    EXPECT_FALSE(ctl.serieSelecionada());
    EXPECT_EQ(errorOf([&] { ctl.filtrar(); }), QStringLiteral("Nenhuma nota emitida."));
    EXPECT_FALSE(ctl.filtrando.value());
    EXPECT_FALSE(ctl.loading.value());
}

// Runs the form's controller without pages. The navigation is replaced by functions that count the
// steps back and answer the finder with respostaBusca, and what the list is told is collected in
// avisos.
class Formulario : public Inutilizacao {
public:
    // Called without an argument it uses the fixture's settings; a case can pass another service
    // to have none. A new list controller is made each time, but voltas and avisos go on counting
    // over all the forms of a case.
    std::shared_ptr<NotaFiscalInutilizacaoCadastroController> novoForm(std::shared_ptr<INfeConfigService> config = nullptr) {
        lista = std::make_shared<NotaFiscalInutilizacaoBuscaController>(inutilizacao);
        // Stores a copy of the record as it was announced, so later changes to the form cannot
        // alter what is checked. A voiding is added and not removed, hence the expectation on the
        // flag.
        lista->setOnDataChanged([this](const RecordPtr &r, bool deleted) {
            avisos.push_back(*std::dynamic_pointer_cast<NotaFiscalInutilizacaoDto>(r));
            EXPECT_FALSE(deleted);
        });
        NotaFiscalInutilizacaoCadastroController::Navegacao n;
        n.voltar = [this] { ++voltas; };
        // respostaBusca is read at the moment of the call, so a case sets it just before
        // numeracaoNaoUtilizada() and can change it between two calls.
        n.abrirBuscaNumeracoes = [this] { return respostaBusca; };
        n.idDispositivo = [] { return std::optional(QStringLiteral("dispositivo-teste")); };
        return std::make_shared<NotaFiscalInutilizacaoCadastroController>(
            inutilizacao, lista, config ? config : std::make_shared<NfeConfigService>(configRepo), n);
    }
    // Fills the store as the fields would. The series is set to 1 here, which replaces the one
    // that load() took from the settings.
    static void preencher(NotaFiscalInutilizacaoStore &s, std::optional<EnumModelo> m, int ini, int fim, const QString &j) {
        s.setModelo(m);
        s.setSerie(1);
        s.setNumeracaoInicial(ini);
        s.setNumeracaoFinal(fim);
        s.setJustificativa(j);
    }
    std::shared_ptr<NotaFiscalInutilizacaoBuscaController> lista;
    std::vector<NotaFiscalInutilizacaoDto> avisos;
    int voltas = 0;
    QVariant respostaBusca;
};

// Two rules of the form: load() proposes the NFC-e series although no model is chosen yet, and
// save() goes through its own checks before it contacts the authority.
TEST_F(Formulario, LoadTakesTheNfceSeriesAndSaveChecksBeforeSending) {
    NfeConfigDto c = *configRepo->getFirst();
    c.serieNfce = 2;
    configRepo->update(c);
    auto form = novoForm();
    form->load();
    EXPECT_EQ(form->notaInutilizada.value()->serie.value(), 2);
    EXPECT_FALSE(form->notaInutilizada.value()->modelo.value());
    EXPECT_EQ(form->notaInutilizada.value()->idDispositivo.value(), QStringLiteral("dispositivo-teste"));

    const QString justa = QStringLiteral("Falha no sistema ao emitir");
    // Each case breaks one rule and keeps the others: no model, 11 after 10, and a justification
    // of 12 characters where 15 are needed. The message therefore shows which check refused it.
    struct Caso {
        std::optional<EnumModelo> modelo;
        int ini, fim;
        QString justificativa;
        QString mensagem;
    } casos[] = {
        {std::nullopt, 1, 1, justa, QString::fromUtf8("É necessário selecionar um modelo.")},
        {EnumModelo::NFCe, 11, 10, justa, QString::fromUtf8("A numeração inicial deve ser menor ou igual a numeração final.")},
        {EnumModelo::NFCe, 10, 10, QStringLiteral("curta demais"), QString::fromUtf8("A justificativa deve conter no mínimo 15 caracteres.")},
    };
    for (const auto &k : casos) {
        preencher(*form->notaInutilizada.value(), k.modelo, k.ini, k.fim, k.justificativa);
        EXPECT_EQ(errorOf([&] { form->save(); }), k.mensagem);
        // A refused save must not leave the form in its loading state, or the next case could not
        // be told from one still running.
        EXPECT_FALSE(form->loading.value());
    }
    // Counted after the three refusals: none of them sent a request or left the form.
    EXPECT_EQ(pedidos("/NFeInutilizacao4"), 0);
    EXPECT_EQ(voltas, 0);
}

TEST_F(Formulario, ARejectionKeepsTheFormAndStoresNothing) {
    // Answers the first request alone; the second save below meets the local authority's ordinary
    // answer, which accepts.
    fake.responderUmaVez("NFeInutilizacao4",
                         R"(<retInutNFe xmlns="http://www.portalfiscal.inf.br/nfe" versao="4.00"><infInut><tpAmb>2</tpAmb><verAplic>T</verAplic><cStat>563</cStat><xMotivo>Rejeição: Já existe pedido de inutilização com a mesma faixa de inutilização</xMotivo><cUF>41</cUF><dhRecbto>2026-12-21T10:15:30-03:00</dhRecbto></infInut></retInutNFe>)");
    auto form = novoForm();
    form->load();
    preencher(*form->notaInutilizada.value(), EnumModelo::NFCe, 57, 60, QStringLiteral("Falha no sistema ao emitir as notas"));
    const QString erro = errorOf([&] { form->save(); });
    // The message starts with the authority's code, followed by its reason.
    EXPECT_TRUE(erro.startsWith(QStringLiteral("563: "))) << erro.toStdString();
    // The range is stored only after an acceptance, so a refusal leaves the table empty, the list
    // untold and the user on the form.
    EXPECT_TRUE(inutilizacao->getAll().empty());
    EXPECT_EQ(voltas, 0);
    EXPECT_TRUE(avisos.empty());
    EXPECT_EQ(form->notaInutilizada.value()->numeracaoInicial.value(), 57);
    EXPECT_FALSE(form->loading.value());

    // Sent again once the authority accepts: stored, the list told, one step back.
    preencher(*form->notaInutilizada.value(), EnumModelo::NFCe, 57, 57, QStringLiteral("Falha no sistema ao emitir as notas"));
    form->save();
    ASSERT_EQ(inutilizacao->getAll().size(), 1u);
    // One notice for two attempts: the refused one was not announced.
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0].numeracaoInicial, 57);
    EXPECT_EQ(avisos[0].numeracaoFinal, 57);
    EXPECT_TRUE(avisos[0].fields.dataHoraCriado.has_value());
    EXPECT_EQ(voltas, 1);
    // The store takes over the stored record's creation date, so the form and the database agree
    // on the range having been saved.
    EXPECT_TRUE(form->notaInutilizada.value()->base.dataHoraCriado.has_value());
}

// The finder's answer is a map with modelo, serie and numeracao. The one number goes to both ends,
// so 57 becomes the range 57 to 57.
TEST_F(Formulario, TheFinderFillsAOneNumberRange) {
    auto form = novoForm();
    form->load();
    const auto s = form->notaInutilizada.value();
    respostaBusca = QVariant();  // left without a choice
    form->numeracaoNaoUtilizada();
    EXPECT_FALSE(s->modelo.value());
    EXPECT_EQ(s->numeracaoInicial.value(), 0);
    respostaBusca = QVariantMap{{QStringLiteral("modelo"), 65}, {QStringLiteral("serie"), 3}, {QStringLiteral("numeracao"), 57}};
    form->numeracaoNaoUtilizada();
    EXPECT_EQ(s->modelo.value(), EnumModelo::NFCe);
    EXPECT_EQ(s->serie.value(), 3);
    EXPECT_EQ(s->numeracaoInicial.value(), 57);
    EXPECT_EQ(s->numeracaoFinal.value(), 57);
    // A key absent or null leaves its field.
    form->aplicarNumeracaoEscolhida(QVariantMap{{QStringLiteral("serie"), QVariant()}, {QStringLiteral("numeracao"), 58}});
    EXPECT_EQ(s->serie.value(), 3);
    EXPECT_EQ(s->numeracaoFinal.value(), 58);

    // Without fiscal settings: series 0 and the search refused.
    db_->execute(QStringLiteral("DELETE FROM config_nfe"));
    state->held.reset();
    // Gets an application state of its own, so nothing the fixture's state may hold can stand in
    // for the settings row just deleted.
    auto semConfig = novoForm(std::make_shared<NfeConfigService>(std::make_shared<NfeConfigRepositoryLocal>(std::make_shared<FakeAppState>())));
    semConfig->load();
    EXPECT_EQ(semConfig->notaInutilizada.value()->serie.value(), 0);
    // Without settings the search is refused before the finder is opened, so respostaBusca plays
    // no part here.
    EXPECT_EQ(errorOf([&] { semConfig->numeracaoNaoUtilizada(); }), QString::fromUtf8("NFC-e não configurada"));
}

TEST_F(Formulario, TheListShowsTheNewestFirst) {
    // Saved in the order 3, 1, 2, so neither the order of insertion nor its reverse gives the
    // expected 30, 20, 10. The day of December and the number both come from d.
    for (int d : {3, 1, 2}) {
        NotaFiscalInutilizacaoDto r;
        r.numeracaoInicial = r.numeracaoFinal = d * 10;
        r.serie = 1;
        r.justificativa = QStringLiteral("Falha no sistema ao emitir as notas");
        r.dataInutilizacao = QDateTime(QDate(2026, 12, d), QTime(9, 0));
        r.dispositivo = QStringLiteral("dispositivo-teste");
        inutilizacao->saveOrUpdate(r);
    }
    NotaFiscalInutilizacaoBuscaController ctl(inutilizacao);
    const Records r = ctl.fetch();
    ASSERT_EQ(r.size(), 3);
    QList<int> ordem;
    for (const auto &x : r) ordem << std::dynamic_pointer_cast<NotaFiscalInutilizacaoDto>(x)->numeracaoInicial;
    EXPECT_EQ(ordem, (QList<int>{30, 20, 10}));
    // The search text does not narrow this list: a word that matches no record still leaves the
    // three of them.
    EXPECT_EQ(ctl.where(r, QStringLiteral("qualquer")).size(), 3);
}

}  // namespace
