// Sub-records of the product: stock ledger, groups and subgroups, units,
// complements, photos and flavours, on a real SQLite file.
#include "app/modules/produto/repositories/prod_complemento_repository_local.h"
#include "app/modules/produto/repositories/prod_composicao_item_repository_local.h"
#include "app/modules/produto/repositories/prod_foto_repository_local.h"
#include "app/modules/produto/repositories/prod_grupo_repository_local.h"
#include "app/modules/produto/repositories/prod_unidade_repository_local.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"
#include "tests/produto/produto_fixture.h"

namespace {

using SubRegistros = ProdutoFixture;

// Each step on the ledger and the stock on hand it leaves.
TEST_F(SubRegistros, LedgerRowsMoveStockOnHand) {
    ProdutoDto p = salvar(QStringLiteral("Farinha"));
    // A second product that gets no ledger rows: it shows at the end that a row moves its own
    // product's stock and not the whole table's.
    ProdutoDto outro = salvar(QStringLiteral("Outro"));
    ProdAjusteEstoqueDto linha = ajuste(p, 5);
    struct Passo {
        const char *nome;
        std::function<void()> faz;
        double estoque;
    };
    // The steps share one database and the same `linha`, captured by reference, so their order
    // matters: the expected stock is what that step and those before it leave together, not the
    // effect of the step alone.
    const std::vector<Passo> passos{
        {"inserir +5 sobre estoque nulo", [&] { ajustes_.save(linha); }, 5},
        {"reescrever 5 -> 3",
         [&] {
             // Rewriting a row moves the stock by the difference between the new and the stored
             // quantity: 3 - 5 = -2 takes 5 down to 3. Adding the new quantity again would give 8.
             linha.qtdAjuste = 3;
             ajustes_.update(linha);
         },
         3},
        {"reescrever a mesma quantidade", [&] { ajustes_.update(linha); }, 3},
        {"marcar como deletado", [&] { ajustes_.deleteRecord(linha); }, 3},
        {"inserir o desajuste",
         [&] {
             // Marking the row as deleted left the stock at 3. What takes the quantity back is
             // this separate reversal row of -3, so 3 goes to 0; if the deletion moved stock as
             // well, the result would be -3.
             auto desajuste = ProdutoAjusteEstoqueFactory::criarDesajuste(linha);
             ajustes_.save(desajuste);
         },
         0},
        {"trocar o dispositivo de todas as linhas",
         [&] { db_->execute(QStringLiteral("UPDATE prod_ajuste_estoque SET id_dispositivo = 'novo'")); }, 0},
        {"ajuste fracionado -2.5",
         [&] {
             // A withdrawal from an empty stock is accepted and the stock goes negative, fraction
             // included.
             auto a = ajuste(p, -2.5);
             ajustes_.save(a);
         },
         -2.5},
    };
    for (const auto &passo : passos) {
        passo.faz();
        EXPECT_DOUBLE_EQ(estoque(p), passo.estoque) << passo.nome;
    }
    EXPECT_DOUBLE_EQ(estoque(outro), 0);
}

// A quantity in ten-thousandths, as pt_BR writes it with `casas` decimals
// ("-1.234,500"): figured from the digits, apart from the program's own.
QString emTexto(qint64 decimilesimos, int casas) {
    // The sign is set aside first so that padding and grouping see digits alone. For -12345000
    // with 3 decimals the digits are "12345000", split into "1234" and "5000"; grouping and
    // cutting give "1.234" and "500", hence "-1.234,500".
    const bool negativo = decimilesimos < 0;
    // Five digits at least, so that one is left for the integer part once four are taken as
    // decimals: 1 becomes "00001", that is "0" and "0001".
    QString digitos = QString::number(negativo ? -decimilesimos : decimilesimos).rightJustified(5, u'0');
    QString inteiro = digitos.left(digitos.size() - 4);
    // Decimals beyond `casas` are cut, not rounded: 703500 with one decimal reads "70,3".
    const QString fracao = digitos.right(4).left(casas);
    // Points go in from the right, so an insertion does not shift the positions still to come:
    // "1234567" becomes "1234.567" at 4 and then "1.234.567" at 1. Stopping above 0 keeps a point
    // from leading the number, as it would in "123".
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3) inteiro.insert(i, u'.');
    return (negativo ? QStringLiteral("-") : QString()) + inteiro + (casas ? u',' + fracao : QString());
}

