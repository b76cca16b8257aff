#include "tests/danfe/danfe_notes.h"
#include "tests/reports/pdf_tools.h"

#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/utils/custom_temp_folder_utils.h"

#include <QFile>
#include <QImage>
#include <QPainter>

using namespace tessaly;

namespace {

QString nbsp(const QString &amount) { return QString(QChar(0x00A0)) + amount; }

QString write(const Danfe &danfe, const QString &name) {
    const QFileInfo file = danfe.generate();
    EXPECT_TRUE(file.exists());
    return keepCopy(file.absoluteFilePath(), name);
}

// Each text found after the one before it.
void expectInOrder(const QString &text, const QStringList &parts) {
    qsizetype at = 0;
    for (const QString &p : parts) {
        const qsizetype found = text.indexOf(p, at);
        EXPECT_GE(found, 0) << "missing after position " << at << ": " << p.toStdString() << "\n" << text.toStdString();
        if (found >= 0) at = found + p.size();
    }
}

}  // namespace

TEST(DanfeShared, FormatsMasksAndKeyBlocks) {
    EXPECT_EQ(DanfeFormat::money(1234.5), nbsp("1.234,50"));
    EXPECT_EQ(DanfeFormat::money(0), nbsp("0,00"));
    const QDateTime t(QDate(2025, 1, 5), QTime(7, 3, 9));
    EXPECT_EQ(DanfeFormat::date(t), QStringLiteral("05/01/2025 07:03:09"));
    EXPECT_EQ(DanfeFormat::date(t, false), QStringLiteral("05/01/2025"));
    EXPECT_EQ(Mask::cnpjOrCpf("123.456.789-09"), QStringLiteral("123.456.789-09"));
    EXPECT_EQ(Mask::cnpjOrCpf("12345678909"), QStringLiteral("123.456.789-09"));
    EXPECT_EQ(Mask::cnpjOrCpf("12345678000195"), QStringLiteral("12.345.678/0001-95"));
    EXPECT_EQ(Mask::cnpjOrCpf("123456789012"), QStringLiteral("123.456.789-01"));
    const QString key = QStringLiteral("41240512345678000195650010000001231123456780");
    EXPECT_EQ(ext::wordWrap(key).size(), 54);
    EXPECT_EQ(ext::wordWrap(key).split(' ').size(), 11);
    EXPECT_EQ(ext::wordWrap("abcde"), QStringLiteral("abcd e"));
    EXPECT_EQ(ext::wordWrap("abcd"), QStringLiteral("abcd"));
}

TEST(DanfeShared, ItemTotalsFromUnitPriceAndQuantity) {
    ProdInput p;
    p.cProd = "1";
    p.xProd = "Item";
    p.uCom = "KG";
    p.NCM = "22021000";
    p.CFOP = "5102";
    p.uTrib = "KG";
    p.qTrib = 2.5;
    p.vUnTrib = 3.1;
    p.qCom = 2.5;
    p.vUnCom = 3.1;
    p.vProd = 99;
    p.vDesc = 1.0;
    p.vFrete = 0.5;
    const _Item item(Det(Prod(p), std::nullopt, QStringLiteral("1")));
    EXPECT_DOUBLE_EQ(item.valorTotalBruto(), 7.75);
    EXPECT_DOUBLE_EQ(item.valorTotalLiquido(), 7.25);
}

TEST(DanfeShared, OtherModelsAreRefusedBeforeWriting) {
    const NFe nota = danfe_notes::nfce(1, "1", [](InfNFe &inf) { inf.ide->mod = QStringLiteral("57"); });
    try {
        Danfe(nota).generate();
        FAIL();
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Modelo não implementado."));
    }
    EXPECT_FALSE(QFile::exists(getCustomTemporaryDirectory().filePath("NFe" + nota.infNFe->chaveAcesso() + "-via-consumidor.pdf")));
}

