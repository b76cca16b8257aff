#pragma once

#include "app/shared/reports/report.h"

#include <QFileInfo>
#include <QStringList>

// A report as a CSV file: titles, one line per row, a totals line when some
// column is totalled. Comma separated, CR LF between lines, UTF-8 without BOM.
class CsvReport {
public:
    CsvReport(QString title, std::vector<ReportColumn> columns, std::vector<std::vector<QVariant>> rows);
    static CsvReport fromReport(const Report &report);

    // The lines of cells, titles first.
    std::vector<QStringList> lines() const;
    // The CSV text of the lines; empty for no lines.
    static QString toCsv(const std::vector<QStringList> &lines);
    // Writes <title>yyyyMMddHHmmss.csv in the temporary folder, replacing a file of the same name.
    QFileInfo generate() const;

private:
    QString title_;
    std::vector<ReportColumn> columns_;
    std::vector<std::vector<QVariant>> rows_;
};