// Stock on hand is the decimal sum of the ledger's rows, for a unit of each
// number of decimals, up to the largest quantity the screens take: the
// binary noise of the sum (-60 + 70.35 is 10.349999999999994) neither stays
// in qtd_estoque nor shows, and the stock keeps its unit's decimals.
TEST_F(SubRegistros, StockOnHandIsTheDecimalSumOfTheLedgerRows) {
    for (int casas = 0; casas <= 4; ++casas) {
        SCOPED_TRACE(::testing::Message() << "unit of " << casas << " decimals");
        ProdUnidadeDto u;
        u.descricao = QStringLiteral("U%1").arg(casas);
        u.numeroCasasDecimais = casas;
        // The unit is saved before it is copied into the product, so that the product refers to a
        // stored unit.
        ProdUnidadeRepositoryLocal().save(u);
        ProdutoDto p = produto(QStringLiteral("Granel %1").arg(casas));
        p.prodUnidade = u;
        repo_.save(p);
        // `escala` ends as 10^(4 - casas), the smallest step of this unit in ten-thousandths:
        // 10000 for no decimals, 10 for three, 1 for four. The largest quantity, 999999999999
        // times that, stays below 10^16 even with no decimals and so fits a qint64.
        qint64 escala = 1;
        for (int i = casas; i < 4; ++i) escala *= 10;
        // The quantity dialog takes up to 12 digits, the last `casas` of them decimals.
        const qint64 maior = 999999999999LL * escala;
        // The first two steps are the -60 + 70.35 case. The pair `maior`, `-maior` lifts the stock
        // to its largest size and back, so small decimals lost beside a large number would show in
        // the step after it. The closing 1 and -1 move the last of the four decimals.
        const std::vector<qint64> passos = {-600000, 703500, 1000, 2000, -3000, 125000, -1, 7000, 333333, maior, -maior, -103500, 1, -1};
        qint64 soma = 0;
        std::vector<ProdAjusteEstoqueDto> linhas;
        for (const qint64 passo : passos) {
            // Integer division drops what the unit cannot hold, towards zero: with two decimals
            // 333333 becomes 333300, and with three decimals -1 becomes 0, which still writes a
            // ledger row. Dividing has to come before multiplying, or nothing would be cut.
            const qint64 cortado = passo / escala * escala;  // what a quantity of this unit can hold
            // The thousands points must go before the comma turns into a point: "1.234,5000"
            // becomes "1234,5000" and then "1234.5000". The other way round the decimal point
            // would be removed too. Parsing the text gives the double nearest to the decimal
            // quantity.
            const QString texto = emTexto(cortado, 4).remove(u'.').replace(u',', u'.');
            auto a = ajuste(p, texto.toDouble());
            ajustes_.save(a);
            // Copied after the save, so the copy carries the key by which the later update finds
            // the row.
            linhas.push_back(a);
            // The expected sum is kept in whole ten-thousandths, which add exactly, and becomes a
            // double just for the comparison.
            soma += cortado;
            const QString esperado = emTexto(soma, 4).remove(u'.').replace(u',', u'.');
            // Exact equality on purpose: EXPECT_DOUBLE_EQ allows a distance of 4 units in the last
            // place and would accept 10.349999999999994 as 10.35. ASSERT stops at the first wrong
            // step, since the later sums build on it.
            ASSERT_EQ(estoque(p), esperado.toDouble()) << "after " << texto.toStdString();
        }
        // The count's row rewritten (70.35 to 70.3): the difference, kept the same way.
        linhas[1].qtdAjuste = emTexto(703000 / escala * escala, 4).remove(u'.').replace(u',', u'.').toDouble();
        ajustes_.update(linhas[1]);
        // Both quantities are cut to the unit before they are subtracted. With two or more
        // decimals the stock falls by 500 ten-thousandths (0.05); with one decimal both are 70.3,
        // and with none both are 70, so the rewrite moves nothing.
        soma += 703000 / escala * escala - 703500 / escala * escala;
        EXPECT_EQ(estoque(p), emTexto(soma, 4).remove(u'.').replace(u',', u'.').toDouble());
        // Read again from the database, so that the display is checked on the stored stock and
        // unit, not on the `p` held in memory.
        const auto lido = repo_.getById(p.fields.id);
        ASSERT_TRUE(lido);
        EXPECT_EQ(lido->numeroCasasDecimaisEstoque(), casas);
        // With three decimals the sum ends at 464830 ten-thousandths, so the text expected is
        // "46,483 U3".
        EXPECT_EQ(lido->estoqueDisplay(), emTexto(soma, casas) + QStringLiteral(" U%1").arg(casas));
    }
}

