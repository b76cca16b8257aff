/*
 * Exports small tables through CsvReport and checks what reaches the disk. Most checks read the
 * file back with an independent CSV parser and compare cells, while byte and string checks cover
 * what such a parser hides: line ends, quoting and a byte order mark. Further tests cover values
 * of the wrong type and how the file is named. The files land in the application's temporary
 * folder.
 */
#include "app/shared/reports/csv/csv_report.h"
#include "app/shared/utils/custom_temp_folder_utils.h"
#include "tests/reports/pdf_tools.h"
#include "tests/reports/print_qstring.h"

#include <QFile>
#include <QThread>

namespace {

// The money format separates the symbol from the amount with a no-break space; an ordinary space
// in the expectation would not match.
const QString nbsp = QString(QChar(0x00A0));

// The expected rows are the cells after parsing, without quoting: titles first, then the data,
// then the totals line if a column is totalled.
struct CsvCase {
    const char *name;
    std::vector<ReportColumn> columns;
    std::vector<std::vector<QVariant>> rows;
    std::vector<QStringList> expected;
};

}  // namespace

TEST(CsvReport, CasesReadBackByAnIndependentParser) {
    // Rules behind the less obvious rows: a totalled column gives a totals line even with no data,
    // and the custom totals text is left out, so its cell is empty. An unformatted total is
    // written as a decimal, so 1 + 2 gives 3.0. Texts starting with =, +, - or @ get an apostrophe
    // in front, so that a spreadsheet doesn't take them for formulas; the negative numbers -5,00
    // and -2.0 stay as they are, and so does a=b, where the sign is not first.
    const std::vector<CsvCase> cases = {
        {"titles only", {{"Nome", 1, ReportAlignment::centerLeft}, {"Cidade", 1, ReportAlignment::centerLeft}}, {}, {{"Nome", "Cidade"}}},
        {"zero totals line",
         {{"Nome", 1, ReportAlignment::centerLeft, {.customTotalizador = QStringLiteral("Qtd.: 0")}},
          {"Total", 1, ReportAlignment::centerRight, {.totalizar = true, .typeFormat = TypeFormat::money}}},
         {},
         {{"Nome", "Total"}, {"", QStringLiteral("R$") + nbsp + QStringLiteral("0,00")}}},
        {"quotes and commas",
         {{"Produto, \"marca\"", 1, ReportAlignment::centerLeft}},
         {{QStringLiteral("Café \"Bom\", 500g")}, {QStringLiteral("linha\ncom quebra")}},
         {{"Produto, \"marca\""}, {QStringLiteral("Café \"Bom\", 500g")}, {QStringLiteral("linha\ncom quebra")}}},
        {"text column summed as 3.0",
         {{"Qtd", 1, ReportAlignment::centerRight, {.totalizar = true}}, {"Valor", 1, ReportAlignment::centerRight, {.typeFormat = TypeFormat::moneyWithoutSymbol}}},
         {{1, 2.5}, {2, 1234.5}},
         {{"Qtd", "Valor"}, {"1", "2,50"}, {"2", "1.234,50"}, {"3.0", ""}}},
        {"formula prefix on texts only",
         {{"Cliente", 1, ReportAlignment::centerLeft}, {"Saldo", 1, ReportAlignment::centerRight, {.typeFormat = TypeFormat::moneyWithoutSymbol}},
          {"Nota", 1, ReportAlignment::centerLeft}},
         {{QStringLiteral("=HYPERLINK(\"http://x\")"), -5.0, -2.0}, {QStringLiteral("+55 11"), 0.0, QStringLiteral("-frio")},
          {QStringLiteral("@soma"), 1.0, QStringLiteral("a=b")}},
         {{"Cliente", "Saldo", "Nota"},
          {QStringLiteral("'=HYPERLINK(\"http://x\")"), "-5,00", "-2.0"},
          {"'+55 11", "0,00", "'-frio"},
          {"'@soma", "1,00", "a=b"}}},
        {"shown value of a column",
         {{"Situação", 1, ReportAlignment::center, {.getRowValue = [](const QVariant &v) { return QVariant(v.toBool() ? QStringLiteral("Ativo") : QStringLiteral("Inativo")); }}}},
         {{true}, {false}},
         {{QStringLiteral("Situação")}, {"Ativo"}, {"Inativo"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const CsvReport report(QStringLiteral("Caso CSV"), c.columns, c.rows);
        const QFileInfo file = report.generate();
        QFile f(file.absoluteFilePath());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // A byte order mark would become part of the first title for readers that expect plain
        // UTF-8.
        EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
        // CRLF stands between lines and does not follow the last one.
        EXPECT_FALSE(bytes.endsWith("\r\n"));
        EXPECT_EQ(readCsv(file.absoluteFilePath()), c.expected);
    }
}

TEST(CsvReport, LinesEndInCrLfAndAmountsAreQuoted) {
    const CsvReport report(QStringLiteral("Vendas"), {{"Nome", 1, ReportAlignment::centerLeft}, {"Total", 1, ReportAlignment::centerRight, {.typeFormat = TypeFormat::formatted}}},
                           {{QStringLiteral("Ana"), 1.5}, {QStringLiteral("Bia"), 2.0}});
    // The decimal comma is also the field separator, so 1,5 needs quotes; 2.0 is shown as 2 and
    // needs none.
    EXPECT_EQ(CsvReport::toCsv(report.lines()), QStringLiteral("Nome,Total\r\nAna,\"1,5\"\r\nBia,2"));
    EXPECT_EQ(CsvReport::toCsv({}), QString());
}

TEST(CsvReport, WrongTypesFailWithoutWriting) {
    // The integer 3 is refused by the money format instead of being converted to a decimal.
    const CsvReport intInMoney(QStringLiteral("Falha"), {{"Total", 1, ReportAlignment::centerRight, {.typeFormat = TypeFormat::money}}}, {{3}});
    EXPECT_THROW(intInMoney.generate(), ReportTypeException);
    const CsvReport textTotalled(QStringLiteral("Falha"), {{"Total", 1, ReportAlignment::centerRight, {.totalizar = true}}}, {{QStringLiteral("x")}});
    // A text in a totalled column already fails while the lines are built, before there is
    // anything to write.
    EXPECT_THROW(textTotalled.lines(), ReportTypeException);
    // File names start with the title in lower case, so this pattern would catch a file left by
    // either report.
    EXPECT_TRUE(QDir(getCustomTemporaryDirectory()).entryList({QStringLiteral("falha*")}).isEmpty());
}

TEST(CsvReport, NameFromTitleAndTimeTwoExportsInASecondShareIt) {
    // Start at the beginning of a second so that both writes fall in it.
    while (QTime::currentTime().msec() > 300) QThread::msleep(20);
    // The wait above ends no later than 300 ms into a second, which leaves about 700 ms for both
    // exports.
    const CsvReport first(QStringLiteral("Negociações Do Mês"), {{"A", 1, ReportAlignment::centerLeft}}, {{QStringLiteral("primeiro")}});
    const CsvReport second(QStringLiteral("Negociações Do Mês"), {{"A", 1, ReportAlignment::centerLeft}}, {{QStringLiteral("segundo")}});
    const QFileInfo a = first.generate();
    const QFileInfo b = second.generate();
    EXPECT_EQ(a.absoluteFilePath(), b.absoluteFilePath());
    // The title is lower-cased and its spaces become underscores, while accents are kept; fourteen
    // digits of time follow, with nothing finer than seconds.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^negociações_do_mês\\d{14}\\.csv$")).match(b.fileName()).hasMatch()) << b.fileName().toStdString();
    EXPECT_EQ(a.absolutePath(), getCustomTemporaryDirectory().absolutePath());
    // Both exports share one path, so the content left there is that of the second.
    EXPECT_EQ(readCsv(b.absoluteFilePath()).back(), QStringList{"segundo"});
}
