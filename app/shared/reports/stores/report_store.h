#pragma once

#include "app/shared/reports/report.h"

#include <QProperty>

// The two report exports with one busy flag, for a report controller to take
// on: the screen covers itself with "Gerando relatório" while loadingReport is
// true. The flag is cleared whatever the export's end; errors reach the caller.
class ReportStore : public IReportController {
public:
    explicit ReportStore(std::shared_ptr<IReportExporter> exporter = std::make_shared<ReportExporter>())
        : exporter_(std::move(exporter)) {}

    QProperty<bool> loadingReport{false};

    bool setLoadingReport(bool value);
    void exportarParaCsv(QWidget *ctx);
    void exportarParaPdf();
    QString toString() const;

private:
    template <class F>
    void exportando(F &&run);
    std::shared_ptr<IReportExporter> exporter_;
};