// The factory is checked in memory here, with made-up keys; no row is stored.
TEST_F(SubRegistros, ReversalHasNewKeyAndOppositeQuantity) {
    ProdAjusteEstoqueDto a;
    a.fields.id = QStringLiteral("x");
    // Filled in so that the check below proves the reversal drops the creation time, rather than
    // never having had one to copy.
    a.fields.dataHoraCriado = QDateTime::currentDateTime();
    a.idProduto = QStringLiteral("p");
    a.idDispositivo = QStringLiteral("d");
    a.idEntrada = QStringLiteral("e");
    a.qtdAjuste = -2.5;
    const auto r = ProdutoAjusteEstoqueFactory::criarDesajuste(a);
    EXPECT_DOUBLE_EQ(r.qtdAjuste, 2.5);
    EXPECT_NE(r.fields.id, a.fields.id);
    EXPECT_FALSE(r.fields.dataHoraCriado);
    // The reversal keeps its link to the stock entry of the row it undoes, so both rows can be
    // traced to the same entry.
    EXPECT_EQ(r.idEntrada, a.idEntrada);
}

// A ledger row, like the product save, runs inside the caller's transaction:
// a failure later in it takes the stock change back too.
TEST_F(SubRegistros, LedgerAndStockCommitTogether) {
    ProdutoDto p = salvar(QStringLiteral("Leite"));
    // The row is written through the `t` of the outer transaction. If it committed on its own, the
    // exception that follows could not undo it. The exception must also come out of `transaction`
    // unchanged, as the caller relies on it to learn of the failure.
    EXPECT_THROW(db_->transaction([&](Transaction &t) {
        auto a = ajuste(p, 4);
        ajustes_.saveInTransaction(a, t);
        throw AppException(QStringLiteral("falhou depois"));
    }),
                 AppException);
    // The stock is 0 again, not the 4 that the ledger row had set inside the transaction.
    EXPECT_DOUBLE_EQ(estoque(p), 0);
}

// The test stores nothing itself: the rows it reads are the ones a newly set up database already
// holds.
TEST_F(SubRegistros, SeedUnitsAndGroup) {
    ProdUnidadeRepositoryLocal unidades;
    const auto lista = unidades.getAll();
    QStringList nomes;
    QList<int> casas;
    for (const auto &u : lista) {
        nomes << *u.descricao;
        casas << *u.numeroCasasDecimais;
    }
    // Lists are compared with their order, so this also fixes the order in which getAll returns
    // the units. The decimals below are matched to the names by position.
    EXPECT_EQ(nomes, (QStringList{"UN", "KG", "LT", "MT", "MT²", "MT³", "PR", "PC"}));
    EXPECT_EQ(casas, (QList<int>{0, 3, 3, 2, 2, 2, 0, 0}));
    ProdGrupoRepositoryLocal grupos;
    const auto g = grupos.getAll();
    // ASSERT, not EXPECT, because the next lines index the first element and would read past the
    // end of an empty list.
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0].descricao, QStringLiteral("Geral"));
    ASSERT_EQ(g[0].prodSubgrupos.size(), 1u);
    EXPECT_EQ(g[0].prodSubgrupos[0].descricao, QStringLiteral("Geral"));
}

