// The product form's controller over a real database file: defaults, what a
// save writes (and what a failing one leaves), cloning and deleting.
#include "app/modules/produto/exceptions/csosn_invalido_exception.h"
#include "app/shared/api/base_centralizada_api.h"
#include "cadastro_fixture.h"
#include "platform/os/installation_settings.h"
#include "tests/api/fake_http_server.h"

namespace {

using Json = nlohmann::ordered_json;

// Checks the product form's controller from two sides: the state it shows and the rows it leaves
// in the database. A test opens a new product with controller() and load(), or a stored one with
// editar(), changes the product the form holds, calls salvar() and reads the tables with SQL.
// Failures are forced from outside, by a trigger that aborts photo inserts or by a cloud server
// that refuses, to show that the form keeps its values and the tables gain no half-saved product.
// The cloud fixture derives from this one and also records whether a database transaction was open
// as each call arrived.
class CadastroController : public CadastroFixture {
public:
    // A stored product with stock on hand (through the ledger, as the form does).
    ProdutoDto gravado(const QString &descricao, double estoque = 0) {
        ProdutoDto p = s->produto->saveOrUpdate(produto(descricao));
        // A stock of 0 writes no row, so the product's ledger starts empty and tests can count on
        // that.
        if (estoque != 0) s->ajuste->saveOrUpdate(ajuste(p, estoque));
        // Read again because the adjustment was written after the product, and the copy from the
        // first save does not have the new stock.
        return *s->produto->getById(p.fields.id);
    }
    // The product's adjustments in the order they were inserted, so a test can compare the whole
    // ledger, such as {5, -2}, as one list.
    QList<double> ajustes(const QString &idProduto) {
        QList<double> r;
        for (const auto &l : linhas("SELECT qtd_ajuste FROM prod_ajuste_estoque WHERE id_produto = ? ORDER BY rowid", {idProduto}))
            r << l.value("qtd_ajuste").toDouble();
        return r;
    }
    ProdUnidadeDto unidade(const QString &descricao, int casas) {
        ProdUnidadeDto u;
        u.descricao = descricao;
        u.numeroCasasDecimais = casas;
        return s->unidade->saveOrUpdate(u);
    }
};

TEST_F(CadastroController, NewProductStartsFromTheDefaults) {
    ifoodLigado();
    // Switched on but without a token, iFood must count as not configured, which is checked below.
    s->ifood->record->accessToken.reset();  // enabled without a token
    ConfiguracaoCatalogoDto cat;
    cat.catalogoHabilitado = true;
    cat.menuDigitalHabilitado = true;
    s->catalogo->record = cat;  // ignored while cloud sync is off
    auto c = controller();
    c->load();
    const auto &p = *c->produto.value();
    EXPECT_EQ(p.prodUnidade.value().descricao, "UN");
    EXPECT_EQ(p.prodGrupo.value().descricao, "Geral");
    EXPECT_EQ(p.prodSubgrupo.value().descricao, "Geral");
    ASSERT_TRUE(p.origemMercadoria.value());
    EXPECT_EQ(p.origemMercadoria.value()->codigo, 0);
    EXPECT_TRUE(c->icmsConfigPadrao.value());
    EXPECT_TRUE(c->pisCofinsConfigPadrao.value());
    // These two codes are the defaults the form shows while both default switches are on.
    EXPECT_EQ(p.sitTribIcms.value()->codigo, "102");
    EXPECT_EQ(p.sitTribPisCofins.value()->codigo, "07");
    EXPECT_FALSE(c->iFoodConfigurado.value());
    EXPECT_FALSE(c->catalogoOnlineAtivado.value());
    EXPECT_FALSE(c->menuDigitalHabilitado.value());
    EXPECT_FALSE(c->formChanged);
    EXPECT_FALSE(c->canDelete());
    EXPECT_EQ(c->ajusteEstoque.idDispositivo.value(), "dispositivo-teste");
    // A new product has its id before it is saved, so the stock adjustment can already point to
    // it.
    EXPECT_EQ(c->ajusteEstoque.idProduto.value(), p.base.id.value());
}

TEST_F(CadastroController, StoredProductKeepsItsOwnTaxesAndItsPlatformPrices) {
    ProdutoDto p = produto(QStringLiteral("Própria"));
    // Only the ICMS side gets values of its own. PIS/COFINS stays empty, so the two default
    // switches must come out different.
    p.sitTribIcms = SituacaoTributariaIcmsDto::getByCodigo(QStringLiteral("500"));
    p.pRedBcEfetIcms = 10;
    p.pAliqEfetIcms = 18;
    ProdPrecoPlataformaDto vivo, apagado;
    vivo.plataformaVenda = EnumPlataformaVenda::iFood;
    vivo.precoVenda = 12.5;
    apagado.plataformaVenda = EnumPlataformaVenda::menuDigital;
    apagado.precoVenda = 9;
    p.precosPlataforma = {vivo, apagado};
    p.vendidoNoIFood = p.exibidoNoMenuDigital = true;
    p = s->produto->saveOrUpdate(p);
    // The price needs a stored row before it can be marked deleted, hence two saves. Index 1 is
    // the menuDigital price, second in the list above.
    p.precosPlataforma[1].fields.dataHoraDeletado = QDateTime::currentDateTime();
    p = s->produto->saveOrUpdate(p);
    auto c = editar(*p.fields.id);
    EXPECT_FALSE(c->icmsConfigPadrao.value());
    EXPECT_TRUE(c->pisCofinsConfigPadrao.value());
    EXPECT_EQ(c->produto.value()->sitTribIcms.value()->codigo, "500");
    EXPECT_EQ(c->produto.value()->pAliqEfetIcms.value(), 18.0);
    EXPECT_TRUE(c->usarPrecoDiferente(EnumPlataformaVenda::iFood));
    // A deleted price no longer counts as a price of its own, though its row is still in the
    // table.
    EXPECT_FALSE(c->usarPrecoDiferente(EnumPlataformaVenda::menuDigital));
    EXPECT_EQ(c->precoIFoodTexto.value(), "12,50");
    EXPECT_TRUE(c->canDelete());
}

// What one save writes to the stock ledger, by the stock loaded and typed.
TEST_F(CadastroController, StockBecomesOneAdjustmentRow) {
    struct Caso {
        const char *nome;
        double carregado;
        double digitado;
        int casas;
        // The whole ledger after the save, including the row that gave a loaded product its stock.
        QList<double> esperado;
    };
    // A save writes the typed stock minus the loaded one: 3 - 5 adds -2 after the first 5, and 5 -
    // 5 adds nothing. With a unit of three decimal places 1.23456 is rounded to 1.235.
    const std::vector<Caso> casos{
        {"novo com 5", 0, 5, 0, {5}},
        {"de 5 para 3", 5, 3, 0, {5, -2}},
        {"sem mudança", 5, 5, 0, {5}},
        {"1.23456 a 3 casas", 0, 1.23456, 3, {1.235}},
    };
    const ProdUnidadeDto kg = unidade(QStringLiteral("PCT3"), 3);
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        std::unique_ptr<ProdutoCadastroController> c;
        // A loaded stock of 0 stands for a new product; any other value is stored first and then
        // opened for editing.
        if (caso.carregado != 0) {
            c = editar(*gravado(QString::fromUtf8(caso.nome), caso.carregado).fields.id);
        } else {
            c = controller();
            c->load();
            c->produto.value()->descricao = QString::fromUtf8(caso.nome);
        }
        // Cases with 0 places keep the form's default unit.
        if (caso.casas) c->produto.value()->setProdUnidade(kg);
        c->produto.value()->qtdEstoque = caso.digitado;
        const ProdutoDto salvo = c->salvar();
        // The numbers are compared exactly, so rounding has to give the same double as the literal
        // 1.235.
        EXPECT_EQ(ajustes(*salvo.fields.id), caso.esperado);
    }
}

