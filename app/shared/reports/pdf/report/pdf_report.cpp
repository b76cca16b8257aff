/*
 * Lays a report out on A4 pages and returns the PDF as bytes or writes it to a file. The pieces
 * share one canvas whose y is the running position: each draws at it and moves it down, so the
 * calls must follow the order of the page. Titles, data and totals go through one row function
 * that measures, breaks the page if needed and draws. Sums are kept in maps keyed by column index,
 * one for each table and one across the tables, so the indexes must be set before the first table
 * is drawn.
 */
#include "app/shared/reports/pdf/report/pdf_report.h"

#include "app/shared/extensions/date_extensions.h"

#include <QImage>
#include <QPageSize>

namespace {

// In points, taken off both sides of the page: portrait A4, 595 wide, leaves a canvas of 531.
constexpr double kMargin = 32;
constexpr double kCellPad = 2;
constexpr double kFootSpace = 8;
const QColor kShade(224, 224, 224);

// Splits the row-by-row order of ReportAlignment into two lookups: centerRight is 5, so 5 % 3 = 2
// gives right and 5 / 3 = 1 gives the vertical centre. Reordering the enum would change the result
// without a compile error.
int qtAlignment(ReportAlignment a) {
    static const int h[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const int v[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    const int i = int(a);
    return h[i % 3] | v[i / 3];
}

struct Cell {
    QString text;
    ReportAlignment alignment;
};

// Shares the width in proportion to flex, counting a flex below 1 as 1 so that no column vanishes:
// 531 points over flex 3, 1 and 2 give 265.5, 88.5 and 177.
std::vector<double> columnWidths(const std::vector<ReportColumn> &columns, double width) {
    double flex = 0;
    for (const auto &c : columns) flex += std::max(1, c.flex);
    std::vector<double> out;
    for (const auto &c : columns) out.push_back(width * std::max(1, c.flex) / flex);
    return out;
}

// Space kept free at the bottom for the page number. The limit for rows and the position of the
// number both derive from it, so they stay in step.
double footHeight() { return pdf::textHeight(pdf::helvetica(12), 100, QStringLiteral("1")) + kFootSpace; }

// One ruled row of cells (PdfReportField each); a new page first when it does not fit.
void row(pdf::Canvas &c, double pageBody, const std::vector<double> &widths, const std::vector<Cell> &cells, bool bold,
         double size, bool shaded) {
    const QFont font = pdf::helvetica(size, bold);
    double h = 0;
    // The tallest cell sets the row's height, measured at the same inner width the text is wrapped
    // to below. There must be a width for each cell.
    for (size_t i = 0; i < cells.size(); ++i)
        h = std::max(h, pdf::textHeight(font, widths[i] - 2 * kCellPad, cells[i].text));
    h += 2 * kCellPad;
    // A row already at the top stays there even if it is taller than the body, since a new page
    // would give it no more room.
    if (c.y + h > pageBody && c.y > 0) c.newPage();
    double x = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        const QRectF box(x, c.y, widths[i], h);
        c.rect(box, 1, shaded ? kShade : QColor(Qt::transparent));
        c.text(box.adjusted(kCellPad, kCellPad, -kCellPad, -kCellPad), font, cells[i].text,
               qtAlignment(cells[i].alignment) | Qt::TextWordWrap);
        x += widths[i];
    }
    c.y += h;
}

}  // namespace

// The function keeps its own copy of the text because it runs later, while the document is drawn.
// Text 14 points high answers 18.
std::function<double(pdf::Canvas &, double, double)> PdfReportTableGroup::textHeader(const QString &text) {
    return [text](pdf::Canvas &c, double y, double width) {
        return c.text(QRectF(2, y + 2, width - 4, -1), pdf::helvetica(12), text) + 4;
    };
}

namespace PdfReportPieces {

// The three texts share a right edge and sit at the bottom of boxes ending 30, 55 and 75 points
// below the top, which puts the title above the rule at 60 and the print date below it. The band
// takes 90 points with or without a logo.
double header(pdf::Canvas &c, const QString &title, const QString &subtitle, const std::optional<QByteArray> &logo,
              bool showLogo) {
    const double top = c.y, w = c.width(), inner = 75;
    if (showLogo && logo && !logo->isEmpty()) {
        const QImage image = QImage::fromData(*logo);
        const QRectF box(12, top, 35, inner - 23);
        c.add([image, box](QPainter &p) {
            // Bytes that do not decode give a null image, and the band is drawn without a logo.
            if (image.isNull()) return;
            // Fits the image into 35 by 52 points without distortion and centres it: 100 by 50
            // pixels become 35 by 17.5, starting 17.25 below the top.
            QSizeF s = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatio);
            p.drawImage(QRectF(box.center().x() - s.width() / 2, box.center().y() - s.height() / 2, s.width(), s.height()),
                        image);
        });
    }
    c.line(QPointF(w - 15, top + 16), QPointF(w - 15, top + 66), 1);
    c.line(QPointF(0, top + inner - 15), QPointF(w, top + inner - 15), 1);
    const double right = w - 20;
    c.text(QRectF(0, top, right, inner - 45), pdf::helvetica(12), subtitle + QStringLiteral(" "), Qt::AlignRight | Qt::AlignBottom);
    c.text(QRectF(0, top, right, inner - 20), pdf::helvetica(16, true), title, Qt::AlignRight | Qt::AlignBottom);
    c.text(QRectF(0, top, right, inner), pdf::helvetica(8),
           QStringLiteral("Data de impressão: ") + ext::formatted(QDateTime::currentDateTime()), Qt::AlignRight | Qt::AlignBottom);
    c.y = top + 90;
    return 90;
}

double filter(pdf::Canvas &c, const std::vector<ReportFilter> &filters) {
    const double top = c.y;
    const QFont bold = pdf::helvetica(10, true), normal = pdf::helvetica(10);
    for (const auto &f : filters) {
        const double lw = pdf::textWidth(bold, f.label);
        // The value starts where the bold label ends and wraps in the remaining width, so the
        // taller of the two sets the step to the next filter.
        const double h = std::max(pdf::textHeight(bold, c.width(), f.label),
                                  pdf::textHeight(normal, c.width() - lw, QStringLiteral(" ") + f.value));
        c.text(QRectF(0, c.y, lw + 1, h), bold, f.label, Qt::AlignLeft | Qt::AlignTop);
        c.text(QRectF(lw, c.y, c.width() - lw, h), normal, QStringLiteral(" ") + f.value, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
        c.y += h;
    }
    return c.y - top;
}

void totais(pdf::Canvas &c, double pageBody, const std::vector<ReportColumn> &columns, const Totals &totals) {
    std::vector<Cell> cells;
    for (const auto &col : columns) {
        // A column without a total still gets a blank cell, which keeps the cells aligned with the
        // widths. A custom text wins over the sum, even in a column that is not totalled.
        QString text;
        if (col.customTotalizador) text = *col.customTotalizador;
        else if (auto it = totals.find(col.index); col.totalizar && it != totals.end())
            text = TypeFormatExtension::getFormattedValue(col.typeFormat, it->second, col.title);
        cells.push_back({text, col.alignment});
    }
    row(c, pageBody, columnWidths(columns, c.width()), cells, true, 8, false);
}

void table(pdf::Canvas &c, double pageBody, const std::vector<ReportColumn> &columns,
           const std::function<ReportRow(const ReportRow &)> &getRowValues, const std::vector<ReportRow> &rows,
           Totals *grandTotals, bool withRows) {
    const auto widths = columnWidths(columns, c.width());
    std::vector<Cell> titles;
    for (const auto &col : columns) titles.push_back({col.title, ReportAlignment::center});
    row(c, pageBody, widths, titles, true, 8, false);
    Totals own;
    // Without rows the sums come from the caller, so grandTotals must not be null when withRows is
    // false.
    Totals &totals = withRows ? own : *grandTotals;
    for (size_t i = 0; withRows && i < rows.size(); ++i) {
        const ReportRow values = getRowValues ? getRowValues(rows[i]) : rows[i];
        std::vector<Cell> cells;
        for (const auto &col : columns) {
            // A row shorter than the columns gives an invalid value here, which makes a totalled
            // column throw.
            const QVariant raw = size_t(col.index) < values.size() ? values[size_t(col.index)] : QVariant();
            // Sums take the raw value, while the cell shows what the column's getRowValue makes of
            // it.
            if (col.totalizar) {
                const double v = TypeFormatExtension::totalValue(raw, col.title);
                own[col.index] += v;
                if (grandTotals) (*grandTotals)[col.index] += v;
            }
            cells.push_back({col.cellText(raw), col.alignment});
        }
        row(c, pageBody, widths, cells, false, 8, i % 2 == 0);
    }
    // The first totalled value creates the entry, so a sum of zero is still printed, but a table
    // with no rows has no totals row, even if a column has a custom text.
    if (!totals.empty()) totais(c, pageBody, columns, totals);
}

}  // namespace PdfReportPieces

// Columns and rows are copied into the functions, so the result does not depend on the report
// staying alive. getRowValues stays unset because the rows already hold one value per column.
PdfReport PdfReport::fromReport(const Report &report) {
    PdfReport r;
    r.title = report.title;
    r.subtitle = report.subtitle;
    r.footer = report.footer.value_or(QString());
    r.filters = report.filters;
    r.getColumns = [columns = report.columns] { return columns; };
    r.getRows = [rows = report.rows] { return rows; };
    r.logo = report.logo;
    r.showLogo = report.showLogo;
    r.orientation = report.orientation;
    r.groupBy = report.groupBy;
    return r;
}

QByteArray PdfReport::generatePdfDocument() const {
    const bool landscape = orientation == ReportOrientation::landscape;
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Point);
    // Layout works with the turned size, while the final write takes the upright A4 and the
    // landscape flag.
    const QSizeF page = landscape ? a4.transposed() : a4;
    pdf::Canvas c(page.width() - 2 * kMargin);
    const double body = page.height() - 2 * kMargin - footHeight();

