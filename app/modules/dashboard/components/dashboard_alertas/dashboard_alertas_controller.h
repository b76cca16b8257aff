#pragma once

#include "app/modules/dashboard/dashboard_controller.h"
#include "app/modules/dashboard/services/dashboard_service.h"

#include <QProperty>

#include <memory>
#include <optional>

class AppController;

// The counts of the alerts panel; `qtd` is how many of them are above 0.
class DashboardAlertasController {
public:
    DashboardAlertasController(std::shared_ptr<IDashboardService> service, std::shared_ptr<AppController> app);
    DashboardAlertasController(const DashboardAlertasController &) = delete;
    DashboardAlertasController &operator=(const DashboardAlertasController &) = delete;

    QProperty<std::optional<int>> qtdNotasOffline;
    QProperty<std::optional<int>> qtdEstoqueMinimo;
    QProperty<std::optional<int>> qtdProdutosNcmInvalido;
    QProperty<std::optional<int>> qtdNumerosUsadosSefaz;
    QProperty<int> qtd;

    // Each count is stored as soon as it is known; a failing query ends the
    // load and the counts not reached keep their values.
    void load(DashboardConcluido concluido = {});
    QString toString() const;

private:
    std::shared_ptr<IDashboardService> service_;
    std::shared_ptr<AppController> app_;
};
