// Product and barcode tables, their triggers and the product repository, on
// a real SQLite file.
#include "tests/produto/produto_fixture.h"

namespace {

using Produtos = ProdutoFixture;

// Product codes are handed out in sequence from 1. The second product is then marked deleted by
// SQL, which takes it out of getAll but not out of the numbering, so the next code is 3 and not 2.
TEST_F(Produtos, SaveAssignsCodesAndReadsBackWithBarcodes) {
    ProdutoDto a = salvar(QStringLiteral("Café"), {QStringLiteral("7891000100103")});
    ProdutoDto b = salvar(QStringLiteral("Açúcar"));
    EXPECT_EQ(a.codigoProduto, 1);
    EXPECT_EQ(b.codigoProduto, 2);
    db_->execute(QStringLiteral("UPDATE produto SET data_hora_deletado = ? WHERE id_produto = ?"),
                 {dateTimeToIso(QDateTime::currentDateTime()), *b.fields.id});
    EXPECT_EQ(repo_.getProximoCodigoProduto(), 3);  // deleted products keep their code

    const auto lido = repo_.getById(a.fields.id);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->descricao, QStringLiteral("Café"));
    EXPECT_EQ(lido->prodUnidade.descricao, QStringLiteral("UN"));
    EXPECT_EQ(lido->prodGrupo.descricao, QStringLiteral("Geral"));
    EXPECT_EQ(lido->prodSubgrupo.descricao, QStringLiteral("Geral"));
    ASSERT_EQ(lido->codigosBarras.size(), 1u);
    // salvar takes only the barcode text, so the product id found on the row read back shows that
    // the save linked the barcode to its product.
    EXPECT_EQ(lido->codigosBarras[0].codigoBarra, QStringLiteral("7891000100103"));
    EXPECT_EQ(lido->codigosBarras[0].idProduto, a.fields.id);
    EXPECT_TRUE(lido->precosPlataforma.empty());
    EXPECT_EQ(repo_.getAll().size(), 1u);
}

TEST_F(Produtos, SalePriceIsRoundedWhenReadAndStockNeverWritten) {
    ProdutoDto p = salvar(QStringLiteral("Pão"));
    // Plain SQL is used because the repository would not write the stock, and because it puts an
    // unrounded price in the column. Reading turns 10.126 into 10.13.
    db_->execute(QStringLiteral("UPDATE produto SET preco_venda = 10.126, qtd_estoque = 4 WHERE id_produto = ?"), {*p.fields.id});
    auto lido = *repo_.getById(p.fields.id);
    EXPECT_DOUBLE_EQ(lido.precoVenda, 10.13);
    EXPECT_DOUBLE_EQ(lido.qtdEstoque, 4);
    EXPECT_FALSE(repo_.toMap(lido).contains(QStringLiteral("qtd_estoque")));
    // The record claims 99, but update leaves the stock column out of what it writes, so the row
    // stays at 4. An edit with an old stock figure therefore cannot undo movements made in the
    // meantime.
    lido.qtdEstoque = 99;
    repo_.update(lido);
    EXPECT_DOUBLE_EQ(estoque(p), 4);
}

