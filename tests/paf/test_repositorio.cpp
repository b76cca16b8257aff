/*
 * Reads fiscal register records through the repository and checks them against the shop that the
 * fixture seeds. A test first fills the database with produtos() or loja(), then takes a new
 * repository for each read, and may change single rows through db_ to read again. Lists of records
 * are mostly folded into short strings, so content, order and count are compared together.
 * Expected failures are AppExceptions whose message must match word for word. The period bounds of
 * day 5 and the fixture's clock, agora, are shared by the tests, so expected dates follow from
 * them.
 */
#include "platform/os/installation_settings.h"
#include "tests/paf/paf_fixture.h"

#include <functional>

namespace {

class Registros : public PAFFixture {
public:
    // Returns a new repository at each call, so a read after an UPDATE cannot reuse anything that
    // an earlier instance held.
    RegistroPAFNFCeRepository repo() { return RegistroPAFNFCeRepository(contexto()); }
    // Runs f and gives the message of the AppException it throws. If nothing is thrown the result
    // is a null string, which differs from the non-empty messages expected here, so a missing
    // error also fails the comparison. Exceptions of other types pass through to the test.
    static QString erro(const std::function<void()> &f) {
        try {
            f();
        } catch (const AppException &e) {
            return e.message();
        }
        return {};
    }
    // Looks up the stored sale code so that tests need not know how it is formed. The id must
    // belong to an existing sale, since the first row is taken without a check.
    QString codigoVenda(const QString &id) {
        return db_->query(QStringLiteral("SELECT codigo_venda FROM venda WHERE id_venda = ?"), {id}).first().first().toString();
    }
    // The end is the last millisecond of the day, so a sale at 23:59:59.500 would still count as
    // day 5.
    const QDateTime dia5Inicio = em(5, 0), dia5Fim = QDateTime(QDate(2026, 3, 5), QTime(23, 59, 59, 999));
};

TEST_F(Registros, EstablishmentComesFromTheCompanyRowAndItsAbsenceIsAnError) {
    produtos();
    const auto u1 = repo().getRegistroU1IdentificacaoEstabelecimento();
    EXPECT_EQ(u1.cpfCnpj, QStringLiteral("12.345.678/0001-90"));
    EXPECT_EQ(u1.inscricaoEstadual, QStringLiteral("255.123.456"));
    // A missing municipal registration is accepted and stays empty, while the state registration
    // below is required.
    EXPECT_TRUE(u1.inscricaoMunicipal.isEmpty());
    EXPECT_EQ(u1.razaoSocial, QStringLiteral("Açaí & Cia Ltda"));
    // Past the two-character register type, U1 and Z1 must be the same line for the same company.
    EXPECT_EQ(repo().getRegistroZ1IdentificacaoUsuario().montarLinhaArquivo().mid(2), u1.montarLinhaArquivo().mid(2));

    // A company row that exists but lacks the state registration has an error message of its own,
    // distinct from the one for no company at all.
    db_->execute(QStringLiteral("UPDATE dados_empresa SET inscricao_estadual = NULL"));
    EXPECT_EQ(erro([&] { repo().getRegistroU1IdentificacaoEstabelecimento(); }),
              QStringLiteral("A inscrição estadual da empresa não foi informada."));
    // The row is only marked as deleted, and a marked row has to count as absent.
    db_->execute(QStringLiteral("UPDATE dados_empresa SET data_hora_deletado = '2026-03-01T00:00:00.000'"));
    semEmpresa = true;
    for (const auto &f : std::vector<std::function<void()>>{[&] { repo().getRegistroU1IdentificacaoEstabelecimento(); },
                                                            [&] { repo().getRegistroZ1IdentificacaoUsuario(); }})
        EXPECT_EQ(erro(f), QStringLiteral("Não foi possível obter os dados da empresa."));
    // The product lists still come, with no establishment document.
    const auto p2 = repo().getRegistroP2RelacaoMercadoriasServicos();
    // Must stop the test when it fails, because front() on an empty vector is undefined.
    ASSERT_FALSE(p2.empty());
    EXPECT_TRUE(p2.front().cnpjEstabelecimento.isEmpty());
    // The 14 characters after the register type are the CNPJ field; an empty document is written
    // there as zeros, which keeps the line width.
    EXPECT_EQ(p2.front().montarLinhaArquivo().mid(2, 14), QString(14, QLatin1Char('0')));
    EXPECT_TRUE(repo().getRegistroE2RelacaoMercadoriasEmEstoque(EnumFiltroOpcaoEstoque::total, {}).front().cnpjEstabelecimento.isEmpty());
}

// Payments are totalled by form and by document type, so Pix gives two rows here: 50 under NFC-e
// and 5 under the non-taxable operation. Cash counts net of change, which is what lets the rows
// add up to the value of the sales.
TEST_F(Registros, DailyTotalsGiveEachFormWhatWasPaidInItAndAddUpToTheDaysSales) {
    loja();
    // A second cash line on the same sale adds only its own amount.
    db_->execute(QStringLiteral("INSERT INTO venda_forma_pagamento (id_venda_forma_pagamento, id_venda, id_dispositivo, forma_pagamento, "
                                "valor, valor_venda) VALUES ('vfp-extra', 'v1', ?, 0, 0, 0)"),
                 {dispositivo()});
    // 79,60 paid 50,00 in cash and 50,00 by Pix: 20,40 of the cash went back as change.
    comNota(pago(balcao(QStringLiteral("v9"), em(5, 15), {item(QStringLiteral("picanha"), 1, 79.6)}),
                 {{EnumFormaPagamento::dinheiro, 50}, {EnumFormaPagamento::pix, 50}}),
            nota(QStringLiteral("n16"), EnumModelo::NFCe, 16, em(5, 15), 79.6, false));
    // Two cash lines and a card on one sale of 30,00, no change.
    comNota(pago(balcao(QStringLiteral("v10"), em(5, 16), {item(QStringLiteral("cerveja"), 5, 6)}),
                 {{EnumFormaPagamento::dinheiro, 10}, {EnumFormaPagamento::cartaoDebito, 12}, {EnumFormaPagamento::dinheiro, 8}}),
            nota(QStringLiteral("n17"), EnumModelo::NFCe, 17, em(5, 16), 30, false));
    // By hand the day comes to 284.45: 214.45 in cash, 3 on credit, 50 and 5 by Pix and 12 on
    // debit. The sales give the same: 7 + 140.85 + 22 + 5 + 79.60 + 30.
    const auto a2 = repo().getRegistroA2TotalDiarioDeMeiosDePagamento(dia5Inicio, dia5Fim);
    struct Esperado {
        EnumFormaPagamento forma;
        EnumCodigoTipoDocumentoPAFNFCe tipo;
        double valor;
        // Filled in for the non-taxable row alone, which names its customer and sale code; totals
        // of fiscal notes expect both to be absent.
        std::optional<QString> documento, numero;
    } esperados[] = {  // in the order of the stored form codes
        // v1's 4,00 kept of 5,00, v2, v3, v9's 29,60 kept of 50,00 and v10's 18,00.
        {EnumFormaPagamento::dinheiro, EnumCodigoTipoDocumentoPAFNFCe::NFCe, 4 + 140.85 + 22 + 29.6 + 18, {}, {}},
        {EnumFormaPagamento::cartaoCredito, EnumCodigoTipoDocumentoPAFNFCe::NFCe, 3, {}, {}},
        {EnumFormaPagamento::pix, EnumCodigoTipoDocumentoPAFNFCe::NFCe, 50, {}, {}},
        {EnumFormaPagamento::pix, EnumCodigoTipoDocumentoPAFNFCe::OperacaoNaoTributavel, 5, QStringLiteral("111.444.777-35"),
         codigoVenda(QStringLiteral("v4"))},
        {EnumFormaPagamento::cartaoDebito, EnumCodigoTipoDocumentoPAFNFCe::NFCe, 12, {}, {}},
    };
    // Stops on a different count, since the loop below uses the same index for both lists.
    ASSERT_EQ(a2.size(), std::size(esperados));
    double soma = 0;
    for (size_t i = 0; i < a2.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a2[i].data, em(5, 0));
        EXPECT_EQ(a2[i].formaPagamento, esperados[i].forma);
        EXPECT_EQ(a2[i].tipoDocumento, esperados[i].tipo);
        EXPECT_DOUBLE_EQ(a2[i].valor, esperados[i].valor);
        EXPECT_EQ(a2[i].cpfCnpjCliente, esperados[i].documento);
        EXPECT_EQ(a2[i].numeroDocumento, esperados[i].numero);
        soma += a2[i].valor;
    }
    // Independent control total, taken straight from the sales table with the same bounds. They
    // are passed as text with milliseconds, so the last instant of the day stays inside BETWEEN.
    const double vendas = db_->query(QStringLiteral("SELECT SUM(valor_total) FROM venda WHERE data_hora_deletado IS NULL AND "
                                                    "data_hora_finalizada BETWEEN ? AND ?"),
                                     {dia5Inicio.toString(Qt::ISODateWithMs), dia5Fim.toString(Qt::ISODateWithMs)})
                              .first()
                              .first()
                              .toDouble();
    // Both sides are sums of doubles that may differ in the last bits, so they are compared as
    // rounded cents.
    EXPECT_DOUBLE_EQ(ext::toRound(soma, 2), ext::toRound(vendas, 2));
    // The next day: the NF-e and two cash notes.
    const auto dia6 = repo().getRegistroA2TotalDiarioDeMeiosDePagamento(em(6, 0), em(6, 23, 59));
    // The two cash notes of 3.50 fall into one NFC-e row of 7, and the NF-e keeps a row of its own
    // because its document type differs.
    ASSERT_EQ(dia6.size(), 2u);
    EXPECT_EQ(dia6[0].tipoDocumento, EnumCodigoTipoDocumentoPAFNFCe::NFCe);
    EXPECT_DOUBLE_EQ(dia6[0].valor, 7);
    EXPECT_EQ(dia6[1].formaPagamento, EnumFormaPagamento::cartaoDebito);
    EXPECT_EQ(dia6[1].tipoDocumento, EnumCodigoTipoDocumentoPAFNFCe::NFe);
}

