#include "app/shared/reports/stores/report_store.h"
#include "tests/reports/print_qstring.h"

#include "platform/os/main_window.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class RelatorioController : public ReportStore {
public:
    bool falhar = false;
    Report gerarReport() override {
        if (falhar) throw AppException(QStringLiteral("Não foi possível carregar os dados da empresa."));
        Report r;
        r.title = QStringLiteral("Comissões");
        r.columns = {{"Vendedor", 1, ReportAlignment::centerLeft}, {"Total", 1, ReportAlignment::centerRight, {.totalizar = true, .typeFormat = TypeFormat::money}}};
        r.rows = {{QStringLiteral("Ana"), 10.0}};
        return r;
    }
};

// Closes the next modal sheet as Esc does, noting the flag while it was open.
void dismissNextSheet(RelatorioController &c, std::optional<bool> &whileOpen) {
    QTimer::singleShot(50, [&c, &whileOpen] {
        whileOpen = c.loadingReport.value();
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) d->reject();
    });
}

}  // namespace

TEST(ReportStore, FlagClearedAfterAFailingReportAndADismissedSheet) {
    QWidget window;
    window.resize(800, 600);
    window.show();
    os::setMainWindow(&window);
    RelatorioController c;
    EXPECT_FALSE(c.loadingReport.value());

    c.falhar = true;
    EXPECT_THROW(c.exportarParaPdf(), AppException);
    EXPECT_FALSE(c.loadingReport.value());
    EXPECT_THROW(c.exportarParaCsv(&window), AppException);
    EXPECT_FALSE(c.loadingReport.value());

    c.falhar = false;
    std::optional<bool> whileOpen;
    dismissNextSheet(c, whileOpen);
    c.exportarParaPdf();
    EXPECT_EQ(whileOpen, true);
    EXPECT_FALSE(c.loadingReport.value());

    whileOpen.reset();
    dismissNextSheet(c, whileOpen);
    c.exportarParaCsv(&window);
    EXPECT_EQ(whileOpen, true);
    EXPECT_FALSE(c.loadingReport.value());
    EXPECT_EQ(c.toString(), QStringLiteral("_ReportStore(loadingReport: false)"));
    os::setMainWindow(nullptr);
}