TEST_F(SubRegistros, UnitRules) {
    ProdUnidadeRepositoryLocal unidades;
    auto unidade = [](const char *d, std::optional<int> casas, bool pesada = false) {
        ProdUnidadeDto u;
        u.descricao = QString::fromUtf8(d);
        u.numeroCasasDecimais = casas;
        u.pesadaNoCaixa = pesada;
        return u;
    };
    struct Caso {
        ProdUnidadeDto u;
        QString mensagem;
    };
    const QString casasMsg =
        QStringLiteral("Informe um número de casas decimais maior ou igual a zero e menor ou igual a 4 para a unidade.");
    // The cases run in order on one database. An empty expected message means the save went
    // through. "CX" can be repeated because its saves are all refused and none leaves a row. "KG "
    // clashes with the seeded "KG" while "kg" is accepted, so the uniqueness check ignores outer
    // spaces but not case.
    std::vector<Caso> casos{{unidade("", 0), QStringLiteral("Informe uma descrição para a unidade.")},
                            {unidade("CX", 5), casasMsg},
                            {unidade("CX", -1), casasMsg},
                            {unidade("CX", std::nullopt), casasMsg},
                            {unidade("CX", 0, true), QStringLiteral("Apenas unidades fracionadas podem ser pesadas no caixa.")},
                            {unidade("KG ", 3), QStringLiteral("Já existe uma unidade cadastrada com esta descrição.")},
                            {unidade("kg", 3), QString()}};
    for (auto &c : casos) EXPECT_EQ(falha([&] { unidades.save(c.u); }), c.mensagem) << c.u.descricao->toStdString();
    // The look-up is looser than the uniqueness check: it ignores case as well as outer spaces, so
    // " un " finds "UN".
    EXPECT_EQ(unidades.getByDescricaoNormalizada(QStringLiteral(" un "))->descricao, QStringLiteral("UN"));

    auto un = *unidades.getById(unidade_.toString());
    EXPECT_EQ(falha([&] { unidades.deleteRecord(un); }), QString());  // no product yet
    // The delete above succeeded, so the fixture is set up again to have the unit back, this time
    // with a product that uses it.
    TearDown();
    SetUp();
    salvar(QStringLiteral("A"));
    // Read again because the copy in `un` comes from the database that was just torn down.
    un = *unidades.getById(unidade_.toString());
    EXPECT_EQ(falha([&] { unidades.deleteRecord(un); }), QStringLiteral("Há produto(s) utilizando esta unidade."));
}

// A new group needs a subgroup, but a stored group may lose all of its subgroups and must then
// still be listed, or the user could not reach it to add another.
TEST_F(SubRegistros, GroupWithAllSubgroupsDeletedStaysVisible) {
    ProdGrupoRepositoryLocal grupos;
    ProdGrupoDto g;
    g.descricao = QStringLiteral("Bebidas");
    for (const char *d : {"Sucos", "Refrigerantes"}) {
        ProdSubgrupoDto s;
        s.descricao = QString::fromUtf8(d);
        g.prodSubgrupos.push_back(s);
    }
    grupos.save(g);
    auto lido = *grupos.getById(g.fields.id);
    EXPECT_EQ(lido.prodSubgrupos.size(), 2u);
    // A subgroup is deleted by handing it to `update` with its deletion time set, not by leaving
    // it out of the list.
    for (auto &s : lido.prodSubgrupos) s.fields.dataHoraDeletado = QDateTime::currentDateTime();
    grupos.update(lido);

    lido = *grupos.getById(g.fields.id);
    EXPECT_TRUE(lido.prodSubgrupos.empty());
    // The seeded "Geral" and "Bebidas", which no longer has a live subgroup.
    EXPECT_EQ(grupos.getAll().size(), 2u);
    // ... and can be given a subgroup again, even with an old name.
    ProdSubgrupoDto novo;
    novo.descricao = QStringLiteral("Sucos");
    // The list read back was empty, so the new subgroup is the one entry sent. The deleted "Sucos"
    // does not count as a duplicate of it.
    lido.prodSubgrupos.push_back(novo);
    EXPECT_EQ(falha([&] { grupos.update(lido); }), QString());
    // One subgroup, not two: the new one gets its own row and the old one stays deleted.
    EXPECT_EQ(grupos.getById(g.fields.id)->prodSubgrupos.size(), 1u);
}