// Checks the order of the product list, the code chosen for each product and its tax fields, then
// a tax code that cannot be mapped.
TEST_F(Registros, ProductsAreCodedByTheirOldestBarcodeAndTakeTheDefaultTaxSituation) {
    produtos();
    const auto p2 = repo().getRegistroP2RelacaoMercadoriasServicos();
    // Each product becomes code|unit|tax situation|rate|NCM. In "4|UN|F|0|-" the dash shows that
    // the NCM is absent, which is not the same as an empty one.
    QStringList linhas;
    for (const auto &p : p2)
        linhas << p.codigoProduto + QLatin1Char('|') + p.unidade + QLatin1Char('|') + codigoSituacaoTributaria(p.situacaoTributaria) +
                      QLatin1Char('|') + QString::number(p.aliquotaIcms) + QLatin1Char('|') + p.ncm.value_or(QStringLiteral("-"));
    EXPECT_EQ(linhas, QStringList({"2|KG|T|17|22021000", "4|UN|F|0|-", "7891000100103|UN|T|0|22021000", "7896045504831|UN|T|0|22021000"}));
    EXPECT_EQ(p2[0].cnpjEstabelecimento, QStringLiteral("12.345.678/0001-90"));

    // One product with a tax code that has no match makes the whole list fail; it is neither
    // skipped nor given the default.
    db_->execute(QStringLiteral("UPDATE produto SET cst_icms = '101' WHERE id_produto = 'agua'"));
    EXPECT_EQ(erro([&] { repo().getRegistroP2RelacaoMercadoriasServicos(); }), QStringLiteral("Situação tributária de ICMS não encontrada"));
}