TEST_F(CadastroController, DefaultTaxesAreStoredAsNoneAndReopenAsDefaults) {
    auto c = controller();
    c->load();
    c->produto.value()->descricao = QStringLiteral("Padrão");
    const ProdutoDto salvo = c->salvar();
    const auto row = linhas("SELECT * FROM produto WHERE id_produto = ?", {*salvo.fields.id}).first();
    // The form shows codes 102 and 07, yet the row holds NULL for both. NULL is what marks a
    // product as following the defaults, and it turns the switches on again when the product is
    // reopened.
    EXPECT_TRUE(row.value("cst_icms").isNull()) << row.value("cst_icms").toString().toStdString();
    EXPECT_TRUE(row.value("cst_pis_cofins").isNull());
    EXPECT_EQ(row.value("p_red_bc_efet_icms").toDouble(), 0.0);
    EXPECT_EQ(row.value("p_aliq_efet_icms").toDouble(), 0.0);
    auto reaberto = editar(*salvo.fields.id);
    EXPECT_TRUE(reaberto->icmsConfigPadrao.value());
    EXPECT_TRUE(reaberto->pisCofinsConfigPadrao.value());
}

TEST_F(CadastroController, PlatformPricesSwitchedOffAreNotWrittenOrWrittenDeleted) {
    ProdutoDto p = produto(QStringLiteral("Lanche"));
    // The one price that already has a row. The iFood price further down exists only in the form,
    // so switching each of them off takes a different path.
    ProdPrecoPlataformaDto guardado;
    guardado.plataformaVenda = EnumPlataformaVenda::catalogoOnline;
    guardado.precoVenda = 11;
    p.precosPlataforma = {guardado};
    p.vendidoNoCatalogo = true;
    p = s->produto->saveOrUpdate(p);
    auto c = editar(*p.fields.id);
    c->setUsarPrecoDiferente(EnumPlataformaVenda::iFood, true);  // added ...
    c->setPrecoDiferentePlataforma(QStringLiteral("19,90"), EnumPlataformaVenda::iFood);
    c->setUsarPrecoDiferente(EnumPlataformaVenda::iFood, false);  // ... and switched off
    c->setUsarPrecoDiferente(EnumPlataformaVenda::catalogoOnline, false);
    EXPECT_EQ(c->precoCatalogoTexto.value(), "10,00");  // back to the sale price
    c->salvar();
    // The single row is the catalogue's, kept with a deletion date; the iFood price was dropped
    // before it ever reached the table. With one row, the next query needs no filter.
    EXPECT_EQ(contar("prod_preco_plataforma"), 1);
    EXPECT_FALSE(scalar("SELECT data_hora_deletado FROM prod_preco_plataforma").isNull());
}