TEST(DanfeNfce, OnlineNoteWithProtocolReadsInOrderAndItsQrCode) {
    const NFe nota = danfe_notes::nfce(3, "1", [](InfNFe &inf) {
        inf.det[0].infAdProd = QStringLiteral("Lote 42 | Validade 12/2025");
        inf.det[1].prod->vDesc = QStringLiteral("1.00");
        inf.pag->detPag[1].card->tBand = QStringLiteral("06");
    });
    const Danfe danfe(nota, danfe_notes::protocolo(), QStringLiteral("IBPT"), QStringLiteral("Entregar na portaria"),
                      std::nullopt, QStringLiteral("77"));
    const QFileInfo file = danfe.generate();
    EXPECT_EQ(file.fileName(), "NFe" + nota.infNFe->chaveAcesso() + "-via-consumidor.pdf");
    const QString path = keepCopy(file.absoluteFilePath(), "danfe-nfce-online.pdf");
    EXPECT_EQ(pdfPages(path), 1);
    const QString text = pdfText(path, true);
    expectInOrder(text, {"CNPJ: 12.345.678/0001-95", *nota.infNFe->emit_->xNome, "Rua XV de Novembro, 1000, Centro, Curitiba, PR",
                         "Documento Auxiliar da Nota Fiscal de Consumidor Eletrônica", "Código", "Descrição", "Vl Total",
                         "1001", *nota.infNFe->det[0].prod->xProd, "2", "UN", "4,50", "9,00", "Lote 42", "Validade 12/2025", "1002", "Desconto",
                         "Qtde. total de itens", "3", "Valor total R$", "27,00", "Desconto total R$", "1,00",
                         "Valor a Pagar R$", "FORMA PAGAMENTO", "VALOR PAGO R$", "Dinheiro", "22,50", "Cartão de Crédito", "5,00", "Elo",
                         "Troco R$", "0,50", "Consulte pela Chave de Acesso em",
                         ext::wordWrap(nota.infNFe->chaveAcesso()).section(' ', 0, 2), "CONSUMIDOR - CPF: 123.456.789-09",
                         "Maria Consumidora", "NFC-e nº 000000123", "Série 1", "Protocolo de autorização:",
                         "141240000123456", "Data de autorização", "31/05/2024",
                         "EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO", "Tributos Totais Incidentes",
                         "Fonte: IBPT", nota.infNFe->infAdic->infCpl->left(10), "Obrigado, volte sempre!", "Obs.: Entregar na portaria",
                         "Nro. atendimento: 77"});
    EXPECT_FALSE(text.contains("CONTINGÊNCIA"));
    EXPECT_FALSE(text.contains("CONTIGÊNCIA"));
    const QStringList pages = renderPages(path, 100);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(readCodes(pages[0]), QStringList{nota.infNFeSupl->qrCode()});
    EXPECT_TRUE(pdfFonts(path).contains("yes"));
}

TEST(DanfeNfce, OfflineAnonymousConsumerAndPageAsTallAsItsContent) {
    const NFe nota = danfe_notes::nfce(2, "9", [](InfNFe &inf) { inf.dest.reset(); });
    const QString path = write(Danfe(nota), "danfe-nfce-offline.pdf");
    const QString text = pdfText(path, true);
    expectInOrder(text, {"Documento Auxiliar", "EMITIDA EM CONTINGÊNCIA", "Pendente de autorização", "Consumidor não identificado",
                         "NFC-e nº", "Via consumidor", "EMITIDA EM CONTINGÊNCIA", "Pendente de autorização"});
    EXPECT_FALSE(text.contains("CONTIGÊNCIA"));
    EXPECT_FALSE(text.contains("Protocolo de autorização"));
    const QString small = pdfInfo(path);
    const QString big = pdfInfo(write(Danfe(danfe_notes::nfce(40)), "danfe-nfce-40.pdf"));
    auto height = [](const QString &info) {
        return QRegularExpression("Page size:\\s+[\\d.]+ x ([\\d.]+)").match(info).captured(1).toDouble();
    };
    EXPECT_GT(height(big), height(small) + 30 * 18);
    EXPECT_EQ(pdfPages(keepCopy(Danfe(danfe_notes::nfce(40)).generate().absoluteFilePath(), "danfe-nfce-40.pdf")), 1);
    const QStringList pages = renderPages(path, 100);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(readCodes(pages[0]), QStringList{nota.infNFeSupl->qrCode()});
}