TEST_F(Registros, StockListTakesEveryLiveProductOrOnlyTheChosenOnes) {
    produtos();
    // A stock that is NULL must still be listed; it comes out below as "-0", so a quantity of zero
    // does not get the plus sign.
    db_->execute(QStringLiteral("UPDATE produto SET qtd_estoque = NULL WHERE id_produto = 'cerveja'"));
    // Makes a chosen product that carries nothing but its id, which is enough for the partial
    // filter to find it.
    auto produto = [](const char *id) {
        ProdutoDto p;
        p.fields.id = QString::fromLatin1(id);
        return p;
    };
    // Joins description, sign code and quantity, so ten in stock reads "+10" and a shortage of two
    // and a half reads "-2.5".
    auto resumo = [](const std::vector<RegistroE2RelacaoMercadoriasEmEstoquePAFNFCeDto> &e2) {
        QStringList l;
        for (const auto &e : e2)
            l << e.descricao + QLatin1Char(' ') + codigoMensuracaoEstoque(e.mensuracaoEstoque) + QString::number(e.quantidadeEstoque);
        return l;
    };
    // Under the total filter the chosen products are ignored: only the water is passed, yet all
    // four products return.
    EXPECT_EQ(resumo(repo().getRegistroE2RelacaoMercadoriasEmEstoque(EnumFiltroOpcaoEstoque::total, {produto("agua")})),
              QStringList({"Picanha +10", "Pão de Queijo -2.5", "Água Mineral 500ml +10", "Cerveja “Serrana” nº 2 – 350ml -0"}));
    // The result keeps the list's own order, not that of the selection: the water is asked for
    // first and comes second. The chosen "copo" yields no line at all.
    const auto parcial =
        repo().getRegistroE2RelacaoMercadoriasEmEstoque(EnumFiltroOpcaoEstoque::parcial, {produto("agua"), produto("pao"), produto("copo")});
    EXPECT_EQ(resumo(parcial), QStringList({"Pão de Queijo -2.5", "Água Mineral 500ml +10"}));
    EXPECT_EQ(parcial[0].dataPrimeira, agora);
    EXPECT_EQ(parcial[0].dataSegunda, agora);
    // An empty selection under the partial filter means no products; it must not fall back to the
    // full list.
    EXPECT_TRUE(repo().getRegistroE2RelacaoMercadoriasEmEstoque(EnumFiltroOpcaoEstoque::parcial, {}).empty());
    // A product record without id matches nothing; a quote in it is only a value.
    EXPECT_TRUE(repo().getRegistroE2RelacaoMercadoriasEmEstoque(EnumFiltroOpcaoEstoque::parcial, {ProdutoDto{}, produto("x' OR '1'='1")}).empty());
}

