// The invoice items page with cloud sync on against the fake cloud base:
// linking, unlinking and registering a product from an invoice line go to the
// cloud first, by clicks through the window, and what the cloud answered is
// what the shop's database keeps. Without connection nothing moves.
#include "app/app_controller.h"
#include "app/modules/administrativo/base_centralizada/repositories/base_centralizada_repository_local.h"
#include "app/shared/api/base_centralizada_api.h"
#include "app/modules/administrativo/sincronizacao/submodules/produto/produto_contract.h"
#include "app/modules/administrativo/sincronizacao/submodules/produto_fornecedor/produto_fornecedor_contract.h"
#include "app/modules/produto/repositories/produto_repository_local.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "tests/nota_compra/telas_nota_compra.h"
#include "tests/support/nuvem_falsa.h"
#include "tests/support/guardado.h"
#include "tests/support/vigia_nuvem.h"

#include <QPushButton>

using namespace nota_compra_telas;

namespace {

using Json = nlohmann::ordered_json;

const QString kEu = QStringLiteral("terminal-estoque");
const QString kFornecedor = QStringLiteral("11222333000181");
const QString kSemConexao = QStringLiteral(
    "Sem conexão com a internet.\nDevido a sincronização com a nuvem estar ativa, esta operação não pode ser realizada no momento.");
// A line whose GTIN no product of the shop has.
const QString kGtinNovo = QStringLiteral("7891000999998");

class NotaCompraNaNuvem : public TelasNotaCompra {
protected:
    void SetUp() override {
        nuvem_ = std::make_unique<NuvemFalsa>();
        TelasNotaCompra::SetUp();
        if (HasFatalFailure()) return;
        SQFLiteHelper::getDb()->execute(
            QStringLiteral("UPDATE base_centralizada SET ativada = 1, carga_inicial = 1, id_dispositivo = ?"), {kEu});
        modular::Modular::get<AppController>()->setBaseCentralizada(*BaseCentralizadaRepositoryLocal().getFirst());
        ASSERT_TRUE(BaseDtoFields::cloudSyncActive());
    }
    void TearDown() override {
        LimiteDeTempoNuvem::setParaTeste(std::chrono::milliseconds(0), std::chrono::milliseconds(0));
        TelasNotaCompra::TearDown();
        nuvem_.reset();
    }
    // The invoice's items page with a third line, ARROZ PARBOILIZADO, whose GTIN is new to the shop.
    ProdutosNotaFiscalPage *abrirItens() {
        const Guardado<NotaFiscalCompraPage> notas = abrirNotas();
        if (!notas || !esperar([&] { return !notas->controller().loading.value(); })) return nullptr;
        return importarEFazerEntrada(
            notas, {nota_compra::det(3, "P003", kGtinNovo, "UN", "5.0000", "UN", "5.0000", "25.00", "ARROZ PARBOILIZADO")});
    }
    // The body of the one request sent to that path (relative to the API root).
    Json corpo(const std::string &caminho) {
        std::vector<Json> achados;
        for (const auto &r : nuvem_->pedidosCompletos())
            if (r.method == "POST" && r.path == "/api/v1/" + caminho) achados.push_back(Json::parse(r.body, nullptr, false));
        EXPECT_EQ(achados.size(), 1u) << caminho;
        return achados.empty() ? Json() : achados.front();
    }
    // A link as the cloud keeps it: its own id and creation time.
    static Json linkDaNuvem(const QString &id, const QString &idProduto, const QString &codigo) {
        ProdutoFornecedorDto l;
        l.fields.id = id;
        l.fields.dataHoraCriado = QDateTime(QDate(2026, 3, 1), QTime(9, 0));
        l.cpfCnpjFornecedor = kFornecedor;
        l.idProduto = idProduto;
        l.unidadeNota = QStringLiteral("UN");
        l.quantidadeProduto = 1;
        l.codigoProdutoFornecedor = codigo;
        return ProdutoFornecedorContract(l, QStringLiteral("outro-terminal")).toJson();
    }
    QString texto(const QString &sql) {
        const auto r = SQFLiteHelper::getDb()->query(sql);
        return r.isEmpty() ? QStringLiteral("(nenhuma linha)") : r.first().first().toString();
    }
    QStringList linha(ListagemProdutosNotaFiscalWidget *lista, int i) { return lista->textos().value(i); }
    // Confirms the confirmation that opens next.
    void confirmar() {
        pela_janela::quando([] { return pela_janela::aberta("ConfirmDialog"); },
                            [](QWidget *d) { pela_janela::clicar(d->findChild<QWidget *>(QStringLiteral("btn confirmar"))); });
    }
    std::unique_ptr<NuvemFalsa> nuvem_;
};

// A supplier's XML imported from the list with the cloud 2 s late: the
// invoice's save goes to the cloud from a worker, the import's progress on
// screen and the window turning while the cloud holds it; the list then
// shows the invoice the cloud keeps.
TEST_F(NotaCompraNaNuvem, ImportingAnInvoiceWaitsForTheCloudOffTheScreen) {
    const Guardado<NotaFiscalCompraPage> notas = abrirNotas();
    ASSERT_TRUE(notas && esperar([&] { return !notas->controller().loading.value(); }));
    nuvem_->demorar(2000);
    nuvem_lenta::Pulso pulso;
    nuvem_lenta::Vigia vigia(*nuvem_, pulso);
    const Guardado<ProdutosNotaFiscalPage> itens = importarEFazerEntrada(notas);
    nuvem_->demorar(0);
    ASSERT_TRUE(itens) << nav().currentPath().toStdString();
    vigia.conferir("the invoice's save");
    EXPECT_EQ(nuvem_->contar("POST", "/notaFiscalCompra"), 1u);
    EXPECT_EQ(texto(QStringLiteral("SELECT COUNT(*) FROM nota_fiscal_compra")), QStringLiteral("1"));
}

// One line is linked to a registered product (with the GTIN it gains), the
// link is undone, and another line becomes a new product; each time the
// request carries the wire keys and the local rows are the cloud's answer.
TEST_F(NotaCompraNaNuvem, LinkingUnlinkingAndRegisteringStoreWhatTheCloudAnswered) {
    const Guardado<ProdutosNotaFiscalPage> itens = abrirItens();
    ASSERT_TRUE(itens) << nav().currentPath().toStdString();
    const Guardado<ListagemProdutosNotaFiscalWidget> lista = itens->listagem();
    ASSERT_EQ(lista->textos().size(), 3);

    // The refrigerant, linked by its barcode: 2 boxes received as 24 units make the cloud's factor 12.
    Guardado<ProdutoNotaFiscalWidget> form = itens->formulario();
    ASSERT_TRUE(form);
    pela_janela::clicar(form->quantidade()->edit());
    QTest::keyClick(form->quantidade()->edit(), Qt::Key_A, Qt::ControlModifier);
    pela_janela::digitar(form->quantidade()->edit(), QStringLiteral("24"));
    ASSERT_TRUE(esperar([&] { return form->botaoSalvar()->isVisible(); }));
    pela_janela::clicar(form->botaoSalvar());
    ASSERT_TRUE(esperar([&] { return !form->botaoSalvar()->isVisible(); })) << erros_->erros().join('\n').toStdString();
    const auto fatores = nuvem_->registros("produtofornecedor");
    ASSERT_EQ(fatores.size(), 1u);
    EXPECT_EQ(fatores[0]["idProduto"], "refri");
    EXPECT_EQ(fatores[0]["quantidadeProduto"], 12.0);
    EXPECT_EQ(fatores[0]["cpfCnpjForncedor"], kFornecedor.toStdString());
    EXPECT_EQ(texto(QStringLiteral("SELECT id_produto_fornecedor || ' ' || quantidade_produto FROM produto_fornecedor")),
              QString::fromStdString(fatores[0]["id"].get<std::string>()) + QStringLiteral(" 12.0"));
    nuvem_->apagar("produtofornecedor", fatores[0]["id"].get<std::string>());
    SQFLiteHelper::getDb()->execute(QStringLiteral("DELETE FROM produto_fornecedor"));

    // Linking ARROZ PARBOILIZADO to "Arroz branco 5kg": the cloud answers its barcode and link.
    ProdCodBarrasDto cb;
    cb.fields.id = QStringLiteral("cb-nuvem");
    cb.fields.dataHoraCriado = QDateTime(QDate(2026, 3, 1), QTime(9, 0));
    cb.codigoBarra = kGtinNovo;
    cb.idProduto = QStringLiteral("arroz");
    nuvem_->forcar("POST", "/produtofornecedor/vincular", 200, 1,
                   Json{{"codigoBarras", CodigoBarrasContract(cb, QStringLiteral("outro-terminal")).toJson()},
                        {"produtoFornecedor", linkDaNuvem(QStringLiteral("pf-nuvem"), QStringLiteral("arroz"), QStringLiteral("P003"))}});
    pela_janela::clicar(lista->linhas().value(2));
    ASSERT_TRUE(esperar([&] { return itens->formulario() && itens->formulario()->mostraEscolha(); }));
    pela_janela::clicar(itens->formulario()->botaoSelecionar());
    ASSERT_TRUE(escolherNaBusca(QStringLiteral("Arroz branco 5kg"), QStringLiteral("nuvem_busca_produto"))) << nav().currentPath().toStdString();
    ASSERT_TRUE(pagina<ProdutosNotaFiscalPage>());
    ASSERT_TRUE(esperar([&] { return linha(lista, 2).join('|').contains(QStringLiteral("Arroz branco 5kg")); }))
        << linha(lista, 2).join('|').toStdString() << erros_->erros().join('\n').toStdString();
    form = itens->formulario();
    ASSERT_TRUE(form);
    ASSERT_TRUE(esperar([&] { return form->botaoDesvincular()->isVisible(); }));
    QTest::qWait(100);
    QImage shot = foto(QStringLiteral("nuvem_vinculado"));
    EXPECT_TRUE(screenshot::textDrawn(janela(), shot, QStringLiteral("Cód. barras: ") + kGtinNovo));
    EXPECT_TRUE(screenshot::textDrawn(janela(), shot, QStringLiteral("Desvincular produto")));

    Json v = corpo("produtofornecedor/vincular");
    EXPECT_EQ(v["idProduto"], "arroz");
    ASSERT_TRUE(v["codigoBarras"].is_object()) << v.dump();
    EXPECT_EQ(v["codigoBarras"]["codigoBarra"], kGtinNovo.toStdString());
    EXPECT_EQ(v["codigoBarras"]["idProduto"], "arroz");
    EXPECT_EQ(v["codigoBarras"]["idDispositivo"], kEu.toStdString());
    const Json &pf = v["produtoFornecedor"];
    EXPECT_EQ(pf["cpfCnpjForncedor"], kFornecedor.toStdString()) << pf.dump();
    EXPECT_FALSE(pf.contains("cpfCnpjFornecedor"));
    EXPECT_EQ(pf["idProduto"], "arroz");
    EXPECT_EQ(pf["unidadeNota"], "UN");
    EXPECT_EQ(pf["quantidadeProduto"], 1.0);
    EXPECT_EQ(pf["codigoProdutoFornecedor"], "P003");
    EXPECT_EQ(pf["idDispositivo"], kEu.toStdString());
    // The shop keeps the cloud's link and barcode, under the cloud's ids.
    EXPECT_EQ(texto(QStringLiteral("SELECT group_concat(id_produto_fornecedor) FROM produto_fornecedor")), QStringLiteral("pf-nuvem"));
    EXPECT_EQ(texto(QStringLiteral("SELECT codigo_barra FROM prod_cod_barras WHERE id_prod_cod_barras = 'cb-nuvem' "
                                   "AND id_produto = 'arroz' AND data_hora_deletado IS NULL")),
              kGtinNovo);
    const auto arroz = itens->controller().entrada.value()->itens.value().value(2);
    ASSERT_TRUE(arroz && arroz->produtoFornecedor);
    EXPECT_EQ(arroz->produtoFornecedor->fields.id, QStringLiteral("pf-nuvem"));

    // Undoing it: the barcode and the link go by the ids the cloud gave them.
    nuvem_->forcar("POST", "/produtofornecedor/desvincular", 204);
    confirmar();
    pela_janela::clicar(form->botaoDesvincular());
    ASSERT_TRUE(esperar([&] { return itens->formulario() && itens->formulario()->mostraEscolha(); }))
        << erros_->erros().join('\n').toStdString();
    EXPECT_EQ(corpo("produtofornecedor/desvincular"),
              (Json{{"idProduto", "arroz"}, {"idCodigoBarras", "cb-nuvem"}, {"idProdutoFornecedor", "pf-nuvem"}}));
    EXPECT_EQ(texto(QStringLiteral("SELECT COUNT(*) FROM produto_fornecedor WHERE data_hora_deletado IS NULL")), QStringLiteral("0"));
    EXPECT_EQ(texto(QStringLiteral("SELECT COUNT(*) FROM prod_cod_barras WHERE codigo_barra = '7891000999998' "
                                   "AND data_hora_deletado IS NULL")),
              QStringLiteral("0"));
    EXPECT_TRUE(linha(lista, 2).join('|').contains(QStringLiteral("ARROZ PARBOILIZADO"))) << linha(lista, 2).join('|').toStdString();

    // BISCOITO NOVO registered from its line: the cloud answers the product under its own id and code.
    ProdutoDto novo = *ProdutoRepositoryLocal().getById(QStringLiteral("arroz"));
    novo.fields.id = QStringLiteral("prod-nuvem");
    novo.fields.dataHoraCriado = QDateTime(QDate(2026, 3, 1), QTime(9, 0));
    novo.descricao = QStringLiteral("BISCOITO NOVO");
    novo.codigoProduto = 4242;
    novo.codigosBarras.clear();
    novo.ajustesEstoques.clear();
    novo.complementos.clear();
    novo.precosPlataforma.clear();
    nuvem_->forcar("POST", "/produtofornecedor/cadastrar", 200, 1,
                   Json{{"produto", ProdutoContract(novo, QStringLiteral("outro-terminal")).toJson()},
                        {"produtoFornecedor", linkDaNuvem(QStringLiteral("pf-cadastro"), QStringLiteral("prod-nuvem"), QStringLiteral("P002"))}});
    pela_janela::clicar(lista->linhas().value(1));
    ASSERT_TRUE(esperar([&] { return itens->formulario() && itens->formulario()->mostraEscolha(); }));
    form = itens->formulario();
    pela_janela::clicar(form->botaoCadastrar());
    ASSERT_TRUE(esperar([&] { return form->opcao() == ProdutoNotaFiscalWidget::Opcao::cadastrar && form->descricao()->isVisible(); }));
    pela_janela::clicar(form->botaoSalvar());
    ASSERT_TRUE(esperar([&] { return linha(lista, 1).join('|').contains(QStringLiteral("Qtd. produto: 3")) && form->botaoDesvincular()->isVisible(); }))
        << linha(lista, 1).join('|').toStdString() << erros_->erros().join('\n').toStdString();
    const Json c = corpo("produtofornecedor/cadastrar");
    ASSERT_TRUE(c["produto"].is_object()) << c.dump();
    EXPECT_EQ(c["produto"]["descricao"], "BISCOITO NOVO");
    EXPECT_EQ(c["produto"]["ncm"], "22021000");
    EXPECT_EQ(c["produto"]["idDispositivo"], kEu.toStdString());
    EXPECT_EQ(c["produtoFornecedor"]["idProduto"], c["produto"]["id"]);
    EXPECT_EQ(c["produtoFornecedor"]["cpfCnpjForncedor"], kFornecedor.toStdString());
    EXPECT_EQ(c["produtoFornecedor"]["codigoProdutoFornecedor"], "P002");
    EXPECT_EQ(texto(QStringLiteral("SELECT codigo_produto FROM produto WHERE id_produto = 'prod-nuvem' AND descricao = 'BISCOITO NOVO'")),
              QStringLiteral("4242"));
    EXPECT_EQ(texto(QStringLiteral("SELECT COUNT(*) FROM produto WHERE descricao = 'BISCOITO NOVO'")), QStringLiteral("1"))
        << "only the cloud's copy";
    EXPECT_EQ(texto(QStringLiteral("SELECT id_produto FROM produto_fornecedor WHERE id_produto_fornecedor = 'pf-cadastro' "
                                   "AND data_hora_deletado IS NULL")),
              QStringLiteral("prod-nuvem"));
    const auto biscoito = itens->controller().entrada.value()->itens.value().value(1);
    ASSERT_TRUE(biscoito && biscoito->produto.value());
    EXPECT_EQ(biscoito->produto.value()->base.id, QStringLiteral("prod-nuvem"));
    foto(QStringLiteral("nuvem_cadastrado"));
    EXPECT_TRUE(erros_->erros().isEmpty()) << erros_->erros().join(QLatin1Char('\n')).toStdString();
}

// Offline, unlinking the line linked by its barcode, linking a line to a
// registered product and registering a new one are each refused with the
// sync's message; no request leaves and no row changes.
TEST_F(NotaCompraNaNuvem, WithoutConnectionNothingIsLinkedUnlinkedOrRegistered) {
    const Guardado<ProdutosNotaFiscalPage> itens = abrirItens();
    ASSERT_TRUE(itens) << nav().currentPath().toStdString();
    const Guardado<ListagemProdutosNotaFiscalWidget> lista = itens->listagem();
    Guardado<ProdutoNotaFiscalWidget> form = itens->formulario();
    ASSERT_TRUE(form && form->botaoDesvincular()->isVisible()) << "the refrigerant is linked by its barcode";
    const QString produtos = texto(QStringLiteral("SELECT COUNT(*) FROM produto"));
    ConnectivityUtils::setOnlineForTesting(false);

    confirmar();
    pela_janela::clicar(form->botaoDesvincular());
    ASSERT_TRUE(esperar([&] { return erros_->erros().size() == 1; })) << erros_->erros().join('\n').toStdString();
    EXPECT_TRUE(form->botaoDesvincular()->isVisible()) << "still linked";
    EXPECT_TRUE(linha(lista, 0).join('|').contains(QStringLiteral("Refrigerante cola 2L")));

    pela_janela::clicar(lista->linhas().value(1));
    ASSERT_TRUE(esperar([&] { return itens->formulario() && itens->formulario()->mostraEscolha(); }));
    form = itens->formulario();
    pela_janela::clicar(form->botaoSelecionar());
    ASSERT_TRUE(escolherNaBusca(QStringLiteral("Arroz branco 5kg"), QStringLiteral("nuvem_offline_busca")));
    ASSERT_TRUE(esperar([&] { return erros_->erros().size() == 2; })) << erros_->erros().join('\n').toStdString();
    ASSERT_TRUE(pagina<ProdutosNotaFiscalPage>());
    EXPECT_TRUE(linha(lista, 1).join('|').contains(QStringLiteral("BISCOITO NOVO"))) << linha(lista, 1).join('|').toStdString();

    form = itens->formulario();
    ASSERT_TRUE(form);
    pela_janela::clicar(form->botaoCadastrar());
    ASSERT_TRUE(esperar([&] { return form->opcao() == ProdutoNotaFiscalWidget::Opcao::cadastrar && form->descricao()->isVisible(); }));
    pela_janela::clicar(form->botaoSalvar());
    ASSERT_TRUE(esperar([&] { return erros_->erros().size() == 3; })) << erros_->erros().join('\n').toStdString();
    foto(QStringLiteral("nuvem_sem_conexao"));

    for (const QString &e : erros_->erros()) EXPECT_EQ(e, kSemConexao);
    EXPECT_EQ(nuvem_->contar("POST", "/produtofornecedor"), 0u);
    EXPECT_EQ(texto(QStringLiteral("SELECT COUNT(*) FROM produto_fornecedor")), QStringLiteral("0"));
    EXPECT_EQ(texto(QStringLiteral("SELECT COUNT(*) FROM produto")), produtos);
    EXPECT_EQ(texto(QStringLiteral("SELECT COUNT(*) FROM prod_cod_barras WHERE id_prod_cod_barras = 'cb-refri' AND data_hora_deletado IS NULL")),
              QStringLiteral("1"));
    EXPECT_FALSE(lista->botaoGerenciaCustos()->isEnabled());
}

// An answer the shop cannot take (no link, or a failure of the cloud) is
// shown and leaves the line and the database as they were.
TEST_F(NotaCompraNaNuvem, AnAnswerWithoutTheRecordsStoresNothing) {
    const Guardado<ProdutosNotaFiscalPage> itens = abrirItens();
    ASSERT_TRUE(itens) << nav().currentPath().toStdString();
    const Guardado<ListagemProdutosNotaFiscalWidget> lista = itens->listagem();
    const QString produtos = texto(QStringLiteral("SELECT COUNT(*) FROM produto"));
    pela_janela::clicar(lista->linhas().value(2));
    ASSERT_TRUE(esperar([&] { return itens->formulario() && itens->formulario()->mostraEscolha(); }));

    nuvem_->forcar("POST", "/produtofornecedor/vincular", 200, 1, Json{{"codigoBarras", nullptr}});
    pela_janela::clicar(itens->formulario()->botaoSelecionar());
    ASSERT_TRUE(escolherNaBusca(QStringLiteral("Arroz branco 5kg"), QStringLiteral("nuvem_ilegivel_busca")));
    ASSERT_TRUE(esperar([&] { return erros_->erros().size() == 1; })) << erros_->erros().join('\n').toStdString();
    ASSERT_TRUE(pagina<ProdutosNotaFiscalPage>());
    EXPECT_TRUE(itens->formulario() && itens->formulario()->mostraEscolha());
    EXPECT_TRUE(linha(lista, 2).join('|').contains(QStringLiteral("ARROZ PARBOILIZADO"))) << linha(lista, 2).join('|').toStdString();

    nuvem_->forcar("POST", "/produtofornecedor/cadastrar", 500, 1, Json{{"message", "falha interna"}});
    const Guardado<ProdutoNotaFiscalWidget> form = itens->formulario();
    pela_janela::clicar(form->botaoCadastrar());
    ASSERT_TRUE(esperar([&] { return form->opcao() == ProdutoNotaFiscalWidget::Opcao::cadastrar && form->descricao()->isVisible(); }));
    pela_janela::clicar(form->botaoSalvar());
    ASSERT_TRUE(esperar([&] { return erros_->erros().size() == 2; })) << erros_->erros().join('\n').toStdString();
    foto(QStringLiteral("nuvem_falha"));

    EXPECT_EQ(nuvem_->contar("POST", "/produtofornecedor"), 2u);
    EXPECT_EQ(texto(QStringLiteral("SELECT COUNT(*) FROM produto_fornecedor")), QStringLiteral("0"));
    EXPECT_EQ(texto(QStringLiteral("SELECT COUNT(*) FROM prod_cod_barras WHERE codigo_barra = '7891000999998'")), QStringLiteral("0"));
    EXPECT_EQ(texto(QStringLiteral("SELECT COUNT(*) FROM produto")), produtos);
    EXPECT_EQ(form->opcao(), ProdutoNotaFiscalWidget::Opcao::cadastrar) << "the form keeps what was typed";
}

}  // namespace