TEST_F(SubRegistros, GroupRules) {
    ProdGrupoRepositoryLocal grupos;
    auto grupo = [](const char *d, QStringList subs) {
        ProdGrupoDto g;
        g.descricao = QString::fromUtf8(d);
        for (const auto &s : subs) {
            ProdSubgrupoDto sub;
            sub.descricao = s;
            g.prodSubgrupos.push_back(sub);
        }
        return g;
    };
    struct Caso {
        ProdGrupoDto g;
        QString mensagem;
    };
    // Names follow the same rule as units: " Geral " clashes once trimmed, "geral" does not.
    // Subgroup names need to be unique within their group alone, so the last case may have a
    // "Geral" although the seeded group has one too.
    std::vector<Caso> casos{
        {grupo("Vazio", {}), QStringLiteral("Adicione pelo menos um subgrupo.")},
        {grupo("Sem nome", {""}), QStringLiteral("Campo descrição é obrigatório")},
        {grupo(" Geral ", {"x"}), QStringLiteral("Já existe um grupo cadastrado com esta descrição.")},
        {grupo("Dois", {"a", "a "}), QStringLiteral("Já existe um subgrupo cadastrado com esta descrição no mesmo grupo.")},
        {grupo("geral", {"Geral"}), QString()},
    };
    for (auto &c : casos) EXPECT_EQ(falha([&] { grupos.save(c.g); }), c.mensagem) << c.g.descricao->toStdString();

    salvar(QStringLiteral("Usa o Geral"));
    auto geral = *grupos.getById(grupo_.toString());
    EXPECT_EQ(falha([&] { grupos.deleteRecord(geral); }), QStringLiteral("Há produto(s) utilizando este grupo."));
    // The same protection reached by the other path: marking a subgroup as deleted through
    // `update` is refused while a product uses it, just as deleting the whole group is.
    geral.prodSubgrupos[0].fields.dataHoraDeletado = QDateTime::currentDateTime();
    EXPECT_EQ(falha([&] { grupos.update(geral); }), QStringLiteral("Há produto(s) utilizando este subgrupo."));
}