// The item number runs on from one note to the next: note 11 takes 1 and 2, and note 12 goes on
// with 3 and 4 instead of starting again.
TEST_F(Registros, OfflineNoteItemsAreNumberedAcrossNotesWithTheirPartialTotalisers) {
    loja();
    const auto j2 = repo().getRegistroJ2DetalhesDaNFCeEmitidasEmContingencia(dia5Inicio, dia5Fim);
    // Fields are item, note, product code, partial totaliser and decimals of the quantity. Product
    // 2, sold by KG at a rate of 17, gives T0017 with 3 decimals; a taxed product with rate 0
    // gives T0000, and situation F stands without digits.
    QStringList linhas;
    for (const auto &j : j2)
        linhas << j.numeroItem + QLatin1Char(' ') + j.numero + QLatin1Char(' ') + j.codigoProduto + QLatin1Char(' ') + j.totalizadorParcial +
                      QLatin1Char(' ') + QString::number(j.casasDecimaisQuantidade);
    // The cancelled water of note 12 is not one of its items.
    EXPECT_EQ(linhas, QStringList({"1 11 2 T0017 3", "2 11 7896045504831 T0000 0", "3 12 7896045504831 T0000 0", "4 12 4 F 0"}));
    // Day 6 has notes, as the next test shows, but none of them was issued offline, so the list is
    // empty.
    EXPECT_TRUE(repo().getRegistroJ2DetalhesDaNFCeEmitidasEmContingencia(em(6, 0), em(6, 23, 59)).empty());
}

// The list takes in notes 13 and 14 although the monthly totals by CPF or CNPJ leave them out, and
// the NF-e stands among the NFC-e.
TEST_F(Registros, NotesOfThePeriodOfEveryModelAndStatus) {
    loja();
    const auto j1 = repo().getRegistroJ1NFCeEmitidas(dia5Inicio, em(6, 23, 59));
    // Fields are number, emission type, net total and buyer, with a dash for no buyer. Order does
    // not follow the number: NF-e 1 comes after note 12. Buyer documents appear both with and
    // without punctuation, so they are not brought to one form here.
    QStringList linhas;
    for (const auto &j : j1)
        linhas << j.numero + QLatin1Char(' ') + j.tipoEmissao + QLatin1Char(' ') + QString::number(j.valorTotalLiquido) + QLatin1Char(' ') +
                      j.cpfCnpjAdquirente.value_or(QStringLiteral("-"));
    EXPECT_EQ(linhas, QStringList({"10 1 7 -", "11 9 140.85 111.444.777-35", "12 9 22 -", "1 1 60 11.222.333/0001-81",
                                   "13 1 3.5 11144477735", "14 1 3.5 11144477735"}));
    // A note lacking its access key fails the whole list, and the message gives number and series
    // so that the user can find it.
    db_->execute(QStringLiteral("UPDATE nota_fiscal SET chave_acesso = '' WHERE id_nota_fiscal = 'n12'"));
    EXPECT_EQ(erro([&] { repo().getRegistroJ1NFCeEmitidas(dia5Inicio, dia5Fim); }),
              QStringLiteral("A nota fiscal nº 12 série 1 não tem chave de acesso."));
}