namespace {

// A word of the page as pdftotext places it, in points.
struct Palavra {
    QString texto;
    double xMin, xMax;
};

// The page's width and its words, left to right and top to bottom.
std::pair<double, std::vector<Palavra>> palavras(const QString &pdf) {
    const QString html = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const double largura = QRegularExpression(QStringLiteral("<page width=\"([\\d.]+)\"")).match(html).captured(1).toDouble();
    std::vector<Palavra> out;
    static const QRegularExpression palavra(
        QStringLiteral("<word xMin=\"(-?[\\d.]+)\" yMin=\"-?[\\d.]+\" xMax=\"(-?[\\d.]+)\" yMax=\"-?[\\d.]+\">([^<]*)</word>"));
    for (auto it = palavra.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        out.push_back({m.captured(3).replace(QStringLiteral("&amp;"), QStringLiteral("&")), m.captured(1).toDouble(),
                       m.captured(2).toDouble()});
    }
    return {largura, out};
}

}  // namespace

// A state's consultation address wider than the page (no blank to break at)
// goes over lines inside the page's margins, whole; the contingency notice is
// spelt right.
TEST(DanfeNfce, ALongConsultationAddressStaysOnThePage) {
    const QString qrUrl = QStringLiteral("https://appnfc.sefa.pa.gov.br/portal-homologacao/view/consultas/nfce/nfceForm.seam");
    const NFe nota = danfe_notes::readBack(NFe(samples::infNfce(1, QStringLiteral("9")),
                                               InfNFeSupl(qrUrl, QStringLiteral("www.sefa.pa.gov.br/nfce/consulta"), QStringLiteral("2"),
                                                          QStringLiteral("0123456789ABCDEF0123456789ABCDEF0123")),
                                               std::make_shared<samples::FakeSigner>()));
    const QString path = write(Danfe(nota), "danfe-nfce-endereco-longo.pdf");
    const auto [largura, lista] = palavras(path);
    ASSERT_GT(largura, 590);
    qsizetype inicio = -1;
    for (size_t i = 0; i < lista.size(); ++i)
        if (inicio < 0 && lista[i].texto.contains(QStringLiteral("appnfc"))) inicio = qsizetype(i);
    ASSERT_GE(inicio, 0) << pdfText(path).toStdString();
    QString lido;
    for (size_t i = size_t(inicio); i < lista.size() && lido.size() < qrUrl.size(); ++i) {
        lido += lista[i].texto;
        EXPECT_GE(lista[i].xMin, 25 - 1) << lista[i].texto.toStdString();
        EXPECT_LE(lista[i].xMax, largura - 25 + 1) << lista[i].texto.toStdString();
    }
    EXPECT_EQ(lido, qrUrl);
    const QString text = pdfText(path, true);
    EXPECT_EQ(text.count(QStringLiteral("EMITIDA EM CONTINGÊNCIA")), 2);
    EXPECT_FALSE(text.contains("CONTIGÊNCIA"));
    const QStringList pages = renderPages(path, 100);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(readCodes(pages[0]), QStringList{nota.infNFeSupl->qrCode()});
}