TEST_F(SubRegistros, ComplementRulesAndCascade) {
    ProdComplementoRepositoryLocal complementos;
    // The limits default to 1 and 1, which a single item satisfies, so a case that passes no
    // limits is not refused because of them.
    auto complemento = [&](const char *nome, EnumTipoComplemento tipo, QStringList itens, double minimo = 1, double maximo = 1) {
        ProdComplementoDto c;
        c.nome = QString::fromUtf8(nome);
        c.idProdSubgrupo = subgrupo_.toString();
        c.tipoComplemento = tipo;
        c.limiteMinimo = minimo;
        c.limiteMaximo = maximo;
        for (const auto &d : itens) {
            ProdComplementoItemDto i;
            i.descricao = d;
            i.preco = 2;
            c.itens.push_back(i);
        }
        return c;
    };
    struct Caso {
        ProdComplementoDto c;
        QString mensagem;
    };
    // Order matters: "Massa" has to be stored for the next two cases to clash with it, one by type
    // and one by trimmed name under another type. The limit cases break one rule at a time: 2 to 1
    // with two items has enough items but a minimum above the maximum, while 3 to 5 has ordered
    // limits but too few items. Limits of 0 and 0 are accepted.
    std::vector<Caso> casos{
        {complemento("Massa", EnumTipoComplemento::massa, {"Fina"}), QString()},
        {complemento("Outra massa", EnumTipoComplemento::massa, {"Grossa"}),
         QStringLiteral("Já existe um complemento cadastrado com este tipo.")},
        {complemento(" Massa", EnumTipoComplemento::outro, {"x"}),
         QStringLiteral("Já existe um complemento cadastrado com esta descrição para esse subgrupo.")},
        {complemento("Sem itens", EnumTipoComplemento::outro, {}), QStringLiteral("O complemento 'Sem itens' está sem itens.")},
        {complemento("Limites", EnumTipoComplemento::outro, {"a", "b"}, 2, 1),
         QStringLiteral("O complemento 'Limites' está com o limite mínimo maior que limite máximo.")},
        {complemento("Poucos", EnumTipoComplemento::outro, {"a", "b"}, 3, 5),
         QStringLiteral("O complemento 'Poucos' está com a quantidade mínima maior que a quantidade de itens.")},
        {complemento("Itens iguais", EnumTipoComplemento::outro, {"a", "a "}),
         QStringLiteral("Já existe um item cadastrado com essa descrição.")},
        {complemento("Adicionais", EnumTipoComplemento::outro, {"Bacon", "Queijo"}, 0, 0), QString()},
    };
    for (auto &c : casos) EXPECT_EQ(falha([&] { complementos.save(c.c); }), c.mensagem) << c.c.nome->toStdString();
    auto lista = complementos.getByIdSubgrupo(subgrupo_.toString());
    // "Massa" and "Adicionais"; the refused cases left nothing behind.
    ASSERT_EQ(lista.size(), 2u);

    // Deleting the subgroup's row takes its complements and their options along.
    db_->execute(QStringLiteral("UPDATE prod_subgrupo SET data_hora_deletado = ?"), {dateTimeToIso(QDateTime::currentDateTime())});
    // The UPDATE is plain SQL that goes past the repositories, so the cascade has to happen in the
    // database itself.
    EXPECT_TRUE(complementos.getByIdSubgrupo(subgrupo_.toString()).empty());
    // The options are counted in their table, since the empty list above could also come from the
    // complements alone being hidden.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM prod_complemento_item WHERE data_hora_deletado IS NULL").toInt(), 0);
    const QString quando = scalar("SELECT data_hora_deletado FROM prod_complemento_item LIMIT 1").toString();
    // The cascade stamps the rows with SQLite's own date format, YYYY-MM-DD HH:MM:SS: 19
    // characters, with a space at index 10 where the program's ISO text has a T. Code that reads
    // these columns has to accept both forms.
    EXPECT_EQ(quando.size(), 19);
    EXPECT_EQ(quando.at(10), QLatin1Char(' '));
}