// Tables and customer tabs share one list ordered by opening time, 19:05 to 21:30, and not by kind
// or number. The cancelled item of table 4 has to remain visible among its items.
TEST_F(Registros, OpenTablesAndTabsWithTheirItems) {
    loja();
    const auto s2 = repo().getRegistroS2MesaContaDeClienteAbertas();
    QStringList abertas;
    // The opening time is dereferenced unchecked, so each open table or tab must have one.
    for (const auto &s : s2)
        abertas << s.numeroDaMesaOuContaClienteDisplay() + QLatin1Char(' ') + ext::formatted(*s.dataHoraCriado) + QLatin1Char(' ') +
                       s.codigoVenda;
    EXPECT_EQ(abertas, QStringList({"Mesa 4 05/03/2026 19:05 001." + codigoVenda(QStringLiteral("m4")),
                                    "Conta de cliente 12 05/03/2026 20:40 001." + codigoVenda(QStringLiteral("c12")),
                                    "Mesa 5 05/03/2026 21:00 001." + codigoVenda(QStringLiteral("m5")),
                                    "Conta de cliente 5 05/03/2026 21:30 001." + codigoVenda(QStringLiteral("c5"))}));
    QStringList itens;
    // Keeps the items of table 4; the order they arrive in is part of the check.
    for (const auto &s : repo().getRegistroS3ItensMesaContaDeClienteAbertas())
        if (s.identificador == QLatin1String("4")) itens << s.descricaoProduto + QLatin1Char(' ') + QString::number(s.quantidade);
    // The cancelled half kilo stays as a line of its own, marked in the description, beside the
    // Picanha line that was kept.
    EXPECT_EQ(itens, QStringList({"Picanha (cancelado) 0.5", "Cerveja “Serrana” nº 2 – 350ml 2", "Picanha 0.5", "Água Mineral 500ml 1"}))
        << itens.join(QLatin1Char('|')).toStdString();

    // A stored opening time that cannot be parsed must raise an error instead of giving a record
    // without a time.
    db_->execute(QStringLiteral("UPDATE venda_atendimento SET data_hora_criado = 'ontem' WHERE id_venda_atendimento = 'at-c5'"));
    EXPECT_EQ(erro([&] { repo().getRegistroS2MesaContaDeClienteAbertas(); }),
              QStringLiteral("Houve um erro ao converter a data e hora de abertura."));
}

TEST_F(Registros, TransfersAreGroupedByTheTableOrTabThatReceivedThem) {
    loja();
    // Writes each group as "destination <- origin: product, ...", so one string shows both ends of
    // the transfer and the order of its items.
    auto grupos = [&] {
        QStringList l;
        for (const auto &g : repo().getRegistroTransferenciasEntreMesas()) {
            QStringList itens;
            for (const auto &i : g.itens) itens << i.mesaContaClienteOrigemDisplay() + QStringLiteral(": ") + i.descricaoProduto;
            l << g.mesaContaClienteDestinoDisplay + QStringLiteral(" <- ") + itens.join(QStringLiteral(", "));
        }
        return l;
    };
    // Tab 12 is the origin each time, yet there are three groups, because the receiving table or
    // tab is what forms a group.
    EXPECT_EQ(grupos(), QStringList({"Mesa 4 <- Conta de cliente 12: Picanha, Conta de cliente 12: Água Mineral 500ml",
                                     "Mesa 5 <- Conta de cliente 12: Água Mineral 500ml",
                                     "Conta de cliente 5 <- Conta de cliente 12: Água Mineral 500ml"}));
    // A moved line cancelled later is no longer listed.
    db_->execute(QStringLiteral("UPDATE venda_item SET cancelado = 1 WHERE id_venda = 'm5' AND id_venda_item IN "
                                "(SELECT id_venda_item FROM venda_item_transferencia)"));
    // Table 5 had received a single item, so its group disappears altogether: three groups become
    // two, with no empty one left.
    EXPECT_EQ(grupos().size(), 2);
}

