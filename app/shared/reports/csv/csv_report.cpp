/*
 * Turns a report's columns and rows of variants into CSV text and a file on disk. Generating the
 * file builds the lines of cells, joins them into text, encodes that as UTF-8 and commits it.
 * Cells are formatted and guarded against formulas while the lines are built, but quoted only when
 * they are joined, so the lines themselves hold unquoted text.
 */
#include "app/shared/reports/csv/csv_report.h"

#include <QDateTime>
#include <QSaveFile>

namespace {

// A spreadsheet runs a cell that starts with one of these as a formula.
bool looksLikeFormula(const QString &text) {
    return !text.isEmpty() && QStringLiteral("=+-@").contains(text.front());
}

// Quotes only a cell that a comma, quote or line break would split: a,"b" becomes "a,""b""". Inner
// quotes are doubled before the outer pair is added, so the outer pair stays single.
QString field(const QString &text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\r')) &&
        !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

}  // namespace

CsvReport::CsvReport(QString title, std::vector<ReportColumn> columns, std::vector<std::vector<QVariant>> rows)
    : title_(std::move(title)), columns_(std::move(columns)), rows_(std::move(rows)) {}

CsvReport CsvReport::fromReport(const Report &report) { return CsvReport(report.title, report.columns, report.rows); }

std::vector<QStringList> CsvReport::lines() const {
    std::vector<QStringList> out;
    QStringList titles;
    for (const auto &c : columns_) titles << c.title;
    out.push_back(titles);

    // Only totalled columns hold a number here, so the others give a blank cell in the last line
    // instead of a zero.
    std::vector<std::optional<double>> totals(columns_.size());
    bool anyTotal = false;
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].totalizar) totals[i] = 0.0, anyTotal = true;

    for (const auto &row : rows_) {
        QStringList cells;
        // A row longer than the columns is cut, and a shorter one gives a shorter line.
        for (size_t i = 0; i < row.size() && i < columns_.size(); ++i) {
            const ReportColumn &col = columns_[i];
            // Sums the raw value, not the one displayed.
            if (col.totalizar) *totals[i] += TypeFormatExtension::totalValue(row[i], col.title);
            const QVariant shown = col.displayValue(row[i]);
            QString text = TypeFormatExtension::getFormattedValue(col.typeFormat, shown, col.title);
            // Only texts: a negative amount is a number and stays as it is.
            if (shown.metaType().id() == QMetaType::QString && looksLikeFormula(text)) text.prepend(QLatin1Char('\''));
            cells << text;
        }
        out.push_back(cells);
    }

    // With no rows the totals line still appears, with formatted zeros.
    if (anyTotal) {
        QStringList cells;
        for (size_t i = 0; i < columns_.size(); ++i)
            cells << (totals[i] ? TypeFormatExtension::getFormattedValue(columns_[i].typeFormat, *totals[i], columns_[i].title)
                                : QString());
        out.push_back(cells);
    }
    return out;
}

QString CsvReport::toCsv(const std::vector<QStringList> &lines) {
    QStringList out;
    out.reserve(qsizetype(lines.size()));
    for (const auto &line : lines) {
        QStringList fields;
        for (const auto &cell : line) fields << field(cell);
        out << fields.join(QLatin1Char(','));
    }
    return out.join(QStringLiteral("\r\n"));
}

QFileInfo CsvReport::generate() const {
    const QByteArray bytes = toCsv(lines()).toUtf8();
    const QString path = reportFilePath(title_, QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")), QStringLiteral(".csv"));
    QSaveFile out(path);
    // QSaveFile leaves an existing file untouched until commit succeeds. A failed open, a short
    // write or a failed commit all end in the exception.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw AppException(QStringLiteral("Não foi possível gravar o arquivo em %1.").arg(path));
    return QFileInfo(path);
}