TEST_F(CadastroController, FlavoursSavedAsDifferenceOfTheStoredOnes) {
    const ProdutoDto a = gravado(QStringLiteral("A")), b = gravado(QStringLiteral("B")), cc = gravado(QStringLiteral("C"));
    // The last two arguments are whether the flavour is ticked now and whether it was ticked when
    // the list opened. Ticked now but not before adds it; the reverse removes it.
    auto linha = [](const ProdutoDto &p, bool marcado, bool inicial) {
        return std::make_shared<ProdutoSelecionarStore>(p, marcado, inicial);
    };
    auto c = controller();
    c->load();
    c->produto.value()->descricao = QStringLiteral("Pizza");
    c->setMultissaborHabilitado(true);
    c->aplicarSelecaoMultissabor({linha(a, true, false), linha(b, true, false)});
    const QString id = *c->salvar().fields.id;
    // Remembered to show later that B keeps the very same row through the second save.
    const QString idB = scalar("SELECT id_prod_composicao_item FROM prod_composicao_item WHERE id_produto_item = ?", {*b.fields.id}).toString();

    auto e = editar(id);
    ASSERT_EQ(e->produto.value()->multissabor.value()->produtosComposicao.size(), 2u);
    // B is not in this list at all, and a flavour that is not listed stays as it was.
    e->aplicarSelecaoMultissabor({linha(a, false, true), linha(cc, true, false)});
    e->salvar();
    // Counts only rows without a deletion date, as a removed flavour keeps its row.
    auto vivo = [&](const ProdutoDto &p) {
        return scalar("SELECT COUNT(*) FROM prod_composicao_item WHERE id_produto_item = ? AND data_hora_deletado IS NULL",
                      {*p.fields.id}).toInt();
    };
    EXPECT_EQ(vivo(a), 0);
    EXPECT_EQ(vivo(b), 1);
    EXPECT_EQ(vivo(cc), 1);
    // Three rows: A marked deleted, B untouched and C new.
    EXPECT_EQ(contar("prod_composicao_item"), 3);  // B was not written again
    EXPECT_EQ(scalar("SELECT id_prod_composicao_item FROM prod_composicao_item WHERE id_produto_item = ?", {*b.fields.id}).toString(), idB);

    auto sem = controller();
    sem->load();
    sem->produto.value()->descricao = QStringLiteral("Vazia");
    // Multi-flavour with no flavour chosen is refused on saving.
    sem->setMultissaborHabilitado(true);
    EXPECT_EQ(falha([&] { sem->salvar(); }), "Informe pelo menos um produto para o multissabor.");
}

