// Stock entries, supplier links and purchase invoices on a real database file.
#include "app/modules/estoque/submodules/produto_fornecedor/services/produto_fornecedor_service.h"
#include "tests/estoque/estoque_fixture.h"

namespace {

// Adds to the stock fixture a way to store an entry alone and a ready-made invoice. Entries go
// straight to the repository here, without the service or screens that finish them.
class Tabelas : public EstoqueFixture {
public:
    // saveInTransaction needs a running transaction, so each entry gets one of its own. A refusal
    // thrown inside passes through to the caller, where falha turns it into a message to compare.
    void gravar(EntradaDto &e) {
        db_->transaction([&](Transaction &txn) { entradas_.saveInTransaction(e, txn); });
    }
    // Everything but the key and the emission time is the same for each invoice. Two live invoices
    // can't share a key, so a test that stores several has to vary it.
    NotaFiscalCompraDto nota(const QString &chave, const QDateTime &emissao = QDateTime::currentDateTime()) {
        NotaFiscalCompraDto n;
        n.nomeFornecedor = QStringLiteral("Distribex");
        n.cpfCnpjFornecedor = QStringLiteral("11222333000181");
        n.chaveAcesso = chave;
        n.serie = 1;
        n.numero = 98765;
        n.dataHoraEmissao = emissao;
        n.situacao = EnumSituacaoNotaFiscalCompra::entradaPendente;
        n.valorTotal = 150.5;
        n.xmlCompactado = QByteArray("PK-zip");
        return n;
    }
};

const QString kChave = QStringLiteral("35240411222333000181550010000987651102030400");

TEST_F(Tabelas, FullReadCarriesItemsSupplierInvoiceAndProducts) {
    const auto arroz = salvar(QStringLiteral("Arroz"));
    const auto feijao = salvar(QStringLiteral("Feijão"));
    auto alfa = fornecedor(QStringLiteral("Alfa"), QStringLiteral("11222333000181"));
    NotaFiscalCompraRepositoryLocal notas;
    auto n = nota(kChave);
    notas.save(n);

    // Dated a minute back so that the empty entry stored later is the newer one. The third item
    // repeats the first product and exists to be deleted below.
    EntradaDto com = entrada(alfa, {item(arroz, 5, 2), item(feijao, 3, 4), item(arroz, 1, 1)},
                             QDateTime::currentDateTime().addSecs(-60));
    com.notaFiscalCompra = n;
    com.tipoEntrada = EnumTipoEntrada::notaFiscalCompra;
    gravar(com);
    // A deleted item stays out, the supplier, invoice and product deleted later stay attached.
    db_->execute(QStringLiteral("UPDATE entrada_item SET data_hora_deletado = '2026-01-01T00:00:00.000' WHERE id_entrada_item = ?"),
                 {*com.itens[2].fields.id});
    // No WHERE is needed, as this test stores a single supplier.
    db_->execute(QStringLiteral("UPDATE fornecedor SET data_hora_deletado = '2026-01-01T00:00:00.000'"));
    db_->execute(QStringLiteral("UPDATE produto SET data_hora_deletado = '2026-01-01T00:00:00.000' WHERE id_produto = ?"),
                 {*feijao.fields.id});
    // An entry of another kind without items at all.
    EntradaDto vazia = entrada(std::nullopt, {});
    // As a manual entry this would be refused, having neither supplier nor items; the invoice kind
    // accepts both gaps.
    vazia.tipoEntrada = EnumTipoEntrada::notaFiscalCompra;
    gravar(vazia);

    const auto lidas = entradas_.getFull();
    // Fatal, since the checks that follow index into the list.
    ASSERT_EQ(lidas.size(), 2u);
    EXPECT_EQ(lidas[0].fields.id, vazia.fields.id) << "newest first";
    EXPECT_TRUE(lidas[0].itens.empty());
    EXPECT_FALSE(lidas[0].fornecedor);
    const EntradaDto &e = lidas[1];
    // Three items were stored and one is marked deleted. The remaining two keep the order in which
    // they were put in.
    ASSERT_EQ(e.itens.size(), 2u);
    EXPECT_EQ(e.itens[0].produto->descricao, QStringLiteral("Arroz"));
    // The product is marked deleted by now, yet the item still carries it: old entries must stay
    // readable after their records are gone.
    EXPECT_EQ(e.itens[1].produto->descricao, QStringLiteral("Feijão"));
    EXPECT_EQ(e.itens[1].quantidade, 3);
    // 3 x 4, the quantity and cost given to the second item.
    EXPECT_EQ(e.itens[1].precoCustoTotal, 12);
    ASSERT_TRUE(e.fornecedor);
    EXPECT_EQ(e.fornecedor->nomeFantasia, QStringLiteral("Alfa"));
    ASSERT_TRUE(e.notaFiscalCompra);
    EXPECT_EQ(e.notaFiscalCompra->chaveAcesso, kChave);
    EXPECT_EQ(e.tipoEntrada, EnumTipoEntrada::notaFiscalCompra);

    // The deleted item comes back when deleted rows are asked for, and the entry keeps its place
    // after the empty one.
    EXPECT_EQ(entradas_.getFull(QueryOptions<EntradaDto>().withDeleted()).at(1).itens.size(), 3u);
    EXPECT_EQ(entradas_.getByIdNotaFiscal(*n.fields.id)->fields.id, com.fields.id);
    EXPECT_EQ(entradas_.getFull(QueryOptions<EntradaDto>().withLimit(1)).size(), 1u) << "the limit counts entries";

    // A row holding both the prefixed and the plain column: the prefixed one wins.
    QVariantMap linha{{"entrada_data_hora", "2026-03-01T10:00:00.000"}, {"data_hora", "2020-01-01T00:00:00.000"},
                      {"entrada_tipo_entrada", 1}, {"id_entrada", "x"}};
    // The two columns hold different years, so the result tells which of them was read.
    EXPECT_EQ(entradas_.fromMap(linha).dataHora, *dateTimeFromIso(QStringLiteral("2026-03-01T10:00:00.000")));
    // The row has no prefixed key column, so the plain one is used.
    EXPECT_EQ(entradas_.fromMap(linha).fields.id, QStringLiteral("x"));
}

TEST_F(Tabelas, ListOfManualEntries) {
    const auto arroz = salvar(QStringLiteral("Arroz"));
    auto alfa = fornecedor(QStringLiteral("Alfa"), QStringLiteral("11222333000181"));
    auto beta = fornecedor(QStringLiteral("Beta"), QStringLiteral("12345678909"));
    const QDateTime agora = QDateTime::currentDateTime();
    EntradaDto a = entrada(alfa, {item(arroz, 1, 10.005), item(arroz, 1, 0.004)}, agora.addDays(-1));
    // Totals with three decimals are set by hand: 10.005 + 0.004 is 10.009, which the list must
    // show as 10.01.
    a.itens[0].precoCustoTotal = 10.005;
    a.itens[1].precoCustoTotal = 0.004;
    EntradaDto b = entrada(beta, {item(arroz, 2, 3)}, agora);
    // This entry stays live while its items are all marked deleted below, and that alone keeps it
    // out of the list.
    EntradaDto apagada = entrada(beta, {item(arroz, 2, 3)}, agora.addDays(-2));
    gravar(a);
    gravar(b);
    gravar(apagada);
    db_->execute(QStringLiteral("UPDATE entrada_item SET data_hora_deletado = '2026-01-01T00:00:00.000' WHERE id_entrada = ?"),
                 {*apagada.fields.id});

    // The arguments are start, end, supplier and kind; an absent one doesn't filter.
    const auto todas = entradas_.getEntradasSimple(std::nullopt, std::nullopt, std::nullopt, EnumTipoEntrada::manual);
    ASSERT_EQ(todas.size(), 2u);
    // Newest first: Beta is dated now, Alfa a day earlier.
    EXPECT_EQ(todas[0].nomeFantasia, QStringLiteral("Beta"));
    EXPECT_EQ(todas[0].valorTotal, 6);
    EXPECT_EQ(todas[1].valorTotal, 10.01);
    EXPECT_EQ(entradas_.getEntradasSimple(std::nullopt, std::nullopt, *alfa.fields.id, EnumTipoEntrada::manual).size(), 1u);
    // Beta is dated exactly at the end of the period, so the end bound is inclusive.
    EXPECT_EQ(entradas_.getEntradasSimple(agora.addSecs(-10), agora, QString(), EnumTipoEntrada::manual).size(), 1u);
    EXPECT_TRUE(entradas_.getEntradasSimple(std::nullopt, std::nullopt, std::nullopt, EnumTipoEntrada::notaFiscalCompra).empty());
    // Start and end are the same instant and the entry dated at it is found, so both bounds are
    // inclusive; only a start later than the end is refused.
    EXPECT_EQ(entradas_.getEntradasSimple(agora, agora, std::nullopt, EnumTipoEntrada::manual).size(), 1u) << "equal dates";
    EXPECT_EQ(falha([&] { entradas_.getEntradasSimple(agora, agora.addSecs(-1), std::nullopt, EnumTipoEntrada::manual); }),
              QStringLiteral("Data inicial deve ser menor ou igual a data final."));
}

TEST_F(Tabelas, EntryAndItemRulesRefuseBeforeWriting) {
    const auto arroz = salvar(QStringLiteral("Arroz"));
    const auto alfa = fornecedor(QStringLiteral("Alfa"), QStringLiteral("11222333000181"));
    // Reset after the helper has filled it, so that the item lacks nothing but its product.
    EntradaItemDto semProduto = item(arroz, 1, 1);
    semProduto.produto.reset();
    // An item marked deleted doesn't count as an item of a manual entry, so an entry holding just
    // this one is refused like an empty one.
    EntradaItemDto apagado = item(arroz, 1, 1);
    apagado.fields.dataHoraDeletado = QDateTime::currentDateTime();
    // Entries are kept by value and the loop takes each case by reference, because gravar needs an
    // entry it may change.
    struct Caso {
        const char *nome;
        EntradaDto entrada;
        QString mensagem;
    } casos[] = {
        {"manual without supplier", entrada(std::nullopt, {item(arroz, 1, 1)}),
         QStringLiteral("Informe um fornecedor para a entrada manual.")},
        {"manual without items", entrada(alfa, {}), QStringLiteral("Informe pelo menos um item na entrada manual.")},
        {"manual whose only item is deleted", entrada(alfa, {apagado}),
         QStringLiteral("Informe pelo menos um item na entrada manual.")},
        {"item of quantity zero", entrada(alfa, {item(arroz, 0, 1)}),
         QStringLiteral("A quantidade do produto \"Arroz\" deve ser maior que zero.")},
        {"item without product", entrada(alfa, {semProduto}),
         QStringLiteral("É necessário vincular o item com algum produto cadastrado.")},
    };
    for (auto &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(falha([&] { gravar(c.entrada); }), c.mensagem);
    }
    // Checked after all five refusals: an entry refused because of one of its items must not leave
    // its own row behind either.
    EXPECT_EQ(linhas("entrada"), 0);
    EXPECT_EQ(linhas("entrada_item"), 0);

    // It has neither supplier nor items, each of which would be refused in a live manual entry.
    EntradaDto apagada = entrada(std::nullopt, {});
    apagada.fields.dataHoraDeletado = QDateTime::currentDateTime();
    EXPECT_EQ(falha([&] { gravar(apagada); }), QString()) << "a deleted entry passes";
}

TEST_F(Tabelas, LedgerRowsMustNameAStoredEntry) {
    // Looks at the declared reference. SQLite enforces foreign keys only where the connection has
    // them switched on, so the save below has to fail as well.
    EXPECT_TRUE(scalar("SELECT sql FROM sqlite_master WHERE name = 'prod_ajuste_estoque'")
                    .toString()
                    .contains(QStringLiteral("REFERENCES entrada(id_entrada)")));
    const auto arroz = salvar(QStringLiteral("Arroz"));
    auto a = ajuste(arroz, 2);
    a.idEntrada = QStringLiteral("entrada-que-nao-existe");
    EXPECT_ANY_THROW(ajustes_.save(a));
    EntradaDto e = entrada(fornecedor(QStringLiteral("Alfa"), QStringLiteral("11222333000181")), {item(arroz, 2, 1)});
    gravar(e);
    auto b = ajuste(arroz, 2);
    b.idEntrada = e.fields.id;
    ajustes_.save(b);
    // The 2 comes from the ledger row alone. Storing the entry of 2 through the repository moves
    // no stock, and the refused row left nothing.
    EXPECT_EQ(estoque(arroz), 2);
}

TEST_F(Tabelas, SupplierLinksNewestWinsAndDieWithTheirProduct) {
    const auto arroz = salvar(QStringLiteral("Arroz"));
    const auto feijao = salvar(QStringLiteral("Feijão"));
    ProdutoFornecedorRepositoryLocal links;
    // A null criado leaves the creation time unset, so that save has to fill it in. The link is
    // returned because the deletion below needs its key.
    auto link = [&](const ProdutoDto &p, const QString &unidade, double fator, const char *criado) {
        ProdutoFornecedorDto l;
        l.cpfCnpjFornecedor = QStringLiteral("11222333000181");
        l.idProduto = *p.fields.id;
        l.unidadeNota = unidade;
        l.quantidadeProduto = fator;
        if (criado) l.fields.dataHoraCriado = dateTimeFromIso(QString::fromLatin1(criado));
        links.save(l);
        return l;
    };
    link(arroz, QStringLiteral("CX"), 6, "2026-01-01T08:00:00.000");
    // Same supplier, product and unit as the line before, a month later and with another factor:
    // both rows stay, and the newer one answers.
    link(arroz, QStringLiteral("CX"), 12, "2026-02-01T08:00:00.000");
    const auto antigo = link(feijao, QStringLiteral("FD"), 10, "2026-01-01T08:00:00.000");
    links.deleteRecord(antigo);
    // Takes the place of the deleted link for the same supplier, product and unit.
    link(feijao, QStringLiteral("FD"), 20, nullptr);

    ProdutoFornecedorService service(std::make_shared<ProdutoFornecedorRepositoryLocal>());
    EXPECT_EQ(service.getProdutoFornecedor(QStringLiteral("11222333000181"), *arroz.fields.id, QStringLiteral("CX"))->quantidadeProduto, 12);
    // The unit is matched by exact case: "cx" doesn't find "CX".
    EXPECT_FALSE(service.getProdutoFornecedor(QStringLiteral("11222333000181"), *arroz.fields.id, QStringLiteral("cx")));
    // Two links for arroz and the live one for feijão; the deleted one isn't listed.
    EXPECT_EQ(links.getByCnpjFornecedor(QStringLiteral("11222333000181")).size(), 3u);
    EXPECT_TRUE(links.getByCnpjFornecedor(QStringLiteral("99999999000199")).empty());
    EXPECT_EQ(linhas("produto_fornecedor", "data_hora_criado IS NULL"), 0) << "a link without time is created now";

    // Read before the product is deleted, to compare with the value afterwards.
    const QString apagadoAntes = scalar("SELECT data_hora_deletado FROM produto_fornecedor WHERE id_produto_fornecedor = ?",
                                        {*antigo.fields.id})
                                     .toString();
    ProdutoDto sai = feijao;
    repo_.deleteRecord(sai);
    // Of three live links, feijão's was marked deleted along with its product.
    EXPECT_EQ(linhas("produto_fornecedor", "data_hora_deletado IS NULL"), 2) << "arroz keeps both";
    EXPECT_FALSE(service.getProdutoFornecedor(QStringLiteral("11222333000181"), *feijao.fields.id, QStringLiteral("FD")));
    EXPECT_EQ(scalar("SELECT data_hora_deletado FROM produto_fornecedor WHERE id_produto_fornecedor = ?", {*antigo.fields.id})
                  .toString(),
              apagadoAntes)
        << "an already deleted link keeps its time";
}

TEST_F(Tabelas, PurchaseInvoiceKeyIsUniqueAfterTrimmingWhileLive) {
    NotaFiscalCompraRepositoryLocal notas;
    auto a = nota(kChave);
    notas.save(a);
    // The blanks are stripped before the key is compared, so this is the same invoice as the
    // first.
    auto b = nota(QStringLiteral("  ") + kChave + QStringLiteral(" "));
    EXPECT_TRUE(falha([&] { notas.save(b); }).contains(QStringLiteral("Nota fiscal já importada.")));
    // The search doesn't strip blanks, so callers have to pass the key exactly as it is stored.
    EXPECT_FALSE(notas.getByChaveAcesso(kChave + QStringLiteral(" ")));
    ASSERT_TRUE(notas.getByChaveAcesso(kChave));
    EXPECT_EQ(notas.getByChaveAcesso(kChave)->xmlCompactado, QByteArray("PK-zip"));

    notas.deleteRecord(a);
    // Deleting keeps the row but drops its compressed XML, so the content can't be recovered from
    // a deleted invoice.
    EXPECT_TRUE(scalar("SELECT xml_compactado FROM nota_fiscal_compra WHERE id_nota_fiscal_compra = ?", {*a.fields.id}).isNull());
    auto c = nota(QStringLiteral(" ") + kChave);
    EXPECT_EQ(falha([&] { notas.save(c); }), QString()) << "a deleted invoice no longer holds its key";
    c.numero = 5;
    // An update must not take the invoice's own row for a duplicate of its key.
    EXPECT_EQ(falha([&] { notas.update(c); }), QString());
}

TEST_F(Tabelas, PurchaseInvoiceListFilters) {
    NotaFiscalCompraRepositoryLocal notas;
    const QDateTime agora = QDateTime::currentDateTime();
    auto velha = nota(QString(44, '1'), agora.addDays(-10));
    // This invoice still waits for its XML, so the content is removed to match its state.
    velha.situacao = EnumSituacaoNotaFiscalCompra::aguardandoXml;
    velha.xmlCompactado.reset();
    auto nova = nota(QString(44, '2'), agora);
    auto apagada = nota(QString(44, '3'), agora.addDays(-1));
    notas.save(velha);
    notas.save(nova);
    notas.save(apagada);
    notas.deleteRecord(apagada);

    // An empty list of situations means no filter, not an empty result.
    const auto todas = notas.filtrar(std::nullopt, std::nullopt, {});
    ASSERT_EQ(todas.size(), 2u);
    EXPECT_EQ(todas[0].base.id, nova.fields.id) << "newest emission first";
    EXPECT_EQ(todas[1].situacao, EnumSituacaoNotaFiscalCompra::aguardandoXml);
    // Starting two days back drops the ten-day-old invoice, and the one of yesterday is deleted,
    // so one is left.
    EXPECT_EQ(notas.filtrar(agora.addDays(-2), std::nullopt, {}).size(), 1u);
    EXPECT_EQ(notas.filtrar(std::nullopt, std::nullopt, {EnumSituacaoNotaFiscalCompra::aguardandoXml}).size(), 1u);
    // With the fourth argument true a deleted invoice can be found by its key; with false, as on
    // the next line, the same key finds nothing.
    EXPECT_EQ(notas.filtrar(std::nullopt, std::nullopt, {}, true, apagada.fields.id).size(), 1u);
    EXPECT_TRUE(notas.filtrar(std::nullopt, std::nullopt, {}, false, apagada.fields.id).empty());
    EXPECT_EQ(falha([&] { notas.filtrar(agora, agora.addDays(-1), {}); }),
              QStringLiteral("Data inicial deve ser menor ou igual a data final."));
    // Of the two live invoices just one is listed. Marking velha below empties the list, so it was
    // velha.
    EXPECT_EQ(notas.getAllNotasSemManifestacao().size(), 1u);
    db_->transaction([&](Transaction &txn) { notas.updateManifestacaoRealizada(*velha.fields.id, txn, true); });
    EXPECT_TRUE(notas.getAllNotasSemManifestacao().empty());
}

}  // namespace
