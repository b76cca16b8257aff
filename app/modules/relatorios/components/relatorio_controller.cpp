/*
 * Fills in the common part of a report, runs its two exports and holds small text helpers. Both
 * exports build the report inside the callable handed to exportando(), so an exception thrown
 * while building it arises within the export itself.
 */
#include "app/modules/relatorios/components/relatorio_controller.h"

#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/date_extensions.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/reports/exportando.h"

RelatorioController::RelatorioController(Servicos servicos, QObject *parent) : QObject(parent), s_(std::move(servicos)) {
    // Servicos carries an exporter by default; this covers a caller that set it to null, since
    // both exports dereference it.
    if (!s_.exportador) s_.exportador = std::make_shared<ReportExporter>();
}

Report RelatorioController::novoReport(const QString &titulo, const QString &semEmpresa) const {
    const auto empresa = s_.dadosEmpresa ? s_.dadosEmpresa->getFirst() : std::nullopt;
    if (!empresa) throw AppException(semEmpresa);
    Report r;
    r.title = titulo;
    r.subtitle = empresa->nome.value_or(QString());
    r.logo = empresa->logoEmpresa;
    // Without a settings service the logo stays in the report but is marked as not shown.
    r.showLogo = s_.configComprovantes ? s_.configComprovantes->getConfig().habilitadoLogoEmpresa : false;
    return r;
}

void RelatorioController::exportarParaPdf() {
    exportando(gerandoRelatorio, [this] { s_.exportador->exportarParaPdf(gerarReportPdf()); });
}

void RelatorioController::exportarParaCsv(QWidget *ctx) {
    exportando(gerandoRelatorio, [this, ctx] { s_.exportador->exportarParaCsv(ctx, gerarReport()); });
}

std::optional<QString> textoPeriodo(const std::optional<QDateTime> &inicio, const std::optional<QDateTime> &fim) {
    if (inicio && fim) return ext::formatted(*inicio) + QStringLiteral(" até ") + ext::formatted(*fim);
    if (fim) return QStringLiteral("até ") + ext::formatted(*fim);
    if (inicio) return QStringLiteral("a partir de ") + ext::formatted(*inicio);
    return std::nullopt;
}

// "Água" is compared as "Agua" and so comes before "Banana"; by its raw code it would land after
// "Zebra".
bool descricaoAntes(const QString &a, const QString &b) {
    return ext::removerAcentos(a) < ext::removerAcentos(b);
}
