/*
 * Runs both exports through one wrapper that raises the busy flag, builds the report and passes it
 * to the exporter.
 */
#include "app/shared/reports/stores/report_store.h"

#include "platform/observable/observable.h"

bool ReportStore::setLoadingReport(bool value) {
    observable::Action batch;
    loadingReport = value;
    return value;
}

template <class F>
void ReportStore::exportando(F &&run) {
    setLoadingReport(true);
    try {
        // gerarReport() is called inside the try, so a failure while building the report lowers
        // the flag too.
        run(gerarReport());
    } catch (...) {
        setLoadingReport(false);
        throw;
    }
    setLoadingReport(false);
}

void ReportStore::exportarParaCsv(QWidget *ctx) {
    exportando([&](const Report &r) { exporter_->exportarParaCsv(ctx, r); });
}

void ReportStore::exportarParaPdf() {
    exportando([&](const Report &r) { exporter_->exportarParaPdf(r); });
}

QString ReportStore::toString() const {
    return observable::Describe("_ReportStore").field("loadingReport", loadingReport.value()).text();
}