TEST_F(Produtos, ValidationMessages) {
    // Each case starts from a valid product and breaks one thing through muda, so the message can
    // come only from that rule. An empty expected message means that the save must go through.
    struct Caso {
        const char *nome;
        std::function<void(ProdutoDto &)> muda;
        QString mensagem;
    };
    const std::vector<Caso> casos{
        {"descrição em branco", [](ProdutoDto &p) { p.descricao = QStringLiteral("   "); },
         QStringLiteral("Informe uma descrição para o produto.")},
        {"custo negativo", [](ProdutoDto &p) { p.precoCusto = -0.01; },
         QStringLiteral("Informe um preço de custo maior ou igual a zero para o produto.")},
        {"outros custos", [](ProdutoDto &p) { p.outrosCustos = -1; },
         QStringLiteral("Informe outros custos maior ou igual a zero para o produto.")},
        {"preço", [](ProdutoDto &p) { p.precoVenda = -1; },
         QStringLiteral("Informe um preço de venda maior ou igual a zero para o produto.")},
        {"origem", [](ProdutoDto &p) { p.origemMercadoria.reset(); },
         QStringLiteral("Informe a origem da mercadoria para o produto.")},
        {"multissabor ausente", [](ProdutoDto &p) { p.tipoProdutoComposicao = EnumTipoProdutoComposicao::multissabor; },
         QStringLiteral("Multissabor não informado.")},
        {"limite 1",
         [](ProdutoDto &p) {
             p.tipoProdutoComposicao = EnumTipoProdutoComposicao::multissabor;
             p.multissabor = ProdMultissaborDto{};
             // These two cases fix the boundary of the flavour limit: 1 is refused and 2 is saved.
             p.multissabor->limiteSabores = 1;
         },
         QStringLiteral("O limite de sabores deve ser maior que 2.")},
        {"limite 2 passa",
         [](ProdutoDto &p) {
             p.tipoProdutoComposicao = EnumTipoProdutoComposicao::multissabor;
             p.multissabor = ProdMultissaborDto{};
             p.multissabor->limiteSabores = 2;
         },
         QString()},
    };
    for (const auto &c : casos) {
        // The case name goes into the description so that no two products share one, which keeps
        // the uniqueness rule out of these results.
        ProdutoDto p = produto(QStringLiteral("Produto %1").arg(QString::fromUtf8(c.nome)));
        c.muda(p);
        EXPECT_EQ(falha([&] { repo_.save(p); }), c.mensagem) << c.nome;
    }
}

// Each uniqueness rule refused with its message while the cloud is off and
// accepted while it is on.
TEST_F(Produtos, UniquenessTriggersRefuseOnlyWithCloudOff) {
    // The step primeiro prepares the rows and segundo makes the save that should collide with
    // them. Both receive the fixture because the lambdas are built in a table and capture nothing.
    struct Caso {
        const char *nome;
        std::function<void(Produtos &)> primeiro;
        std::function<void(Produtos &)> segundo;
        QString mensagem;
    };
    const std::vector<Caso> casos{
        {"descrição com espaços na mesma unidade", [](Produtos &f) { f.salvar(QStringLiteral("Café")); },
         [](Produtos &f) { f.salvar(QStringLiteral("  Café ")); },
         QStringLiteral("Já existe um produto cadastrado com esta descrição e unidade.")},
        {"código do produto, mesmo deletado",
         [](Produtos &f) {
             // As the first product in an empty database, A receives code 1. Deleting it does not
             // free the code, so B asking for 1 is still refused.
             ProdutoDto p = f.salvar(QStringLiteral("A"));
             f.repo_.deleteRecord(p);
         },
         [](Produtos &f) {
             ProdutoDto p = f.produto(QStringLiteral("B"));
             p.codigoProduto = 1;
             f.repo_.save(p);
         },
         QStringLiteral("Já existe um produto cadastrado com este código.")},
        {"código de barras em outro produto", [](Produtos &f) { f.salvar(QStringLiteral("A"), {QStringLiteral("789")}); },
         [](Produtos &f) { f.salvar(QStringLiteral("B"), {QStringLiteral("789")}); },
         QStringLiteral("O código de barras já está cadastrado em outro produto.")},
        {"código de balança repetido",
         [](Produtos &f) {
             ProdutoDto p = f.produto(QStringLiteral("A"));
             p.codigoProdutoBalancaEtiquetadoraHabilitado = true;
             p.codigoProdutoBalancaEtiquetadora = 12;
             f.repo_.save(p);
         },
         [](Produtos &f) {
             ProdutoDto p = f.produto(QStringLiteral("B"));
             p.codigoProdutoBalancaEtiquetadoraHabilitado = true;
             p.codigoProdutoBalancaEtiquetadora = 12;
             f.repo_.save(p);
         },
         QStringLiteral("Código do produto da balança etiquetadora já existe. Por favor, insira um código único.")},
        {"código de balança longo", [](Produtos &) {},
         [](Produtos &f) {
             ProdutoDto p = f.produto(QStringLiteral("B"));
             p.codigoProdutoBalancaEtiquetadoraHabilitado = true;
             // Seven digits, one more than the limit. This rule looks at a single row, so the
             // first step has nothing to prepare.
             p.codigoProdutoBalancaEtiquetadora = 1234567;
             f.repo_.save(p);
         },
         QStringLiteral("O código do produto da balança etiquetadora não pode ter mais que 6 caracteres.")},
    };
    for (bool cloud : {false, true}) {
        for (const auto &c : casos) {
            // The fixture is rebuilt by hand for every case and cloud setting. Without this, rows
            // of an earlier case would remain, A would no longer receive code 1 and a save could
            // fail on a rule other than the one under test. The cloud setting comes after SetUp,
            // so that it applies to the new database.
            TearDown();
            SetUp();
            setCloud(cloud);
            // This runs outside falha, so an error while preparing fails the test instead of being
            // taken for the expected refusal.
            c.primeiro(*this);
            const QString erro = falha([&] { c.segundo(*this); });
            EXPECT_EQ(erro, cloud ? QString() : c.mensagem) << c.nome << (cloud ? " (nuvem)" : "");
        }
    }
}