TEST_F(SubRegistros, DeletingAProductClearsPhotosAndFlavours) {
    ProdutoDto pizza = salvar(QStringLiteral("Pizza"));
    ProdutoDto sabor = salvar(QStringLiteral("Calabresa"));
    ProdutoDto outro = salvar(QStringLiteral("Outro"));
    ProdFotoRepositoryLocal fotos;
    // "Outro" gets a photo as well, to show later that the clean-up stops at the deleted product.
    for (const auto *p : {&pizza, &outro}) {
        ProdFotoDto f;
        f.idProduto = *p->fields.id;
        f.principal = true;
        f.foto = QByteArray("png");
        fotos.save(f);
    }
    ProdFotoDto semProduto;
    EXPECT_EQ(falha([&] { fotos.save(semProduto); }), QStringLiteral("É necessário vincular a foto em um produto."));

    ProdComposicaoItemRepositoryLocal composicao;
    ProdComposicaoItemDto item;
    item.idProdutoComposto = pizza.fields.id;
    item.produtoItem = std::make_shared<ProdutoDto>(sabor);
    item.qtd = 1;
    composicao.save(item);
    // ASSERT guards the index on the next line.
    ASSERT_EQ(composicao.getByProdutoComposicao(*pizza.fields.id).size(), 1u);
    EXPECT_EQ(composicao.getByProdutoComposicao(*pizza.fields.id)[0].produtoItem->descricao, QStringLiteral("Calabresa"));
    // A flavour cannot itself become multi-flavour.
    ProdComposicaoItemDto invertido;
    // "Calabresa" is already an item of "Pizza", so it is refused as the composed product of
    // another record.
    invertido.idProdutoComposto = sabor.fields.id;
    invertido.produtoItem = std::make_shared<ProdutoDto>(outro);
    invertido.qtd = 1;
    EXPECT_EQ(falha([&] { composicao.save(invertido); }), QStringLiteral("Já existe um multissabor utilizando este produto."));

    repo_.deleteRecord(pizza);
    EXPECT_TRUE(fotos.getAllByIdProduto(*pizza.fields.id).empty());
    // Read from the table itself, because the repository could simply be hiding the row: the
    // picture's bytes must be gone, not just out of sight.
    EXPECT_TRUE(scalar("SELECT foto FROM prod_foto WHERE id_produto = ?", {*pizza.fields.id}).isNull());
    EXPECT_TRUE(fotos.getFotoPrincipalByIdProduto(*outro.fields.id));
    EXPECT_TRUE(composicao.getByProdutoComposicao(*pizza.fields.id).empty());
}

}  // namespace

namespace {

TEST_F(SubRegistros, DefaultUnitAndGroupAndLookUps) {
    ProdUnidadeService unidades(std::make_shared<ProdUnidadeRepositoryLocal>());
    ProdGrupoService grupos(std::make_shared<ProdGrupoRepositoryLocal>());
    EXPECT_EQ(unidades.getUnidadePadrao()->descricao, QStringLiteral("UN"));
    // Names that come from outside are matched without regard to case, so "kg" gives the stored
    // "KG" and no second unit.
    EXPECT_EQ(unidades.getUnidadeFromResponse(QStringLiteral("kg"), 3).descricao, QStringLiteral("KG"));
    const auto nova = unidades.getUnidadeFromResponse(QStringLiteral("CX"), 0);
    // An unmatched name gives a new unit filled from the arguments and without a key. The caller
    // can tell by the missing key that it is not stored yet.
    EXPECT_FALSE(nova.fields.id);
    EXPECT_EQ(nova.numeroCasasDecimais, 0);

    ASSERT_TRUE(grupos.getGrupoPadrao());
    EXPECT_EQ(grupos.getGrupoFromResponse(QStringLiteral("GERAL")).fields.id, grupo_.toString());
    EXPECT_FALSE(grupos.getGrupoFromResponse(QStringLiteral("Bebidas")).fields.id);

    ProdGrupoDto bebidas;
    bebidas.descricao = QStringLiteral("Bebidas");
    for (const char *d : {"Sucos", "Cervejas", "Vinhos"}) {
        ProdSubgrupoDto s;
        s.descricao = QString::fromUtf8(d);
        // Just one of the three subgroups, and not the first, carries the iFood key, so returning
        // the whole list or its first entry would fail below.
        if (QByteArray(d) == "Cervejas") s.idProdSubgrupoIFood = QStringLiteral("ifood-1");
        bebidas.prodSubgrupos.push_back(s);
    }
    grupos.saveOrUpdate(bebidas);
    // A default exists while the seeded group stands alone; with a second group stored there is no
    // default any more.
    EXPECT_FALSE(grupos.getGrupoPadrao());
    // The filter works at both levels: "Geral" drops out as a group, and "Bebidas" comes back
    // without "Sucos" and "Vinhos".
    const auto comIFood = grupos.getGruposWithSubgrupoIFood();
    ASSERT_EQ(comIFood.size(), 1u);
    ASSERT_EQ(comIFood[0].prodSubgrupos.size(), 1u);
    EXPECT_EQ(comIFood[0].prodSubgrupos[0].descricao, QStringLiteral("Cervejas"));
}

}  // namespace

