#pragma once

#include "app/shared/exceptions/app_exception.h"

#include <QByteArray>
#include <QDateTime>
#include <QFileInfo>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

class QWidget;
namespace pdf {
class Canvas;
}

// Cell positions; the order is the one the PDF renderer maps.
enum class ReportAlignment { topLeft, topCenter, topRight, centerLeft, center, centerRight, bottomLeft, bottomCenter, bottomRight };
enum class ReportOrientation { landscape };
enum class TypeFormat { money, moneyWithoutSymbol, formatted, text };

// A value of the wrong type for its column (a total or a numeric format
// given something that is not a floating-point number).
class ReportTypeException : public AppException {
public:
    explicit ReportTypeException(const QString &column)
        : AppException(QStringLiteral("Valor inválido na coluna %1 do relatório.").arg(column)) {}
};

namespace TypeFormatExtension {
// Text of a value in a format. The numeric formats accept only doubles and throw
// ReportTypeException otherwise; text keeps texts and writes anything else by
// its ordinary text (a double 3 as "3.0").
QString getFormattedValue(TypeFormat format, const QVariant &value, const QString &column = {});
// Ordinary text of a value (doubles always with a decimal part).
QString plainText(const QVariant &value);
// The number a totalled column adds; throws ReportTypeException for non-numbers.
double totalValue(const QVariant &value, const QString &column);
}  // namespace TypeFormatExtension

struct ReportColumnOptions {
    std::optional<QString> customTotalizador = std::nullopt;  // text of the PDF totals cell instead of the sum
    std::function<QVariant(const QVariant &)> getRowValue = nullptr;  // raw value -> shown value
    bool totalizar = false;
    TypeFormat typeFormat = TypeFormat::text;
};

struct ReportColumn {
    ReportColumn(QString title, int flex, ReportAlignment alignment, ReportColumnOptions options = {})
        : title(std::move(title)), flex(flex), alignment(alignment), totalizar(options.totalizar),
          customTotalizador(std::move(options.customTotalizador)), typeFormat(options.typeFormat),
          getRowValue(std::move(options.getRowValue)) {}

    int index = 0;  // set by the PDF table before rendering
    QString title;
    int flex = 1;
    ReportAlignment alignment = ReportAlignment::centerLeft;
    bool totalizar = false;
    std::optional<QString> customTotalizador;
    TypeFormat typeFormat = TypeFormat::text;
    std::function<QVariant(const QVariant &)> getRowValue;

    // The shown value of a raw one: getRowValue's answer, or the raw value when
    // it gives nothing.
    QVariant displayValue(const QVariant &raw) const;
    QString cellText(const QVariant &raw) const;
};

using ReportRow = std::vector<QVariant>;

// A group of a grouped table: its heading, drawn by the caller at (0, y) in the
// given width (answers its height), and its rows.
struct PdfReportTableGroup {
    std::function<double(pdf::Canvas &, double y, double width)> header;
    std::vector<ReportRow> rows;
    // The group's name as text with 2 points of space around it.
    static std::function<double(pdf::Canvas &, double, double)> textHeader(const QString &text);
};

struct ReportFilter {
    QString label;  // with its colon and trailing blank: "Período: "
    QString value;
};

// A tabular report: what a screen shows, handed to the CSV or PDF renderer.
// Rows hold the raw values of each row, one per column.
struct Report {
    QString title;
    QString subtitle;  // company name
    std::vector<ReportFilter> filters;
    std::vector<ReportColumn> columns;
    std::vector<std::vector<QVariant>> rows;
    std::optional<QString> footer;
    std::optional<QByteArray> logo;
    bool showLogo = false;
    // The PDF's page orientation and its table in groups; the CSV has neither.
    std::optional<ReportOrientation> orientation;
    std::function<std::vector<PdfReportTableGroup>(const std::vector<ReportRow> &)> groupBy;

    // Rows taken from any list through the function that gives one row's values.
    template <class T, class F>
    void setRows(const std::vector<T> &list, F getRowValues) {
        rows.clear();
        rows.reserve(list.size());
        for (const T &item : list) rows.push_back(getRowValues(item));
    }

    // Writes the CSV, asks how to share it and, for a saved copy, offers to open it.
    void exportarParaCsv(QWidget *ctx) const;
    // Writes the PDF and delivers it (download link or the system's viewer).
    void exportarParaPdf() const;
};

// Renders a report to a file and hands it to the user.
class IReportExporter {
public:
    virtual ~IReportExporter() = default;
    virtual void exportarParaPdf(const Report &report) = 0;
    virtual void exportarParaCsv(QWidget *ctx, const Report &report) = 0;
};

// The exporter the screens are given: the report's own exports.
class ReportExporter : public IReportExporter {
public:
    void exportarParaPdf(const Report &report) override { report.exportarParaPdf(); }
    void exportarParaCsv(QWidget *ctx, const Report &report) override { report.exportarParaCsv(ctx); }
};

// A controller that can give the report of what its screen shows.
class IReportController {
public:
    virtual ~IReportController() = default;
    virtual Report gerarReport() = 0;
};

// "<title lower case, blanks as _><stamp><extension>" in the temporary folder.
QString reportFilePath(const QString &title, const QString &stamp, const QString &extension);
// yyyyMMdd, the hour on the 12-hour clock (01 to 12, no AM/PM), the separator, mmss:
// 13:05:00 and 01:05:00 of one day give the same stamp.
QString twelveHourStamp(const QDateTime &time, const QString &separator = {});