TEST_F(Produtos, DescriptionRuleCountsCaseAndUnit) {
    salvar(QStringLiteral("Café"));
    // The description rule is case sensitive: "café" does not collide with "Café", whereas
    // surrounding spaces are ignored, as the table of the previous test shows.
    EXPECT_EQ(falha([&] { salvar(QStringLiteral("café")); }), QString());
    ProdutoDto kg = produto(QStringLiteral("Café"));
    // Only the id of the unit is replaced, since that is what the row refers to. The same
    // description is then accepted, because the rule looks at description and unit together.
    kg.prodUnidade.fields.id = scalar("SELECT id_prod_unidade FROM prod_unidade WHERE descricao = 'KG'").toString();
    EXPECT_EQ(falha([&] { repo_.save(kg); }), QString());
}

TEST_F(Produtos, BarcodeOfTheSameProductAndDeletedRows) {
    ProdutoDto p = salvar(QStringLiteral("A"), {QStringLiteral("111")});
    // A repeated barcode is refused even when both rows belong to the same product, and with the
    // same message as for another product. The rule therefore does not look at who owns the code.
    ProdCodBarrasDto repetido;
    repetido.codigoBarra = QStringLiteral("111");
    repetido.idProduto = p.fields.id;
    EXPECT_EQ(falha([&] { db_->transaction([&](Transaction &t) { repo_.salvarCodigoBarras(repetido, t); }); }),
              QStringLiteral("O código de barras já está cadastrado em outro produto."));
    // Deleting the barcode releases it for another product, unlike the product code, which stays
    // taken after deletion.
    db_->transaction([&](Transaction &t) { repo_.deletarCodigosBarras(p.codigosBarras, t); });
    EXPECT_EQ(falha([&] { salvar(QStringLiteral("B"), {QStringLiteral("111")}); }), QString());
}

TEST_F(Produtos, LabelScaleCodeIsGenerated) {
    struct Caso {
        std::vector<int> usados;
        int esperado;
    };
    // The next code is normally the highest one plus one: 5 and 7 give 8, and the gaps below are
    // left alone. After 999999 that would need seven digits, over the limit of six, so the first
    // free code is taken instead, here 3.
    for (const auto &c : std::vector<Caso>{{{}, 1}, {{5, 7}, 8}, {{1, 2, 999999}, 3}}) {
        // Start from an empty database, since codes left by the previous case would change the
        // highest one.
        TearDown();
        SetUp();
        int n = 0;
        for (int codigo : c.usados) {
            ProdutoDto p = produto(QStringLiteral("usado %1").arg(++n));
            p.codigoProdutoBalancaEtiquetadoraHabilitado = true;
            p.codigoProdutoBalancaEtiquetadora = codigo;
            repo_.save(p);
        }
        ProdutoDto novo = produto(QStringLiteral("novo"));
        // Enabled without a code, which is what makes the save generate one. The save also writes
        // it back into the record passed in, where it is checked.
        novo.codigoProdutoBalancaEtiquetadoraHabilitado = true;
        repo_.save(novo);
        EXPECT_EQ(novo.codigoProdutoBalancaEtiquetadora, c.esperado);
    }
}

