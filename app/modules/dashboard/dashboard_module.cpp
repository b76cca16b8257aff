#include "app/modules/dashboard/dashboard_module.h"

#include "app/app_controller.h"
#include "platform/modular/modular.h"

#include <QLabel>
#include <QVBoxLayout>

void DashboardModule::routes(modular::RouteTable &r) {
    r.child("/", [](const modular::RouteArgs &) {
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("dashboardPage"));
        auto *layout = new QVBoxLayout(page);
        QString texto = QStringLiteral("Nenhum usuário logado");
        if (auto app = modular::Modular::tryGet<AppController>(); app && app->operador.value())
            texto = QStringLiteral("Usuário logado: %1").arg(app->operador.value()->nome);
        auto *label = new QLabel(texto, page);
        label->setObjectName(QStringLiteral("operadorLogado"));
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
        return page;
    });
}