    PdfReportPieces::header(c, title, subtitle, logo, showLogo);
    if (!filters.empty()) PdfReportPieces::filter(c, filters);
    c.y += 4;

    std::vector<ReportColumn> columns = getColumns ? getColumns() : std::vector<ReportColumn>{};
    // The index selects both the value in a row and the key of its sum; left at the default 0, the
    // columns would all read the first value.
    for (size_t i = 0; i < columns.size(); ++i) columns[i].index = int(i);
    PdfReportPieces::Totals grand;
    const std::vector<ReportRow> rows = getRows ? getRows() : std::vector<ReportRow>{};
    if (!groupBy) {
        // The table prints its own sums, so no TOTAIS block follows it.
        PdfReportPieces::table(c, body, columns, getRowValues, rows, &grand);
    } else {
        for (const auto &group : groupBy(rows)) {
            const double top = c.y;
            // The heading's height is known only once it has been drawn, so the frame comes after
            // it and y is then set from the top of the group.
            double h = group.header ? group.header(c, top, c.width()) : 0;
            c.rect(QRectF(0, top, c.width(), h), 1);
            c.y = top + h;
            PdfReportPieces::table(c, body, columns, getRowValues, group.rows, &grand);
            c.y += 10;
        }
        // Sums over all groups, under repeated column titles: group totals of 10.0 and 5.5 give
        // 15.5 here.
        if (!grand.empty()) {
            const QFont bold = pdf::helvetica(10, true);
            const double h = pdf::textHeight(bold, c.width(), QStringLiteral("TOTAIS")) + 4;
            if (c.y + h > body) c.newPage();
            c.rect(QRectF(0, c.y, c.width(), h), 1, kShade);
            c.text(QRectF(0, c.y, c.width(), h), bold, QStringLiteral("TOTAIS"), Qt::AlignCenter);
            c.y += h;
            PdfReportPieces::table(c, body, columns, getRowValues, {}, &grand, false);
        }
    }

