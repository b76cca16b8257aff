#pragma once

#include "app/shared/reports/report.h"
#include "libs/tessaly/src/danfe/pdf/pdf_canvas.h"

#include <QFileInfo>

#include <map>

// A tabular report on A4 pages: header band, filters, the table (optionally in
// groups) with shaded rows and totals, notes, and the page number on every page.
class PdfReport {
public:
    QString title;
    QString subtitle;
    QString footer;
    std::vector<ReportFilter> filters;
    std::function<std::vector<ReportColumn>()> getColumns;
    std::function<ReportRow(const ReportRow &)> getRowValues;  // absent: the row itself
    std::function<std::vector<PdfReportTableGroup>(const std::vector<ReportRow> &)> groupBy;
    std::function<std::vector<ReportRow>()> getRows;
    std::optional<ReportOrientation> orientation;
    std::optional<QByteArray> logo;
    bool showLogo = false;

    static PdfReport fromReport(const Report &report);

    // The document bytes, unwritten.
    QByteArray generatePdfDocument() const;
    // Writes <title>yyyyMMddhhmmss.pdf (12-hour clock) in the temporary folder.
    QFileInfo generate() const;
};

// Drawing pieces of the report; each answers the height it took at canvas.y.
namespace PdfReportPieces {
using Totals = std::map<int, double>;
double header(pdf::Canvas &c, const QString &title, const QString &subtitle, const std::optional<QByteArray> &logo,
              bool showLogo);
double filter(pdf::Canvas &c, const std::vector<ReportFilter> &filters);
// One table: title row, rows shaded by position, totals row when the map gets an entry.
// Breaks onto new pages between rows; the title row is not repeated.
void table(pdf::Canvas &c, double pageBody, const std::vector<ReportColumn> &columns,
           const std::function<ReportRow(const ReportRow &)> &getRowValues, const std::vector<ReportRow> &rows,
           Totals *grandTotals, bool withRows = true);
// The totals row of a map.
void totais(pdf::Canvas &c, double pageBody, const std::vector<ReportColumn> &columns, const Totals &totals);
}  // namespace PdfReportPieces