// Rows written while the cloud was on may break the local rules; a later
// stock movement of such a row must not abort (a sale would fail whole).
TEST_F(Produtos, StockMovementOfLegacyDuplicatesNeverAborts) {
    // With the cloud on the duplicates are accepted: two products end up with the same
    // description, barcode, label scale code and, through the SQL below, product code. The cloud
    // is switched off again before the stock moves, so that the local rules are in force.
    setCloud(true);
    ProdutoDto a = salvar(QStringLiteral("Café"), {QStringLiteral("789")});
    ProdutoDto b = salvar(QStringLiteral("Café"), {QStringLiteral("789")});
    for (ProdutoDto *p : {&a, &b}) {
        p->codigoProdutoBalancaEtiquetadoraHabilitado = true;
        p->codigoProdutoBalancaEtiquetadora = 50;
        repo_.update(*p);
    }
    db_->execute(QStringLiteral("UPDATE produto SET codigo_produto = 7"));
    setCloud(false);

    // The method needs this-> because the new variable of the same name already hides it within
    // its own initializer.
    auto ajuste = this->ajuste(a, -2);
    EXPECT_EQ(falha([&] { ajustes_.save(ajuste); }), QString());
    // The product started at zero, so the movement leaves -2: negative stock is allowed.
    EXPECT_DOUBLE_EQ(estoque(a), -2);
    EXPECT_EQ(falha([&] {
                  // The same holds for a direct update of the stock column, here on the other
                  // duplicate, without going through an adjustment.
                  db_->execute(QStringLiteral("UPDATE produto SET qtd_estoque = qtd_estoque - 1 WHERE id_produto = ?"),
                               {*b.fields.id});
              }),
              QString());
    // Editing the product itself still applies the rules.
    EXPECT_EQ(falha([&] { repo_.update(a); }),
              QStringLiteral("Código do produto da balança etiquetadora já existe. Por favor, insira um código único."));
}

// A missing unit, group or subgroup row does not hide the product, and one
// unreadable row is left out without emptying the list.
TEST_F(Produtos, ListSurvivesMissingReferencesAndBadRows) {
    ProdutoDto a = salvar(QStringLiteral("A"));
    ProdutoDto b = salvar(QStringLiteral("B"));
    ProdutoDto c = salvar(QStringLiteral("C"));
    db_->execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    db_->execute(QStringLiteral("UPDATE produto SET id_prod_unidade = 'sumiu', id_prod_grupo = 'sumiu', "
                                "id_prod_subgrupo = 'sumiu' WHERE id_produto = ?"),
                 {*a.fields.id});
    // No origin has the code 42, so this row cannot be turned into a product and is the one
    // missing from the list.
    db_->execute(QStringLiteral("UPDATE produto SET origem_mercadoria = 42 WHERE id_produto = ?"), {*b.fields.id});
    db_->execute(QStringLiteral("PRAGMA foreign_keys = ON"));

    const auto lista = repo_.getAll();
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0].descricao, QStringLiteral("A"));
    // A missing unit leaves its description without a value; the product itself is still listed.
    EXPECT_FALSE(lista[0].prodUnidade.descricao.has_value());
    EXPECT_EQ(lista[1].descricao, QStringLiteral("C"));
}

// The clone of a product is a new row: its stock starts at zero whatever the
// record carries, and only its own ledger rows move it.
TEST_F(Produtos, CloneStartsWithZeroStock) {
    ProdutoDto original = salvar(QStringLiteral("Original"));
    auto a = ajuste(original, 10);
    ajustes_.save(a);
    ProdutoDto clone = repo_.getById(original.fields.id)->clone();
    // Make sure that the copy really carries 10 before saving it; otherwise a stock of zero
    // afterwards would prove nothing.
    ASSERT_DOUBLE_EQ(clone.qtdEstoque, 10);
    // Clearing the base fields removes the id, so the save inserts a new row instead of updating
    // the original. The product code is cleared to get a new one, and the description is changed
    // because the original already uses it with the same unit.
    clone.fields = BaseDtoFields();
    clone.codigoProduto.reset();
    clone.descricao = QStringLiteral("Cópia");
    clone.codigosBarras.clear();
    repo_.save(clone);
    EXPECT_DOUBLE_EQ(estoque(clone), 0);
    EXPECT_DOUBLE_EQ(repo_.getById(clone.fields.id)->qtdEstoque, 0);
    // The original keeps its 10, so saving the copy moved nothing out of it.
    EXPECT_DOUBLE_EQ(estoque(original), 10);
}

