/*
 * Turns raw report values into cell texts and numbers to add up, names the output files and
 * delivers the finished export. A cell goes from its raw value through the column's optional
 * getRowValue to the formatter. A value of the wrong type raises ReportTypeException with the
 * column's title, which the exports here do not catch. Both exports generate the file before
 * asking how to deliver it.
 */
#include "app/shared/reports/report.h"

#include "app/shared/components/snackbar/snack_bar_open_file.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/plugins/share/share_plugin.h"
#include "app/shared/reports/csv/csv_report.h"
#include "app/shared/reports/pdf/report/pdf_report.h"
#include "app/shared/aws/aws_shared.h"
#include "app/shared/aws/bucket/dialogs/aws_download_dialog.h"
#include "app/shared/components/bottom_sheet/bottom_sheet_dialog.h"
#include "platform/os/desktop.h"
#include "platform/os/main_window.h"
#include "app/shared/utils/custom_temp_folder_utils.h"

#include <QDateTime>

#include <cmath>

namespace TypeFormatExtension {

namespace {
// Looks at the stored type, not at whether the value converts: an int 3 or a text "3.5" does not
// count.
bool isDouble(const QVariant &v) {
    const int id = v.metaType().id();
    return id == QMetaType::Double || id == QMetaType::Float;
}
}  // namespace

QString plainText(const QVariant &value) {
    // A null text becomes an empty string, while another missing value becomes the word null.
    if (!value.isValid() || value.isNull()) return value.metaType().id() == QMetaType::QString ? QString() : QStringLiteral("null");
    if (isDouble(value)) {
        const double d = value.toDouble();
        // A whole 3 gives "3.0"; 2.5, and whole numbers from 1e21 up, take the shortest form that
        // reads back as the same double.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e21)
            return QString::number(d, 'f', 0) + QStringLiteral(".0");
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    return value.toString();
}

// Text takes a value of any type, so it returns before the check. An int in a money column throws
// although totalValue accepts it, so the column must supply doubles, if need be through
// getRowValue.
QString getFormattedValue(TypeFormat format, const QVariant &value, const QString &column) {
    if (format == TypeFormat::text) return plainText(value);
    if (!isDouble(value)) throw ReportTypeException(column);
    const double d = value.toDouble();
    switch (format) {
    case TypeFormat::money: return ext::money(d).trimmed();
    case TypeFormat::moneyWithoutSymbol: return ext::moneyWithoutSymbol(d).trimmed();
    case TypeFormat::formatted: return ext::formatted(d);
    case TypeFormat::text: break;
    }
    return plainText(value);
}

double totalValue(const QVariant &value, const QString &column) {
    const int id = value.metaType().id();
    switch (id) {
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Int: case QMetaType::UInt:
    case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Long: case QMetaType::Short:
        return value.toDouble();
    default: throw ReportTypeException(column);
    }
}

}  // namespace TypeFormatExtension

QVariant ReportColumn::displayValue(const QVariant &raw) const {
    if (!getRowValue) return raw;
    QVariant shown = getRowValue(raw);
    // Only an invalid answer falls back to the raw value; an empty string is valid and leaves a
    // text cell blank.
    return shown.isValid() ? shown : raw;
}

QString ReportColumn::cellText(const QVariant &raw) const {
    return TypeFormatExtension::getFormattedValue(typeFormat, displayValue(raw), title);
}

QString reportFilePath(const QString &title, const QString &stamp, const QString &extension) {
    // The title "Vendas do Dia" becomes vendas_do_dia, with the stamp directly after it.
    QString base = title.toLower();
    base.replace(QLatin1Char(' '), QLatin1Char('_'));
    return getCustomTemporaryDirectory().path() + QStringLiteral("/") + base + stamp + extension;
}

QString twelveHourStamp(const QDateTime &time, const QString &separator) {
    // Computed here because Qt's hh counts to 23 when the format has no AM/PM marker. Hour 0
    // becomes 12 and 13 becomes 01, padded so that the stamp keeps its length.
    const int h = time.time().hour() % 12;
    return time.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("%1").arg(h == 0 ? 12 : h, 2, 10, QLatin1Char('0')) +
           separator + time.toString(QStringLiteral("mmss"));
}

void Report::exportarParaCsv(QWidget *ctx) const {
    const QFileInfo file = CsvReport::fromReport(*this).generate();
    auto answer = SharePlugin::instance().shareFiles({file}, title);
    // Another mode or a blank location ends the export silently. The location only decides whether
    // to offer; the file opened is the generated one.
    if (answer && answer->mode == EnumSharingMode::SO && answer->location && !answer->location->trimmed().isEmpty())
        SnackBarOpenFile::show(ctx, file.absoluteFilePath());
}

void Report::exportarParaPdf() const {
    const QFileInfo file = PdfReport::fromReport(*this).generate();
    QWidget *ctx = os::mainWindow();
    if (!ctx) throw AppException(QStringLiteral("Não foi possível solicitar o modo de compartilhamento."));
    const auto mode = ChooseShareDialog::show(ctx);
    // No choice ends the export without an error, and the file already written stays in place.
    if (!mode) return;
    if (*mode == EnumSharingMode::AWS) {
        AwsDownloadDialog::show(ctx, AwsShared::linkPedido({file}, title), title);
        return;
    }
    // A choice other than AWS ends in the system's viewer.
    if (!os::openFile(file.absoluteFilePath()))
        throw AppException(QStringLiteral("Nenhum aplicativo leitor de pdf instalado no aparelho."));
}