TEST_F(Registros, SalesIdentifiedByCpfOrCnpjLeaveOutCancelledAndDeniedNotes) {
    loja();
    // Gives one line per buyer for a month of 2026: document, total, first and last sale. An empty
    // filter takes all buyers, and the month defaults to March.
    auto z4 = [&](const QString &filtro, int mes = 3) {
        QStringList l;
        for (const auto &z : repo().getRegistroZ4TotalizacaoSaidasAoCpfCnpj(2026, mes, filtro))
            l << z.cpfCnpj + QLatin1Char(' ') + QString::number(z.totalMensal) + QLatin1Char(' ') + ext::formatted(z.dataPrimeiraSaida) +
                     QLatin1Char(' ') + ext::formatted(z.dataUltimaSaida);
        return l;
    };
    // Documents come out as bare digits, even where the note holds punctuation. Notes 13 and 14,
    // of 3.50 each for 11144477735, are left out; counting them would turn 140.85 into 147.85.
    const QStringList todos{"11144477735 140.85 05/03/2026 10:00 05/03/2026 10:00", "11222333000181 60 06/03/2026 09:00 06/03/2026 09:00"};
    EXPECT_EQ(z4(QString()), todos);
    // The filter matches with or without punctuation, as this call and the next show.
    EXPECT_EQ(z4(QStringLiteral("111.444.777-35")), QStringList{todos[0]});
    EXPECT_EQ(z4(QStringLiteral("11222333000181")), QStringList{todos[1]});
    EXPECT_TRUE(z4(QStringLiteral("999.999.999-99")).isEmpty());
    EXPECT_TRUE(z4(QString(), 2).isEmpty());
    // The sale of 2 April shows up here and is missing from March, so the month bounds separate
    // the two.
    EXPECT_EQ(z4(QString(), 4), QStringList({"11144477735 3.5 02/04/2026 09:00 02/04/2026 09:00"}));
    EXPECT_EQ(repo().getRegistroZ4TotalizacaoSaidasAoCpfCnpj(2026, 3, QString()).front().dataHoraGeracao, agora);
}

TEST_F(Registros, DeveloperAndApplicationIdentificationComeFromTheInstallationAndTheVersion) {
    // These overrides are global to the process and must be cleared below, or later tests would
    // read them.
    os::InstallationSettings::setForTesting(QString::fromLatin1(RegistroPAFNFCeRepository::kChaveCnpj), QStringLiteral("98.765.432/0001-10"));
    os::InstallationSettings::setForTesting(QString::fromLatin1(RegistroPAFNFCeRepository::kChaveRazaoSocial), QStringLiteral("Dev Ltda"));
    const auto z2 = repo().getRegistroZ2IdentificacaoEmpresaDesenvolvedora();
    EXPECT_EQ(z2.cpfCnpj, QStringLiteral("98.765.432/0001-10"));
    EXPECT_EQ(z2.razaoSocial, QStringLiteral("Dev Ltda"));
    // The address was not set, and a missing developer detail gives an empty field, not an error.
    EXPECT_TRUE(z2.endereco.isEmpty());
    os::InstallationSettings::setForTesting(QString::fromLatin1(RegistroPAFNFCeRepository::kChaveCnpj), std::nullopt);
    os::InstallationSettings::setForTesting(QString::fromLatin1(RegistroPAFNFCeRepository::kChaveRazaoSocial), std::nullopt);
    EXPECT_TRUE(repo().getRegistroZ2IdentificacaoEmpresaDesenvolvedora().cpfCnpj.isEmpty());
    const auto z3 = repo().getRegistroZ3IdentificacaoDoAplicativo();
    // Four fields are joined without separators to be checked at once; a new version number has to
    // be changed here too.
    EXPECT_EQ(z3.nomeAplicativo + z3.versao + z3.nomeBancoDados + z3.nomeSistema,
              QStringLiteral("Zantrel16.4.0Banco de dados internoPAF-NFC-e Local"));
}

}  // namespace
