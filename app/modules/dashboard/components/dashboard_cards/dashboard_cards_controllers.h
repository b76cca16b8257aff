/*
 * Declares the controllers behind the dashboard's summary cards. They share one load cycle in a
 * base class, and each adds its own observable figures and an execute that obtains them. Views
 * watch loading, error and the figures, and call load to refresh.
 */
#pragma once

#include "app/modules/administrativo/config_conta_digital/services/conta_digital_config_service.h"
#include "app/modules/administrativo/config_conta_digital/stores/conta_digital_config_store.h"
#include "app/modules/dashboard/dashboard_controller.h"
#include "app/modules/dashboard/services/dashboard_service.h"
#include "app/modules/pdv/submodules/fechamento_caixa/services/i_fechamento_caixa_service.h"
#include "app/modules/relatorios/submodules/contas_receber/services/i_contas_receber_service.h"

#include <QDateTime>
#include <QObject>
#include <QProperty>

#include <functional>
#include <memory>
#include <optional>

// Used here only through shared_ptr, so a forward declaration is enough and the header stays
// light.
class AppController;

// The load every card shares: never fails, a failure of `execute` lands in
// `error`. A card whose figures come from the network runs on a worker.
class DashboardCardItemController {
public:
    // Virtual so that a card can be destroyed through a pointer to the base.
    virtual ~DashboardCardItemController() = default;
    QProperty<bool> loading{false};
    // Cleared when a load starts and set when it fails, so an empty value afterwards means
    // success.
    QProperty<std::optional<QString>> error;

    // concluido signals the end, not success: it gets nullptr even after a failure, so read error
    // to tell the two apart.
    void load(DashboardConcluido concluido = {});
    virtual QString toString() const = 0;

protected:
    // Calls `fim` (on the UI thread) with nullptr or the failure.
    virtual void execute(DashboardConcluido fim) = 0;
    // The shared part of every card's toString, without braces or the class name.
    QString camposBase() const;
    // The controller is not a QObject itself, so it keeps one to pass as the context of background
    // work.
    QObject contexto_;
};

// Amount and number of the sales of the current local day.
class TotalVendasHojeCardController : public DashboardCardItemController {
public:
    // `agora` answers the current local time (tests give a fixed one).
    explicit TotalVendasHojeCardController(std::shared_ptr<IDashboardService> service,
                                           std::function<QDateTime()> agora = {});
    // Unset until a load has supplied it. A failing query leaves the previous value in place, with
    // error set beside it.
    QProperty<std::optional<double>> valorTotal;
    QProperty<std::optional<int>> quantidade;
    QString toString() const override;

protected:
    void execute(DashboardConcluido fim) override;

private:
    std::shared_ptr<IDashboardService> service_;
    std::function<QDateTime()> agora_;
};

// Total, opening time and closing time of this device's current cash session; all unset when there
// is none.
class TotaisCaixaAtualCardController : public DashboardCardItemController {
public:
    TotaisCaixaAtualCardController(std::shared_ptr<IFechamentoCaixaService> service, std::shared_ptr<AppController> app);
    QProperty<std::optional<double>> valorTotal;
    QProperty<std::optional<QDateTime>> dataHoraAbertura;
    QProperty<std::optional<QDateTime>> dataHoraFechamento;
    QString toString() const override;

protected:
    void execute(DashboardConcluido fim) override;

private:
    std::shared_ptr<IFechamentoCaixaService> service_;
    std::shared_ptr<AppController> app_;
};

// Sum of the active receivables, with numParcelas counting the same rows that valorTotal adds up.
class TotalAReceberCardController : public DashboardCardItemController {
public:
    explicit TotalAReceberCardController(std::shared_ptr<IContasReceberService> service) : service_(std::move(service)) {}
    QProperty<std::optional<double>> valorTotal;
    QProperty<std::optional<int>> numParcelas;
    QString toString() const override;

protected:
    void execute(DashboardConcluido fim) override;

private:
    std::shared_ptr<IContasReceberService> service_;
};

// The one card here whose load can still be running after load() has returned, so callers must
// wait for the callback or for loading to drop.
class ContaDigitalCardController : public DashboardCardItemController {
public:
    explicit ContaDigitalCardController(std::shared_ptr<IContaDigitalConfigService> service) : service_(std::move(service)) {}
    // None until a balance arrives; dropped at the start of every load.
    QProperty<std::shared_ptr<ContaDigitalSaldoStore>> saldoStore;
    QString toString() const override;

protected:
    void execute(DashboardConcluido fim) override;

private:
    std::shared_ptr<IContaDigitalConfigService> service_;
};