TEST_F(Produtos, QueriesByBarcodeStockAndExistence) {
    ProdutoDto a = salvar(QStringLiteral("A"), {QStringLiteral("111"), QStringLiteral("222")});
    ProdutoDto b = salvar(QStringLiteral("B"), {QStringLiteral("333")});
    // Only the barcode is marked deleted while product B stays live. Searches by 333 must then
    // find nothing, although the product still exists.
    db_->execute(QStringLiteral("UPDATE prod_cod_barras SET data_hora_deletado = ? WHERE codigo_barra = '333'"),
                 {dateTimeToIso(QDateTime::currentDateTime())});
    EXPECT_EQ(repo_.getByFilters(QStringLiteral("222")).size(), 1u);
    EXPECT_TRUE(repo_.getByFilters(QStringLiteral("333")).empty());
    // Both codes belong to A, which must come back once and not once per matching barcode. An
    // empty list of codes matches nothing instead of everything.
    EXPECT_EQ(repo_.getByListCodigoBarras({QStringLiteral("111"), QStringLiteral("222")}).size(), 1u);
    EXPECT_TRUE(repo_.getByListCodigoBarras({}).empty());
    // The first argument filters by subgroup and the second by barcode; either can be left out.
    EXPECT_TRUE(repo_.existsProdutoAtivo(std::nullopt, QStringLiteral("111")));
    EXPECT_FALSE(repo_.existsProdutoAtivo(std::nullopt, QStringLiteral("333")));
    EXPECT_TRUE(repo_.existsProdutoAtivo(subgrupo_.toString()));
    // An injected text stays a value.
    EXPECT_TRUE(repo_.getByFilters(QStringLiteral("' OR 1=1 --")).empty());

    // A has a stock of 0, so a minimum of 1 puts it below the limit. B also has no stock, but its
    // minimum is left alone and it is not listed.
    db_->execute(QStringLiteral("UPDATE produto SET qtd_estoque_minimo = 1 WHERE id_produto = ?"), {*a.fields.id});
    const auto abaixo = repo_.getByFilters(std::nullopt, true);
    ASSERT_EQ(abaixo.size(), 1u);
    EXPECT_EQ(abaixo[0].fields.id, a.fields.id);
    (void)b;
}

TEST_F(Produtos, NcmUpdateNeedsASavedRowAndFindsInvalidNcm) {
    ProdutoDto p = salvar(QStringLiteral("A"));
    ProdutoDto nunca = produto(QStringLiteral("B"));
    // There are two distinct failures: a product that was never saved is refused as such, while an
    // id that matches no row is reported because the update changed nothing. Without the second
    // check a lost NCM change would pass unnoticed.
    EXPECT_EQ(falha([&] { db_->transaction([&](Transaction &t) { repo_.updateNcm(nunca, t); }); }),
              QStringLiteral("É necessário salvar o produto primeiro."));
    ProdutoDto fantasma = p;
    fantasma.fields.id = QStringLiteral("inexistente");
    EXPECT_EQ(falha([&] { db_->transaction([&](Transaction &t) { repo_.updateNcm(fantasma, t); }); }),
              QStringLiteral("Nenhum registro atualizado."));
    // The update stores the NCM without checking that it exists; finding such values is left to
    // the separate query, which returns this product.
    p.ncm = QStringLiteral("99999999");
    db_->transaction([&](Transaction &t) { repo_.updateNcm(p, t); });
    EXPECT_EQ(repo_.getById(p.fields.id)->ncm, QStringLiteral("99999999"));
    EXPECT_EQ(repo_.getProdutosComNcmInvalido().size(), 1u);
}

