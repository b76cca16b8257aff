/*
 * Covers the paperwork of sales on credit: the booklet of instalments, the receipt for instalments
 * paid, and the receivables report grouped by customer. Each test builds its records by hand,
 * generates the PDF and searches the extracted text. Regular expressions tie a label to its amount
 * where finding the number alone would prove little.
 */
#include "app/shared/reports/pdf/receipt/receipt_crediario.h"
#include "tests/reports/pdf_tools.h"
#include "tests/reports/print_qstring.h"
#include "tests/reports/receipt_samples.h"

namespace {

// Takes the generated file and not the receipt, so that it also serves the PdfReport in the last
// test.
QString text(const QFileInfo &f, const QString &name) { return pdfText(keepCopy(f.absoluteFilePath(), name), true); }

// An instalment due in April 2026, so the day must lie between 1 and 30; the date is printed as
// dd/MM/yyyy.
ContaPagarReceberDto parcela(const QString &doc, int dia, double valor) {
    ContaPagarReceberDto c;
    c.documento = doc;
    c.vencimento = QDateTime(QDate(2026, 4, dia), QTime(0, 0));
    c.valor = valor;
    return c;
}

}  // namespace

TEST(PdfReceiptCrediario, BookletOfThreeInstalments) {
    const VendaDto v = receipt_samples::venda(1);
    const QString t = text(ReceiptCarnePagamento(receipt_samples::empresa(), v,
                                                 {parcela("25/1", 5, 100), parcela("25/2", 6, 100), parcela("25/3", 7, 100)})
                               .generate(),
                           "receipt-carne.pdf");
    // The layout text pads columns with a varying number of spaces, hence \s+ between the cells of
    // one row.
    EXPECT_TRUE(QRegularExpression("25/3\\s+07/04/2026\\s+100,00").match(t).hasMatch()) << t.toStdString();
    EXPECT_TRUE(QRegularExpression("Parcelas\\s+3").match(t).hasMatch());
    // Three instalments of 100 each.
    EXPECT_TRUE(QRegularExpression("TOTAL R\\$\\s+300,00").match(t).hasMatch());
    EXPECT_TRUE(t.contains(QString::fromUtf8("CARNÊ DE PAGAMENTO")));
}

TEST(PdfReceiptCrediario, ReceivedInstalmentsWithFineAndChange) {
    VendaDto v = receipt_samples::venda(1);
    // Paid for exactly its value, with no fine or interest, so it should print without a
    // breakdown.
    RecebimentoPagamentoDto exato = fixture::recebimento("r1", 100, QDateTime(QDate(2026, 4, 5), QTime()));
    exato.contaPagarReceber->documento = QStringLiteral("25/1");
    exato.valor = 100;
    // Paid late: 45 plus a fine of 5 gives the net 50.
    RecebimentoPagamentoDto multa = fixture::recebimento("r2", 45, QDateTime(QDate(2026, 3, 5), QTime()));
    multa.valor = 45;
    multa.multaReais = 5;
    multa.valorLiquido = 50;
    v.recebimentosPagamentos = {exato, multa};
    // 100 + 50 = 150 is due. The cash entry receives 200, so the change is 50, and the card entry
    // receives 0 and must not be listed.
    v.valorTotalLiquidoRecebimentos = 150;
    v.pagamento.formasPagamento[0].valorRecebimento = 200;
    v.pagamento.formasPagamento[1].valorRecebimento = 0;
    const QString t = text(ReceiptRecebimento(receipt_samples::empresa(), v).generate(), "receipt-recebimento.pdf");
    // Each instalment prints its due date once, so the second occurrence separates the two blocks.
    // The search resumes one character after the first hit, or it would find the same one again.
    const qsizetype segundo = t.indexOf("Vencimento:", t.indexOf("Vencimento:") + 1);
    const QString primeiro = t.left(segundo);
    // The original value is only worth a line when something was added to it, so it is missing for
    // the first instalment and present for the second, next to the fine.
    EXPECT_FALSE(primeiro.contains("Valor original:"));
    EXPECT_TRUE(t.mid(segundo).contains("Valor original:"));
    EXPECT_TRUE(t.mid(segundo).contains("Multa:"));
    EXPECT_FALSE(t.contains("Juros:"));
    EXPECT_TRUE(QRegularExpression("TROCO R\\$\\s+50,00").match(t).hasMatch()) << t.toStdString();
    EXPECT_FALSE(t.contains(QString::fromUtf8("Cartão de crédito")));
    EXPECT_TRUE(t.contains("Parcelas Recebidas"));
}

TEST(PdfReceiptCrediario, CustomerGroupsOfTheReceivablesReport) {
    ClienteDto ana;
    ana.fields.id = QStringLiteral("c1");
    ana.nome = QStringLiteral("Ana Souza");
    ana.fone = QStringLiteral("(41) 98888-7777");
    EnderecoDto e;
    e.logradouro = QStringLiteral("Rua das Flores");
    e.bairro = QStringLiteral("Batel");
    ana.clienteEnderecos.emplace_back(BaseDtoFields{}, e, true, QStringLiteral("c1"), QStringLiteral("Casa"));
    auto linha = std::make_shared<RecebimentoPagamentoStore>(parcela("25/1", 5, 100));
    linha->cliente = ana;
    // The same line is listed twice on purpose: the callback turns each into a row of 100, so the
    // customer's total is 200.
    const CabecalhoClienteWidget cabecalho({{QStringLiteral("c1"), {linha, linha}}},
                                           [](const RecebimentoPagamentoStore &) { return ReportRow{QStringLiteral("25/1"), 100.0}; });
    // The missing number leaves no gap or stray comma between street and district, but the leading
    // space and the three trailing ones are part of the result.
    EXPECT_EQ(CabecalhoClienteWidget::endereco(ana), QStringLiteral(" Rua das Flores, Batel   "));
    PdfReport r;
    r.title = QStringLiteral("Contas a receber");
    r.orientation = ReportOrientation::landscape;
    r.getColumns = [] {
        return std::vector<ReportColumn>{{"Documento", 1, ReportAlignment::center},
                                         {"Valor", 1, ReportAlignment::centerRight, {.totalizar = true, .typeFormat = TypeFormat::moneyWithoutSymbol}}};
    };
    // The plain rows stay empty because the groups supply all the data; the grouping function
    // ignores its argument.
    r.getRows = [] { return std::vector<ReportRow>{}; };
    // The header object is captured by reference, so it must outlive the generate() call below.
    r.groupBy = [&cabecalho](const std::vector<ReportRow> &) { return cabecalho.build(); };
    const QString t = text(r.generate(), "report-receivables.pdf");
    for (const char *s : {"Ana Souza", "Endereço:", "Rua das Flores, Batel", "Telefone:", "(41) 98888-7777", "200,00", "TOTAIS"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    // The customer has no e-mail, and its label must not be printed without a value.
    EXPECT_FALSE(t.contains("Email:"));
}