// The invoice list opened by clicks on a shop with no query cursor yet, which
// is made in the cloud: with the cloud 2 s late the window turns, the progress
// is on screen at once and the countdown comes with the cloud's answer; past
// the cloud's limit the wait ends telling the cloud may still make it, no
// cursor is kept and the page stays usable (the XML import, the query offered).
TEST_F(NotaCompraNaNuvem, TheListOpensAtOnceWhileTheCloudMakesTheQueryCursor) {
    struct Caso {
        const char *nome;
        int demoraMs;
        std::optional<QString> erro;
    };
    // The cloud's lateness as the case gives it (a scaled one would pass the
    // client's own request limit in a slow run).
    const Caso casos[] = {
        {"the cloud 2 s late", 2000, std::nullopt},
        {"the cloud past its limit", 5000,
         QStringLiteral("A nuvem não respondeu a tempo e ainda pode concluir a gravação em configurações de notas fiscais. "
                        "Confira em instantes: a próxima sincronização traz o que a nuvem gravar.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        SQFLiteHelper::getDb()->execute(QStringLiteral("DELETE FROM config_dfe"));
        LimiteDeTempoNuvem::setParaTeste(std::chrono::milliseconds(espera(8000)),
                                         std::chrono::milliseconds(c.erro ? 2000 : espera(4000)));
        nuvem_->demorar(c.demoraMs, "POST", "/dfeconfig");
        const size_t antes = nuvem_->contar("POST", "/dfeconfig");
        EstoquePage *menu = abrirMenu();
        ASSERT_TRUE(menu);
        nuvem_lenta::Pulso pulso;
        nuvem_lenta::Vigia vigia(*nuvem_, pulso);
        pulso.zerar();
        nuvem_lenta::PrimeiroProgresso primeiro(pulso);
        pela_janela::clicar(menu->findChild<QWidget *>(QStringLiteral("Notas fiscais")));
        const Guardado<NotaFiscalCompraPage> notas = pagina<NotaFiscalCompraPage>();
        ASSERT_TRUE(notas);
        ASSERT_TRUE(esperar([&] { return !notas->controller().loading.value(); }, espera(30000)));
        primeiro.parar();
        nuvem_->demorar(0);
        vigia.conferir("the cursor's first save");
        EXPECT_LT(pulso.maiorParadaMs, espera(500)) << "the window stood still";
        ASSERT_TRUE(primeiro.ms());
        EXPECT_LE(*primeiro.ms(), espera(200)) << "the progress came late";
        EXPECT_EQ(nuvem_->contar("POST", "/dfeconfig"), antes + 1);
        if (c.erro) {
            ASSERT_TRUE(esperar([&] { return !erros_->erros().isEmpty(); }));
            EXPECT_EQ(erros_->tomar(), QStringList{*c.erro});
            EXPECT_FALSE(DfeConfigRepositoryLocal().getFirst()) << "a cursor the cloud did not confirm was kept";
            EXPECT_EQ(notas->botaoImportarSefaz()->text(), QStringLiteral("Importar da Sefaz"));
        } else {
            EXPECT_TRUE(erros_->tomar().isEmpty());
            EXPECT_TRUE(DfeConfigRepositoryLocal().getFirst());
            EXPECT_TRUE(esperar([&] { return notas->controller().podeConsultar.value().has_value(); }));
        }
        EXPECT_TRUE(notas->botaoImportarSefaz()->isEnabled() || notas->controller().countdownAtivo());
        EXPECT_TRUE(notas->botaoImportarXml()->isEnabled());
        ASSERT_NO_FATAL_FAILURE(voltarAoDashboard());
    }
}