TEST_F(Produtos, PlatformPricesFollowTheOfferedPlatforms) {
    ProdutoDto p = produto(QStringLiteral("Pizza"));
    p.vendidoNoIFood = true;
    p.vendidoNoCatalogo = true;
    for (auto plataforma : {EnumPlataformaVenda::iFood, EnumPlataformaVenda::catalogoOnline}) {
        ProdPrecoPlataformaDto preco;
        preco.plataformaVenda = plataforma;
        preco.precoVenda = plataforma == EnumPlataformaVenda::iFood ? 12.9 : 11;
        p.precosPlataforma.push_back(preco);
    }
    repo_.save(p);
    auto lido = *repo_.getById(p.fields.id);
    EXPECT_DOUBLE_EQ(lido.precoIFood(), 12.9);
    EXPECT_DOUBLE_EQ(lido.precoCatalogoOnline(), 11);
    // No price was given for the digital menu, so it reads 10 instead of the price of another
    // platform.
    EXPECT_DOUBLE_EQ(lido.precoMenuDigital(), 10);

    // The product already has an iFood price, so a second one for the same platform is refused and
    // the update fails.
    ProdPrecoPlataformaDto outro;
    outro.plataformaVenda = EnumPlataformaVenda::iFood;
    lido.precosPlataforma.push_back(outro);
    EXPECT_EQ(falha([&] { repo_.update(lido); }),
              QStringLiteral("Esse produto já possui um preço diferente para essa plataforma."));

    // Read again, because the record in memory still holds the refused second price.
    lido = *repo_.getById(p.fields.id);
    // Taking the product off iFood makes the update drop that platform's price too. The caller
    // does not have to remove it from the list, and the catalogue price stays.
    lido.vendidoNoIFood = false;
    repo_.update(lido);
    lido = *repo_.getById(p.fields.id);
    ASSERT_EQ(lido.precosPlataforma.size(), 1u);
    EXPECT_EQ(lido.precosPlataforma[0].plataformaVenda, EnumPlataformaVenda::catalogoOnline);
}

TEST(ProdutoRecord, DerivedValuesAndOrigins) {
    ProdutoDto p = ProdutoDto::novo();
    struct Caso {
        double estoque;
        int casasUnidade;
        int esperado;
    };
    // The result is the larger of the unit's decimals and those the stock itself uses, with a
    // ceiling of 4: 2.5 needs 1 although the unit has none, 12 takes the unit's 3, and both a unit
    // with 6 and a stock of 0.12345 stop at 4.
    for (const auto &c : std::vector<Caso>{{2.5, 0, 1}, {3, 0, 0}, {12, 3, 3}, {1, 6, 4}, {0.12345, 0, 4}}) {
        p.qtdEstoque = c.estoque;
        p.prodUnidade.numeroCasasDecimais = c.casasUnidade;
        EXPECT_EQ(p.numeroCasasDecimaisEstoque(), c.esperado) << c.estoque;
    }
    try {
        // An unknown code is an error, whereas no code at all simply gives no origin.
        OrigemMercadoriaDto::getByCodigo(9);
        ADD_FAILURE();
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Nenhuma origem da mercadoria encontrada com o código 9."));
    }
    EXPECT_FALSE(OrigemMercadoriaDto::getByCodigo(std::nullopt));
    EXPECT_FALSE(OrigemMercadoriaDto::getByCodigo(1)->isNacional());
    // Origins are compared by code alone, so a different description does not make them different.
    EXPECT_EQ((OrigemMercadoriaDto{5, QStringLiteral("x")}), (OrigemMercadoriaDto{5, QStringLiteral("y")}));
    // A number without a matching enum value gives an empty result and does not throw.
    EXPECT_FALSE(enumGetByValue<EnumTipoProdutoComposicao>(3));
    EXPECT_EQ(enumGetByValue<EnumTipoProdutoComposicao>(2), EnumTipoProdutoComposicao::multissabor);
    EXPECT_EQ(enumTexto(EnumTipoProdutoComposicao::normal), "EnumTipoProdutoComposicao.normal");
}

}  // namespace