namespace {

TEST(Composicao, FlavoursToRemoveAreThoseNoLongerChosen) {
    auto sabor = [](const char *id) {
        ProdComposicaoItemDto i;
        i.produtoItem = std::make_shared<ProdutoDto>();
        i.produtoItem->fields.id = QString::fromUtf8(id);
        return i;
    };
    // The chosen flavours come first and the stored ones second; swapped, the result would be
    // empty. The items carry nothing but the product's key, so that is what they are matched by.
    const auto remover = ProdComposicaoItemService::itensDaComposicaoParaRemover({sabor("a"), sabor("c")},
                                                                                 {sabor("a"), sabor("b"), sabor("c")});
    ASSERT_EQ(remover.size(), 1u);
    EXPECT_EQ(remover[0].idProdutoItem(), QStringLiteral("b"));
}

}  // namespace

namespace {

// A cloud that stamps its own creation time and remembers what it received.
struct NuvemDeGrupos : ICadastroSincService<ProdGrupoDto> {
    std::vector<ProdGrupoDto> recebidos;
    ProdGrupoDto post(const ProdGrupoDto &g) override { return guardar(g); }
    ProdGrupoDto put(const ProdGrupoDto &g) override { return guardar(g); }
    // Taken by value: the copy is recorded as it arrived and stamped afterwards, so `recebidos`
    // shows what the service sent and not the cloud's additions.
    ProdGrupoDto guardar(ProdGrupoDto g) {
        recebidos.push_back(g);
        g.fields.generateInitialFields();
        // A fixed time that no local clock gives during the test, so a stored record bearing it
        // must come from the cloud's answer.
        g.fields.dataHoraCriado = dateTimeFromIso(QStringLiteral("2026-12-20T08:00:00.000"));
        for (auto &s : g.prodSubgrupos) {
            s.fields.generateInitialFields();
            s.fields.dataHoraCriado = g.fields.dataHoraCriado;
        }
        return g;
    }
};

TEST_F(SubRegistros, GroupWritesGoThroughTheCloudWhenSyncIsOn) {
    // Shared with the service, so the test can look at what the cloud received.
    auto nuvem = std::make_shared<NuvemDeGrupos>();
    ProdGrupoService grupos(std::make_shared<ProdGrupoRepositoryLocal>(), nuvem);
    ProdGrupoDto g;
    g.descricao = QStringLiteral("Bebidas");
    ProdSubgrupoDto s;
    s.descricao = QStringLiteral("Sucos");
    g.prodSubgrupos.push_back(s);
    grupos.saveOrUpdate(g);
    EXPECT_TRUE(nuvem->recebidos.empty());  // sync off: local only

    setCloud(true);
    ProdGrupoDto h;
    h.descricao = QStringLiteral("Doces");
    // `s` was copied into the first group, so this one does not pick up anything that saving the
    // first filled in.
    h.prodSubgrupos.push_back(s);
    const auto salvo = grupos.saveOrUpdate(h);
    ASSERT_EQ(nuvem->recebidos.size(), 1u);
    // The group is stored as the cloud answered it, creation time included, not as it was passed
    // in.
    EXPECT_EQ(grupos.getById(salvo.fields.id)->fields.dataHoraCriado, dateTimeFromIso(QStringLiteral("2026-12-20T08:00:00.000")));
    grupos.deleteRecord(*grupos.getById(salvo.fields.id));
    ASSERT_EQ(nuvem->recebidos.size(), 2u);
    // A deletion reaches the cloud as a record with its deletion time set. The subgroups carry the
    // same time as the group, and the group is then gone from the local look-up as well.
    EXPECT_TRUE(nuvem->recebidos[1].fields.dataHoraDeletado);
    EXPECT_EQ(nuvem->recebidos[1].prodSubgrupos[0].fields.dataHoraDeletado, nuvem->recebidos[1].fields.dataHoraDeletado);
    EXPECT_FALSE(grupos.getById(salvo.fields.id));
}

}  // namespace