TEST(DanfeNfe, ThreeItemsOnOnePageWithWhatTheNoteHolds) {
    const NFe nota = danfe_notes::nfe(3);
    const QString path = write(Danfe(nota, danfe_notes::protocolo()), "danfe-nfe-3.pdf");
    EXPECT_EQ(pdfPages(path), 1);
    const QString text = pdfText(path, true);
    const QString simplified = QString(text).simplified();
    for (const QString &t : {QStringLiteral("CONTROLE DO FISCO"), QStringLiteral("CHAVE DE ACESSO"), ext::wordWrap(nota.infNFe->chaveAcesso())})
        EXPECT_TRUE(simplified.contains(t)) << t.toStdString();
    expectInOrder(simplified, {"RECEBEMOS DE", "DANFE", "PÁGINA 1 de 1", "NATUREZA DA OPERAÇÃO",
                               "DESTINATÁRIO/REMETENTE", "98.765.432/0001-98", "CÁLCULO DO IMPOSTO",
                               "TRANSPORTADOR/VOLUMES TRANSPORTADOS", "FRETE POR CONTA", "DADOS DOS PRODUTOS/SERVIÇOS",
                               "INFORMAÇÕES COMPLEMENTARES", "RESERVADO AO FISCO"});
    EXPECT_FALSE(simplified.contains("COMPLEMEMTARES"));
    // The note's own nature of operation and carrier, not fixed texts.
    EXPECT_TRUE(simplified.contains(nota.infNFe->ide->natOp->left(20))) << simplified.toStdString();
    EXPECT_FALSE(simplified.contains("Venda de mercadoria de terceiros"));
    EXPECT_TRUE(simplified.contains("3 - Próprio Remetente"));
    EXPECT_FALSE(simplified.contains("Sem Frete"));
    EXPECT_TRUE(simplified.contains(*nota.infNFe->transp->transporta->xNome));
    EXPECT_TRUE(simplified.contains("Curitiba"));
    EXPECT_TRUE(simplified.contains("141240000123456 31/05/24"));
    // No exit time in the note: no date or time printed for it.
    EXPECT_FALSE(nota.infNFe->ide->dhSaiEnt.has_value());
    EXPECT_EQ(simplified.count(QDate::currentDate().toString("dd/MM/yyyy")), QDate::currentDate() == QDate(2024, 5, 31) ? 1 : 0);

    const QStringList pages = renderPages(path, 300);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(readCodes(pages[0]), QStringList{nota.infNFe->chaveAcesso()});
}

TEST(DanfeNfe, ManyItemsFlowOverPagesCountedInTheHeader) {
    const QString path = write(Danfe(danfe_notes::nfe(150)), "danfe-nfe-150.pdf");
    const int pages = pdfPages(path);
    ASSERT_GT(pages, 1);
    const QStringList perPage = pdfText(path, true).split('\f');
    EXPECT_TRUE(perPage[0].contains(QStringLiteral("PÁGINA 1 de %1").arg(pages))) << perPage[0].toStdString();
    EXPECT_TRUE(perPage[0].contains("INFORMAÇÕES COMPLEMENTARES"));
    EXPECT_FALSE(perPage[1].contains("DANFE"));
    EXPECT_FALSE(perPage[1].contains("CÓDIGO"));
    EXPECT_FALSE(perPage[1].contains("INFORMAÇÕES COMPLEMENTARES"));
    int rows = 0;
    for (const QString &page : perPage) rows += int(page.count("A-77"));
    EXPECT_EQ(rows, 150);
}

TEST(DanfeNfe, ItemIcmsFiguresOfASuppliersNote) {
    QFile f(QStringLiteral(TESSALY_FIXTURES_DIR "/nfe_fornecedor.xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    xml::Document doc = xml::parse(f.readAll());
    const NFe nota = NFe::parse(xml::root(doc));
    const QString path = write(Danfe(nota), "danfe-nfe-fornecedor.pdf");
    const QString text = pdfText(path, true);
    EXPECT_TRUE(text.contains("VENDA DE MERCADORIA ADQUIRIDA DE TERCEIROS"));
    EXPECT_TRUE(QRegularExpression("100,00\\s+18,00\\s+18,00").match(text).hasMatch()) << text.toStdString();
    EXPECT_TRUE(text.contains("0 - Emitente"));
    EXPECT_TRUE(text.contains(QDateTime::fromString("2024-04-15T10:00:00-03:00", Qt::ISODate).toLocalTime().toString("HH:mm:ss")));
}

TEST(DanfeShared, Code128BarsReadBack) {
    QImage image(966, 82, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        pdf::drawCode128C(p, QRectF(60, 10, 846, 62), QStringLiteral("41240512345678000195550020000045671876543218"));
    }
    const QString png = testOutputDir() + QStringLiteral("/code128.png");
    image.save(png);
    EXPECT_EQ(readCodes(png), QStringList{"41240512345678000195550020000045671876543218"});
}
