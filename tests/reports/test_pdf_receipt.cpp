/*
 * Generates sale receipts as PDF files and reads them back with outside tools, comparing page
 * count, text and fonts. Each test starts from the shared sample sale and changes only what its
 * case needs: a very long sale, an id with path characters, or a delivery paid on arrival. Texts
 * that must be absent matter as much as those that must appear.
 */
#include "tests/reports/receipt_samples.h"
#include "tests/reports/pdf_tools.h"
#include "tests/reports/print_qstring.h"

#include "app/shared/utils/custom_temp_folder_utils.h"

namespace {

// Returns the path of the copy, which is the file the checks then read. The check is an EXPECT
// because a fatal assertion can't be used in a function that returns a value.
QString keep(const Receipt &r, const QString &name) {
    const QFileInfo f = r.generate();
    EXPECT_TRUE(f.exists());
    return keepCopy(f.absoluteFilePath(), name);
}

}  // namespace

TEST(PdfReceipt, SaleOfTwoHundredItemsIsOnePageWithoutDeletedPayments) {
    VendaDto v = receipt_samples::venda(200);
    v.observacao = QStringLiteral("Entregar após 18h");
    VendaClienteDto cliente;
    cliente.cpfCliente = QStringLiteral("123.456.789-09");
    cliente.nomeCliente = QStringLiteral("Maria Consumidora");
    cliente.foneCliente = QStringLiteral("(41) 99999-0000");
    v.cliente = cliente;
    const QString path = keep(ReceiptComprovanteNaoFiscalVenda(receipt_samples::empresa(), v), "receipt-venda-200.pdf");
    // The page has to grow with the content, since 200 items must not break onto a second one.
    EXPECT_EQ(pdfPages(path), 1);
    const QString text = pdfText(path, true);
    // Produto i199 is the last item, so finding it shows that the list was not cut short. The
    // street is expected in capitals although the sample has it in mixed case.
    for (const char *t : {"Mercado Aurora Ltda", "CNPJ: 12.345.678/0001-95", "IE: 9012345678", "RUA XV DE NOVEMBRO",
                          "NÃO É UM DOCUMENTO FISCAL", "VENDA", "CPF: 123.456.789-09", "Cliente: Maria Consumidora",
                          "Fone: (41) 99999-0000", "Descrição", "Vl Total", "Produto i199", "TOTAL R$", "Forma pagamento",
                          "Valor pago", "Dinheiro", "Data/Hora:", "Entregar após 18h", "Obrigado, volte sempre!"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(text.contains("Pix")) << "deleted payment listed";
    EXPECT_FALSE(text.contains("12.345,67"));
    // Nothing is added to the items in this sale, so the subtotal line is left out; the delivery
    // below has a fee and does show it.
    EXPECT_FALSE(text.contains("Sub Total"));
    const QString fonts = pdfFonts(path);
    EXPECT_TRUE(fonts.contains("LiberationSans")) << fonts.toStdString();
    // The first two lines of pdffonts are its column titles and a rule, so the font rows start at
    // index 2; the output also ends in an empty line, skipped here.
    for (const QString &line : fonts.split('\n').mid(2)) {
        if (line.trimmed().isEmpty()) continue;
        EXPECT_TRUE(line.contains(" yes ")) << line.toStdString();
    }
}

TEST(PdfReceipt, SaleIdFromOutsideStaysInsideTheTemporaryFolder) {
    VendaDto v = receipt_samples::venda(1);
    // Dots, slashes and the space are dropped from the id and the hyphen is kept, which leaves
    // etcxy-12 after the venda_n prefix.
    v.base.id = QStringLiteral("../../etc/x y-12");
    const QFileInfo f = ReceiptComprovanteNaoFiscalVenda(receipt_samples::empresa(), v).generate();
    EXPECT_EQ(f.fileName(), QStringLiteral("venda_netcxy-12.pdf"));
    EXPECT_EQ(f.absolutePath(), getCustomTemporaryDirectory().absolutePath());
}

TEST(PdfReceipt, ConferenceOfADeliveryChargedInCash) {
    VendaDto v = receipt_samples::venda(3);
    // Payment is collected on delivery, so the sale has no payments of its own and the payment
    // table must not appear.
    v.pagamento.formasPagamento.clear();
    v.base.id = QStringLiteral("venda-2");
    VendaDelivery d;
    d.tipoEntrega = EnumDeliveryTipoEntrega::entregaNoEndereco;
    VendaDeliveryPagamento pg;
    pg.momentoCobranca = EnumDeliveryMomentoCobranca::cobrancaNaEntrega;
    pg.formaPagamentoEntrega = EnumDeliveryFormaPagamentoEntrega::dinheiro;
    // Printed as the amount the customer needs change for, not as the change itself.
    pg.troco = 100;
    d.pagamento = pg;
    d.taxaEntrega = VendaDeliveryTaxaEntrega{QStringLiteral("Entrega"), 7};
    d.idCatalogoOnline = QStringLiteral("cat-1");
    d.codigoCatalogoOnline = QStringLiteral("1234");
    v.delivery = d;
    // The total must include the fee of 7 set above; the gap between items and total is what the
    // subtotal and fee lines explain.
    v.valorTotal = v.valorTotalLiquidoItens + 7;
    const QString path = keep(ReceiptConferencia(receipt_samples::empresa(), v), "receipt-conferencia.pdf");
    const QString text = pdfText(path, true);
    for (const char *t : {"CONFERÊNCIA - VENDA", "Sub Total R$", "Taxa de entrega R$", "7,00", "Catálogo Online | Código 1234",
                          "Pagamento em", "Troco para R$", "100,00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("Forma pagamento"));
    const QStringList pages = renderPages(path, 50);
    EXPECT_EQ(pages.size(), 1);
}
