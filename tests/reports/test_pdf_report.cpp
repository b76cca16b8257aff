#include "app/shared/reports/pdf/report/pdf_report.h"
#include "tests/reports/pdf_tools.h"
#include "tests/reports/print_qstring.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

namespace {

std::vector<ReportColumn> columns() {
    return {{"Data", 2, ReportAlignment::center, {.customTotalizador = QStringLiteral("Qtd.: 3")}},
            {"Cliente", 5, ReportAlignment::centerLeft},
            {"Total R$", 2, ReportAlignment::centerRight, {.totalizar = true, .typeFormat = TypeFormat::moneyWithoutSymbol}}};
}

Report report(int rows) {
    Report r;
    r.title = QStringLiteral("Vendas do Dia");
    r.subtitle = QStringLiteral("Mercado Aurora");
    r.filters = {{QStringLiteral("Período: "), QStringLiteral("01/03/2026 até 31/03/2026")}};
    r.columns = columns();
    for (int i = 0; i < rows; ++i)
        r.rows.push_back({QStringLiteral("05/03/2026"), QStringLiteral("Cliente %1").arg(i + 1), 10.0 + i});
    r.footer = QStringLiteral("* O valor total considera os descontos.\n* O valor total não considera taxas.");
    return r;
}

QByteArray pngLogo() {
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    image.save(&b, "PNG");
    return bytes;
}

QString write(const PdfReport &r, const QString &name) {
    const QFileInfo file = r.generate();
    EXPECT_TRUE(file.exists());
    return keepCopy(file.absoluteFilePath(), name);
}

// The gray of a shaded row somewhere in a rendered page.
bool hasShade(const QString &png) {
    const QImage image(png);
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (image.pixelColor(x, y) == QColor(224, 224, 224)) return true;
    return false;
}

}  // namespace

TEST(PdfReport, HeaderFiltersShadedRowsTotalsAndNotes) {
    Report r = report(3);
    r.logo = pngLogo();
    r.showLogo = true;
    const QString path = write(PdfReport::fromReport(r), QStringLiteral("report-simple.pdf"));
    EXPECT_EQ(pdfPages(path), 1);
    const QString text = pdfText(path, true);
    for (const char *t : {"Mercado Aurora", "Vendas do Dia", "Data de impressão:", "Período:", "01/03/2026 até 31/03/2026",
                          "Cliente 3", "Qtd.: 3", "33,00", "O valor total não considera taxas."})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t;
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Cliente 1\\s+10,00")).match(text).hasMatch()) << text.toStdString();
    const QStringList pages = renderPages(path);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(hasShade(pages[0]));
    EXPECT_TRUE(pdfFonts(path).contains(QStringLiteral("yes")));
}

TEST(PdfReport, LongTableGoesOnWithoutTitleRowAndNumbersEveryPage) {
    const QString path = write(PdfReport::fromReport(report(120)), QStringLiteral("report-long.pdf"));
    const int pages = pdfPages(path);
    ASSERT_GE(pages, 3);
    const QStringList perPage = pdfText(path, true).split(QLatin1Char('\f'));
    for (int i = 0; i < pages; ++i) {
        SCOPED_TRACE(i);
        const QStringList lines = perPage[i].trimmed().split(QLatin1Char('\n'));
        EXPECT_EQ(lines.back().trimmed(), QString::number(i + 1));
        EXPECT_EQ(perPage[i].contains(QStringLiteral("Total R$")), i == 0);
    }
    EXPECT_TRUE(perPage[pages - 1].contains(QStringLiteral("Cliente 120")));
}

TEST(PdfReport, NoRowsNoTotalsRowAndNoFilterBlock) {
    Report r = report(0);
    r.filters.clear();
    r.showLogo = true;  // no logo bytes: the strip takes its place
    const QString path = write(PdfReport::fromReport(r), QStringLiteral("report-empty.pdf"));
    const QString text = pdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("Total R$")));
    EXPECT_FALSE(text.contains(QStringLiteral("Qtd.: 3")));
    EXPECT_FALSE(text.contains(QStringLiteral("Período")));
}

TEST(PdfReport, GroupsWithTheirTotalsThenTotaisOnALandscapePage) {
    PdfReport r = PdfReport::fromReport(report(5));
    r.orientation = ReportOrientation::landscape;
    r.groupBy = [](const std::vector<ReportRow> &rows) {
        std::vector<PdfReportTableGroup> groups;
        groups.push_back({PdfReportTableGroup::textHeader(QStringLiteral("Grupo Norte")), {rows[0], rows[1]}});
        groups.push_back({PdfReportTableGroup::textHeader(QStringLiteral("Grupo Sul")), {rows[2], rows[3], rows[4]}});
        return groups;
    };
    const QString path = write(r, QStringLiteral("report-groups.pdf"));
    EXPECT_TRUE(pdfInfo(path).contains(QStringLiteral("842 x 595 pts"))) << pdfInfo(path).toStdString();
    const QString text = pdfText(path, true);
    const qsizetype norte = text.indexOf(QStringLiteral("Grupo Norte")), sul = text.indexOf(QStringLiteral("Grupo Sul")),
                    totais = text.indexOf(QStringLiteral("TOTAIS"));
    ASSERT_TRUE(norte >= 0 && sul > norte && totais > sul) << text.toStdString();
    EXPECT_TRUE(text.mid(norte, sul - norte).contains(QStringLiteral("21,00")));   // 10 + 11
    EXPECT_TRUE(text.mid(sul, totais - sul).contains(QStringLiteral("39,00")));    // 12 + 13 + 14
    EXPECT_TRUE(text.mid(totais).contains(QStringLiteral("60,00")));

    r.getColumns = [] { return std::vector<ReportColumn>{{"Cliente", 1, ReportAlignment::centerLeft}}; };
    r.getRowValues = [](const ReportRow &row) { return ReportRow{row[1]}; };
    const QString plain = pdfText(write(r, QStringLiteral("report-groups-untotalled.pdf")));
    EXPECT_TRUE(plain.contains(QStringLiteral("Grupo Sul")));
    EXPECT_FALSE(plain.contains(QStringLiteral("TOTAIS")));
}

TEST(PdfReport, FileNameOnTheTwelveHourClock) {
    const QDate day(2026, 3, 5);
    EXPECT_EQ(twelveHourStamp(QDateTime(day, QTime(1, 5, 0))), QStringLiteral("20260305010500"));
    EXPECT_EQ(twelveHourStamp(QDateTime(day, QTime(13, 5, 0))), QStringLiteral("20260305010500"));
    EXPECT_EQ(twelveHourStamp(QDateTime(day, QTime(0, 0, 7)), QStringLiteral(" ")), QStringLiteral("2026030512 0007"));
    const QFileInfo f = PdfReport::fromReport(report(1)).generate();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^vendas_do_dia\\d{14}\\.pdf$")).match(f.fileName()).hasMatch());
}