namespace {

// The whole-list read shares each unit, group and subgroup among the products
// that name it: every product must still carry its own.
TEST_F(ProdutoFixture, WholeListKeepsEachProductsOwnRegisters) {
    // These rows differ from the default ones in every field checked below, so a product given the
    // wrong shared register would show it.
    db_->execute(QStringLiteral("INSERT INTO prod_unidade (id_prod_unidade, data_hora_criado, descricao, numero_casas_decimais, "
                                "pesada_no_caixa) VALUES ('un-kg', '2026-01-02T10:00:00.000', 'FARDO', 3, 1)"));
    db_->execute(QStringLiteral("INSERT INTO prod_grupo (id_prod_grupo, data_hora_criado, descricao) "
                                "VALUES ('gr-bebidas', '2026-01-03T10:00:00.000', 'Bebidas quentes')"));
    db_->execute(QStringLiteral("INSERT INTO prod_subgrupo (id_prod_subgrupo, data_hora_criado, id_prod_grupo, descricao) "
                                "VALUES ('sg-sucos', '2026-01-04T10:00:00.000', 'gr-bebidas', 'Sucos')"));
    QStringList ordem;
    for (int i = 0; i < 6; ++i) {
        ProdutoDto p = produto(QStringLiteral("Produto %1").arg(i));
        // Odd products use the new registers and even ones the defaults. Alternating them makes a
        // register carried over from the previous product visible.
        if (i % 2) {
            p.prodUnidade.fields.id = QStringLiteral("un-kg");
            p.prodGrupo.fields.id = QStringLiteral("gr-bebidas");
            p.prodSubgrupo.fields.id = QStringLiteral("sg-sucos");
        }
        repo_.save(p);
        ordem << p.descricao;
    }
    const auto lista = repo_.getAll();
    ASSERT_EQ(lista.size(), 6u);
    for (const auto &p : lista) {
        SCOPED_TRACE(p.descricao.toStdString());
        // The parity comes from the last digit of the description, so the check does not depend on
        // the order of the list. This works while the numbers have a single digit.
        const bool kg = p.descricao.back().digitValue() % 2;
        EXPECT_EQ(p.prodUnidade.descricao, kg ? QStringLiteral("FARDO") : QStringLiteral("UN"));
        EXPECT_EQ(p.prodUnidade.numeroCasasDecimais, kg ? std::optional<int>(3) : p.prodUnidade.numeroCasasDecimais);
        EXPECT_EQ(p.prodUnidade.pesadaNoCaixa, kg);
        EXPECT_EQ(p.prodGrupo.descricao, kg ? QStringLiteral("Bebidas quentes") : QStringLiteral("Geral"));
        EXPECT_EQ(p.prodSubgrupo.descricao, kg ? QStringLiteral("Sucos") : QStringLiteral("Geral"));
        // The subgroup must point to the group of the same product, which catches a mix between
        // the two lookups.
        EXPECT_EQ(p.prodSubgrupo.idProdGrupo, p.prodGrupo.fields.id);
        if (kg) {
            EXPECT_EQ(p.prodGrupo.fields.dataHoraCriado, dateTimeFromIso(QStringLiteral("2026-01-03T10:00:00.000")));
        }
        // The single-row read agrees with the whole list.
        const auto um = repo_.getById(p.fields.id);
        ASSERT_TRUE(um);
        EXPECT_EQ(um->prodUnidade.descricao, p.prodUnidade.descricao);
        EXPECT_EQ(um->prodGrupo.fields.id, p.prodGrupo.fields.id);
    }
}

}  // namespace

namespace {

// A filtered read (no room made ahead) of more products than the first table
// holds: each still finds its own barcode.
TEST_F(ProdutoFixture, FilteredReadAttachesEachBarcodeToItsProduct) {
    // The number is padded to five digits, so item 7 gets 7890000000007. Each barcode is thus
    // unique and can be worked out again from the description.
    for (int i = 0; i < 40; ++i) salvar(QStringLiteral("Item %1").arg(i), {QStringLiteral("78900000%1").arg(i, 5, 10, QChar('0'))});
    // The condition matches all 40 products; it is there to make the read go through the filtered
    // path.
    const auto lista = repo_.getFull(QueryOptions<ProdutoDto>().withWhere(QStringLiteral("produto.preco_venda > ?"), {1}));
    ASSERT_EQ(lista.size(), 40u);
    for (const auto &p : lista) {
        ASSERT_EQ(p.codigosBarras.size(), 1u) << p.descricao.toStdString();
        // "Item " has five characters, so the rest is the number: "Item 17" gives 17. The expected
        // barcode is rebuilt from it, whatever order the rows come in.
        const int i = p.descricao.mid(5).toInt();
        EXPECT_EQ(p.codigosBarras[0].codigoBarra, QStringLiteral("78900000%1").arg(i, 5, 10, QChar('0')));
        EXPECT_EQ(p.codigosBarras[0].idProduto, p.fields.id);
    }
}

}  // namespace