    if (!footer.isEmpty()) {
        const QFont f = pdf::helvetica(10);
        // The notes are kept in one piece and move to a new page as a whole when they do not fit.
        const double h = pdf::textHeight(f, c.width() - 20, footer);
        if (c.y + h > body) c.newPage();
        c.text(QRectF(0, c.y, c.width() - 20, h), f, footer, Qt::AlignLeft | Qt::TextWordWrap);
        c.y += h + 20;
    }

    const double footTop = page.height() - 2 * kMargin - footHeight() + kFootSpace;
    // Runs after all other drawing, when the page count is final. The numbers start 8 points below
    // the limit for rows.
    for (int i = 0; i < c.pageCount(); ++i) {
        const QRectF box(0, footTop, c.width(), footHeight() - kFootSpace);
        const QString number = QString::number(i + 1);
        c.addTo(i, [box, number](QPainter &p) {
            p.setFont(pdf::helvetica(12));
            p.setPen(Qt::black);
            p.drawText(box, Qt::AlignHCenter | Qt::AlignTop, number);
        });
    }
    return c.write(a4, QMarginsF(kMargin, kMargin, kMargin, kMargin), landscape);
}

QFileInfo PdfReport::generate() const {
    // The bytes are built before anything is written, so a value that makes a column throw leaves
    // no file behind.
    const QByteArray bytes = generatePdfDocument();
    const QString path = reportFilePath(title, twelveHourStamp(QDateTime::currentDateTime()), QStringLiteral(".pdf"));
    pdf::writeFile(path, bytes);
    return QFileInfo(path);
}