// A photo that cannot be written: nothing of the save stays, and the form
// keeps what was typed.
TEST_F(CadastroController, FailingPhotoWriteLeavesNothing) {
    ifoodLigado();
    const ProdutoDto sabor = gravado(QStringLiteral("Sabor"));
    // RAISE(ABORT) makes the photo insert fail with this text, which must reach the caller
    // unchanged.
    db_->execute(QStringLiteral("CREATE TRIGGER falha_foto BEFORE INSERT ON prod_foto BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    // Both kinds are tried because they write different tables: a normal product writes a stock
    // adjustment, a multi-flavour one its composition rows.
    for (const bool multissabor : {false, true}) {
        SCOPED_TRACE(multissabor ? "multissabor" : "normal");
        auto c = controller();
        c->load();
        auto p = c->produto.value();
        p->descricao = QStringLiteral("Com foto");
        if (multissabor) {
            c->setMultissaborHabilitado(true);
            c->aplicarSelecaoMultissabor({std::make_shared<ProdutoSelecionarStore>(sabor, true, false)});
        } else {
            p->qtdEstoque = 5;
        }
        // With a complement and a photo added below, the save has something to write for each of
        // the tables counted after the failure, so a zero there means something.
        p->vendidoNoIFood = true;
        c->adicionarComplemento(QStringLiteral("Molhos"), EnumTipoComplemento::outro);
        c->fotos.value()->adicionar({png(Qt::red)});
        EXPECT_EQ(falha([&] { c->salvar(); }), "disco cheio");
        // The one product is the flavour stored at the start. It was stored without stock, so the
        // ledger has to be empty too.
        EXPECT_EQ(contar("produto"), 1);
        EXPECT_EQ(contar("prod_ajuste_estoque"), 0);
        EXPECT_EQ(contar("prod_complemento"), 0);
        EXPECT_EQ(contar("prod_composicao_item"), 0);
        EXPECT_EQ(contar("sincronizacao_ifood"), 0);
        EXPECT_EQ(c->produto.value()->descricao.value(), "Com foto");
        // Turning multi-flavour on sets the stock to 0, so only the normal product has its typed 5
        // to keep.
        EXPECT_EQ(c->produto.value()->qtdEstoque.value(), multissabor ? 0 : 5);
        EXPECT_EQ(c->fotos.value()->fotosVisiveis().size(), 1);
        EXPECT_TRUE(c->icmsConfigPadrao.value());
        EXPECT_EQ(c->produto.value()->sitTribIcms.value()->codigo, "102");  // the defaults shown again
    }
}

TEST_F(CadastroController, IFoodQueueGetsTheProductOnce) {
    // The form's own writer alone: the product triggers queue too while cloud sync is off.
    for (const char *t : {"produto_sincronizacao_ifood_insert", "produto_sincronizacao_ifood_update"})
        db_->execute(QStringLiteral("DROP TRIGGER %1").arg(QLatin1String(t)));
    ifoodLigado();
    auto c = controller();
    c->load();
    c->produto.value()->descricao = QStringLiteral("No iFood");
    c->produto.value()->vendidoNoIFood = true;
    const ProdutoDto salvo = c->salvar();
    auto e = editar(*salvo.fields.id);
    // Saving the same product again must not queue it a second time.
    e->salvar();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM sincronizacao_ifood WHERE nome_entidade = 'produto' AND id_entidade = ?", {*salvo.fields.id})
                  .toInt(),
              1);
    // Without an iFood configuration nothing is queued, even for a product marked as sold there,
    // so the total stays at 1.
    s->ifood->record.reset();
    auto fora = controller();
    fora->load();
    fora->produto.value()->descricao = QStringLiteral("Sem iFood");
    fora->produto.value()->vendidoNoIFood = true;
    fora->salvar();
    EXPECT_EQ(contar("sincronizacao_ifood"), 1);
}

// A unit and a group the lookup created are written before the product; a
// retry after a failure links the product to the rows stored then.
TEST_F(CadastroController, RetryAfterFailureLinksToTheStoredUnitAndGroup) {
    auto c = controller();
    c->load();
    auto p = c->produto.value();
    p->descricao = QStringLiteral("Novo");
    ProdUnidadeDto cx;
    // An id but no creation date is how a unit, group or subgroup that is not stored yet looks to
    // the save.
    cx.fields.id = generateUuidV1();
    cx.descricao = QStringLiteral("CX");
    cx.numeroCasasDecimais = 0;
    p->setProdUnidade(cx);
    ProdGrupoDto g;
    g.fields.id = generateUuidV1();
    g.descricao = QStringLiteral("Bebidas");
    ProdSubgrupoDto sg;
    sg.fields.id = generateUuidV1();
    // The subgroup points to its group by the id generated just above, before either has a row.
    sg.idProdGrupo = g.fields.id;
    sg.descricao = QStringLiteral("Sucos");
    g.prodSubgrupos = {sg};
    p->prodGrupo = g;
    p->prodSubgrupo = sg;
    c->fotos.value()->adicionar({png(Qt::red)});
    db_->execute(QStringLiteral("CREATE TRIGGER falha_foto BEFORE INSERT ON prod_foto BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    EXPECT_EQ(falha([&] { c->salvar(); }), "disco cheio");
    // The unit outlives the failed save because it is not undone together with the product.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM prod_unidade WHERE descricao = 'CX'").toInt(), 1);
    EXPECT_FALSE(c->produto.value()->prodUnidade.value().fields.dataHoraCriado);  // the form as it was
    db_->execute(QStringLiteral("DROP TRIGGER falha_foto"));
    const ProdutoDto salvo = c->salvar();
    // On the retry the form still holds the unit as if it were new. One row means the stored one
    // was found and used, not inserted again.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM prod_unidade WHERE descricao = 'CX'").toInt(), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM prod_grupo WHERE descricao = 'Bebidas'").toInt(), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM prod_subgrupo WHERE descricao = 'Sucos'").toInt(), 1);
    const auto row = linhas("SELECT * FROM produto WHERE id_produto = ?", {*salvo.fields.id}).first();
    // The product points to the ids generated at the start, the same ones the first attempt
    // stored.
    EXPECT_EQ(row.value("id_prod_unidade").toString(), *cx.fields.id);
    EXPECT_EQ(row.value("id_prod_subgrupo").toString(), *sg.fields.id);
}

TEST_F(CadastroController, CloneCopiesIntoANewProduct) {
    ProdutoDto o = produto(QStringLiteral("Original"));
    ProdCodBarrasDto barras;
    barras.codigoBarra = QStringLiteral("7891234567895");
    o.codigosBarras = {barras};
    ProdPrecoPlataformaDto preco;
    preco.plataformaVenda = EnumPlataformaVenda::iFood;
    preco.precoVenda = 13;
    o.precosPlataforma = {preco};
    o.vendidoNoIFood = true;
    o.codigoProdutoBalancaEtiquetadoraHabilitado = true;
    o = s->produto->saveOrUpdate(o);
    s->ajuste->saveOrUpdate(ajuste(o, 7));
    // The main photo is stored last, so a clone that simply selected the first photo would fail
    // the check below.
    for (const bool principal : {false, true}) {
        ProdFotoDto f;
        f.idProduto = *o.fields.id;
        f.principal = principal;
        f.foto = png(principal ? Qt::blue : Qt::green);
        s->foto->saveOrUpdate(f);
    }
    // Read again to bring in the stock and photos written after the product, since the clone is
    // made from this copy.
    o = *s->produto->getById(o.fields.id);

    auto c = controller();
    c->load();
    EXPECT_EQ(falha([&] { c->clonarDe(std::nullopt); }), "Nenhum produto selecionado para clonar.");
    c->clonarDe(o);
    const auto &p = *c->produto.value();
    // A new id and no creation date make the clone a new product, so saving it cannot overwrite
    // the original.
    EXPECT_NE(p.base.id, o.fields.id);
    EXPECT_FALSE(p.base.dataHoraCriado);
    EXPECT_EQ(p.descricao.value(), "Original");
    EXPECT_EQ(p.qtdEstoque.value(), 7);
    // Barcodes and the product code identify one product, so they are left behind while the stock,
    // platform prices and photos come along.
    EXPECT_TRUE(p.codigosBarras.value().empty());
    EXPECT_FALSE(p.codigoProduto.value());
    EXPECT_TRUE(c->usarPrecoDiferente(EnumPlataformaVenda::iFood));
    EXPECT_EQ(c->precoIFoodTexto.value(), "13,00");
    EXPECT_TRUE(c->jaFoiClonado.value());
    const auto fotos = c->fotos.value()->fotosVisiveis();
    ASSERT_EQ(fotos.size(), 2);
    EXPECT_EQ(c->fotos.value()->fotoSelecionada()->principal.value(), true);

    // The table keeps descriptions unique per unit.
    EXPECT_EQ(falha([&] { c->salvar(); }), "Já existe um produto cadastrado com esta descrição e unidade.");
    // The refused save leaves the form usable: a new description is enough for the next one to
    // succeed.
    c->produto.value()->descricao = QStringLiteral("Cópia");
    const ProdutoDto salvo = c->salvar();
    // The copied stock becomes the clone's own first adjustment of 7; the original's ledger is not
    // shared.
    EXPECT_EQ(ajustes(*salvo.fields.id), QList<double>{7});
    EXPECT_EQ(estoque(salvo), 7);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM prod_foto WHERE id_produto = ?", {*salvo.fields.id}).toInt(), 2);
    // Two photos for each product: the clone gets rows of its own and the original's do not move.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM prod_foto").toInt(), 4);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM prod_preco_plataforma WHERE id_produto = ?", {*salvo.fields.id}).toInt(), 1);
    EXPECT_NE(scalar("SELECT codigo_produto FROM produto WHERE id_produto = ?", {*salvo.fields.id}).toInt(),
              scalar("SELECT codigo_produto FROM produto WHERE id_produto = ?", {*o.fields.id}).toInt());
    // Its own label-scale code, not the original's.
    EXPECT_NE(scalar("SELECT codigo_produto_balanca_etiquetadora FROM produto WHERE id_produto = ?", {*salvo.fields.id}).toInt(),
              scalar("SELECT codigo_produto_balanca_etiquetadora FROM produto WHERE id_produto = ?", {*o.fields.id}).toInt());
}

TEST_F(CadastroController, DeleteClearsTheLabelScaleCodeAndTellsTheList) {
    ProdutoDto o = produto(QStringLiteral("Balança"));
    o.codigoProdutoBalancaEtiquetadoraHabilitado = true;
    o.codigoProdutoBalancaEtiquetadora = 12;
    o = s->produto->saveOrUpdate(o);
    std::optional<ProdutoDto> avisado;
    bool apagado = false;
    // The callback keeps the product as the list receives it, so the checks below see what
    // listeners are told, not what the table holds.
    s->lista->setOnDataChanged([&](const RecordPtr &r, bool deleted) {
        avisado = *std::dynamic_pointer_cast<ProdutoDto>(r);
        apagado = deleted;
    });
    auto c = editar(*o.fields.id);
    bool fechou = false;
    c->aoDeletar = [&] { fechou = true; };
    c->deleteRecord();
    ASSERT_TRUE(avisado);
    EXPECT_TRUE(apagado);
    // The product handed to the list already has its label-scale code and switch cleared.
    EXPECT_FALSE(avisado->codigoProdutoBalancaEtiquetadora);
    EXPECT_FALSE(avisado->codigoProdutoBalancaEtiquetadoraHabilitado);
    EXPECT_TRUE(fechou);
    // Deleting sets a date and keeps the row.
    EXPECT_FALSE(scalar("SELECT data_hora_deletado FROM produto WHERE id_produto = ?", {*o.fields.id}).isNull());
}

TEST_F(CadastroController, SectionActionsOnTheStores) {
    auto c = controller();
    c->load();
    // Barcodes: removed entries stay marked; the stored-product test.
    gravado(QStringLiteral("Outro"));
    ProdutoDto dono = produto(QStringLiteral("Dono"));
    ProdCodBarrasDto b;
    b.codigoBarra = QStringLiteral("abc");
    dono.codigosBarras = {b};
    s->produto->saveOrUpdate(dono);
    // Barcodes are compared with case: "abc" is taken by the stored product, while "ABC" is free.
    EXPECT_EQ(falha([&] { c->validarCodigoBarras(QStringLiteral("abc")); }), "Código de barras já cadastrado.");
    EXPECT_EQ(falha([&] { c->validarCodigoBarras(QStringLiteral("ABC")); }), "");
    c->adicionarCodigoBarras(QStringLiteral("x1"));
    c->removerProdCodBarras(*c->produto.value()->codigosBarras.value().front().fields.id);
    // The removed barcode stays in the product's list, marked, and only the active list leaves it
    // out.
    EXPECT_EQ(c->produto.value()->codigosBarras.value().size(), 1u);
    EXPECT_TRUE(c->codigosBarrasAtivos().empty());

    // Complements: names compare trimmed and upper-cased; one live massa.
    c->adicionarComplemento(QStringLiteral("Borda"), EnumTipoComplemento::borda);
    EXPECT_EQ(falha([&] { c->adicionarComplemento(QStringLiteral(" borda"), EnumTipoComplemento::outro); }), "Complemento já inserido.");
    c->adicionarComplemento(QStringLiteral("Massa fina"), EnumTipoComplemento::massa);
    EXPECT_EQ(falha([&] { c->adicionarComplemento(QStringLiteral("Massa grossa"), EnumTipoComplemento::massa); }),
              "Complemento do tipo Massa já inserido.");
    // The complement added last becomes the selected one, and the item calls below act on it.
    EXPECT_EQ(c->complementoSelecionado()->nome.value(), "Massa fina");
    EXPECT_EQ(c->limiteMaximo(), 0);
    c->adicionarItemComplemento(QStringLiteral("Fina"), 1234.56);
    EXPECT_EQ(falha([&] { c->adicionarItemComplemento(QStringLiteral("FINA "), 1); }), "Já existe um item com essa descrição.");
    // Removes the selected complement, after which the selection goes back to the one that is
    // left.
    c->removerComplemento();
    EXPECT_EQ(c->complementoSelecionado()->nome.value(), "Borda");
    c->adicionarComplemento(QStringLiteral("Massa grossa"), EnumTipoComplemento::massa);  // the deleted one frees the type

    // Multi-flavour on: no stock nor prices, no own platform prices.
    auto p = c->produto.value();
    p->qtdEstoque = 3;
    p->precoVenda = 20;
    c->setUsarPrecoDiferente(EnumPlataformaVenda::iFood, true);
    c->setMultissaborHabilitado(true);
    EXPECT_EQ(p->qtdEstoque.value(), 0);
    EXPECT_EQ(p->precoVenda.value(), 0);
    EXPECT_FALSE(c->usarPrecoDiferente(EnumPlataformaVenda::iFood));
    // The iFood price was never stored, so it leaves the list entirely and is not kept as deleted.
    EXPECT_TRUE(p->precosPlataformas.value().empty());
    EXPECT_TRUE(c->formChanged);
}

// Cloud sync on, against a local fake of the central cloud base.
class CadastroNuvem : public CadastroController {
public:
    void SetUp() override {
        CadastroController::SetUp();
        auto answer = [this](const httplib::Request &req, httplib::Response &res) {
            // Noted as the request arrives, while the client is still waiting for the answer, so
            // it tells whether the call was made inside a transaction.
            emTransacao.push_back(SQFLiteHelper::getDb()->inTransaction());
            if (status != 200) {
                res.status = status;
                res.set_content(R"({"message":"recusado"})", "application/json");
                return;
            }
            // Sends the product back as it came, plus a creation date, so the caller gets it as a
            // stored record.
            Json p = Json::parse(req.body);
            p["dataHoraCriado"] = "2026-12-20T08:00:00.000";
            res.set_content(p.dump(), "application/json");
        };
        // Creating and updating share one handler, so emTransacao gets an entry for either kind of
        // call.
        fake.Post("/api/v1/produtos", answer);
        fake.Put("/api/v1/produtos", answer);
        fake.start();
        // With "api/" added to the base, the product calls land on the /api/v1/produtos routes
        // registered above.
        os::InstallationSettings::setForTesting("BASE_CENTRALIZADA_API_URL", fake.base() + "api/");
        os::InstallationSettings::setForTesting("BASE_CENTRALIZADA_API_KEY", QString(64, 'a'));
        BaseCentralizadaApi::setBearerToken(QStringLiteral("token"));
    }
    void TearDown() override {
        fake.stop();
        // The token is set through the class and not on an object, so it would carry over into
        // later tests if it were not cleared.
        BaseCentralizadaApi::setBearerToken(QString());
        CadastroController::TearDown();
    }
    FakeHttpServer fake;
    int status = 200;
    std::vector<bool> emTransacao;
};

TEST_F(CadastroNuvem, EveryCloudCallComesBeforeTheLocalTransaction) {
    auto c = controller();
    c->load();
    // Switched on only after load(), so the form opens with cloud sync off and just the save runs
    // with it on.
    setCloud(true);
    c->produto.value()->descricao = QStringLiteral("Na nuvem");
    c->produto.value()->qtdEstoque = 2;
    c->fotos.value()->adicionar({png(Qt::red), png(Qt::blue)});
    const ProdutoDto salvo = c->salvar();
    // One entry, false: the product was sent once, with no transaction open. A call made inside
    // one would keep the local transaction waiting on the network.
    EXPECT_EQ(emTransacao, std::vector<bool>{false});
    // One call for each of the two photos, both outside a transaction as well.
    EXPECT_EQ(fotoSinc->emTransacao, (std::vector<bool>{false, false}));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM produto WHERE id_produto = ?", {*salvo.fields.id}).toInt(), 1);
    EXPECT_EQ(contar("prod_foto"), 2);
    EXPECT_EQ(ajustes(*salvo.fields.id), QList<double>{2});
}

TEST_F(CadastroNuvem, ARefusalWritesNothing) {
    auto c = controller();
    c->load();
    setCloud(true);
    // The save reports this status as CSOSNInvalidoException, not as a general failure.
    status = 415;
    c->produto.value()->descricao = QStringLiteral("Própria");
    c->produto.value()->qtdEstoque = 2;
    c->fotos.value()->adicionar({png(Qt::red)});
    EXPECT_THROW(c->salvar(), CSOSNInvalidoException);
    // The cloud is asked first, so its refusal leaves the local tables without a product,
    // adjustment or photo to undo.
    EXPECT_EQ(contar("produto"), 0);
    EXPECT_EQ(contar("prod_ajuste_estoque"), 0);
    EXPECT_EQ(contar("prod_foto"), 0);
    EXPECT_TRUE(fotoSinc->emTransacao.empty());  // stopped at the product
    EXPECT_EQ(c->produto.value()->descricao.value(), "Própria");
}

}  // namespace

namespace {

TEST_F(CadastroController, GroupAndSubgroupChoices) {
    ProdGrupoDto g;
    g.descricao = QStringLiteral("Lanches");
    for (const char *d : {"Frios", "Quentes"}) {
        ProdSubgrupoDto sg;
        sg.descricao = QString::fromUtf8(d);
        g.prodSubgrupos.push_back(sg);
    }
    g = s->grupo->saveOrUpdate(g);
    // Read again so that the group and its subgroups carry their stored ids, which the complement
    // and the checks below use.
    g = *s->grupo->getById(g.fields.id);
    ProdComplementoDto molhos;
    molhos.nome = QStringLiteral("Molhos");
    // Tied to the second subgroup, "Quentes", so it should appear only once that one is chosen.
    molhos.idProdSubgrupo = g.prodSubgrupos[1].fields.id;
    ProdComplementoItemDto alho;
    alho.descricao = QStringLiteral("Alho");
    molhos.itens = {alho};
    s->complemento->saveOrUpdate(molhos);

    auto c = controller();
    c->load();
    auto p = c->produto.value();
    // A copy, so it keeps the first subgroup for comparison after the form's own has changed.
    const auto geral = p->prodSubgrupo.value();
    // The group the subgroup already belongs to keeps it.
    c->setGrupo(p->prodGrupo.value());
    EXPECT_EQ(p->prodSubgrupo.value().fields.id, geral.fields.id);
    // Two subgroups: none until the user picks one.
    c->setGrupo(g);
    EXPECT_EQ(p->prodGrupo.value().descricao, "Lanches");
    EXPECT_FALSE(p->prodSubgrupo.value().descricao);
    // A subgroup of another group moves the product there and brings its
    // complements, none selected.
    c->setGrupo(s->grupo->getGrupoFromResponse(QStringLiteral("Geral")));
    EXPECT_EQ(p->prodSubgrupo.value().descricao, "Geral");  // its only subgroup
    c->setSubGrupo(g.prodSubgrupos[1]);
    EXPECT_EQ(p->prodGrupo.value().fields.id, g.fields.id);
    // The complement stored for "Quentes" has followed the subgroup into the form.
    ASSERT_EQ(c->complementos.value().size(), 1);
    EXPECT_EQ(c->complementoSelecionado(), nullptr);
}

}  // namespace
