#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

class QWidget;

enum class ReportAlignment { center, centerLeft, centerRight };
enum class TypeFormat { text, moneyWithoutSymbol };

struct ReportColumn {
    QString titulo;
    int flex = 1;
    ReportAlignment alinhamento = ReportAlignment::centerLeft;
    bool totalizar = false;                 // the totals line sums the column
    std::optional<QString> textoTotal;      // a fixed text in the totals line
    TypeFormat formato = TypeFormat::text;
};

struct ReportFilter {
    QString label;
    QString value;
};

// A tabular report: rows of values, one per column.
struct Report {
    QString titulo;
    QString subtitulo;
    std::optional<QByteArray> logo;
    bool exibirLogo = false;
    std::vector<ReportFilter> filtros;
    std::vector<ReportColumn> colunas;
    std::vector<std::vector<QVariant>> linhas;
};

// Renders a report to a file and hands it to the user.
class IReportExporter {
public:
    virtual ~IReportExporter() = default;
    virtual void exportarParaPdf(const Report &report) = 0;
    virtual void exportarParaCsv(QWidget *ctx, const Report &report) = 0;
};
