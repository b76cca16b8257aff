#pragma once

#include "app/modules/administrativo/financeiro_config/services/financeiro_config_service.h"
#include "app/shared/components/scaffolds/scaffold_form.h"

#include <QProperty>

#include <memory>
#include <optional>

// The "Crediário" page's state: the edited row of the store-credit settings.
class FinanceiroConfigController : public IScaffoldFormController {
public:
    explicit FinanceiroConfigController(std::shared_ptr<IFinanceiroConfigService> service) : service_(std::move(service)) {}

    QProperty<std::optional<FinanceiroConfigDto>> financeiroConfig;

    EnumTipoJuros tipoJuros() const;
    double jurosPercentual() const;
    double multaPercentual() const;
    int diasCarencia() const;

    void setTipoJuros(EnumTipoJuros t);
    void setJurosPercentual(double v);
    void setMultaPercentual(double v);
    void setDiasCarencia(int v);

    void load() override;
    // Saves the edited row (the page closes itself afterwards).
    void save() override;
    // The save in two: the write (cloud and file; no store touched, so it may
    // run on a worker) and the stored row put back on screen.
    FinanceiroConfigDto gravar(FinanceiroConfigDto registro) const { return service_->saveOrUpdate(std::move(registro)); }
    void aplicar(FinanceiroConfigDto salvo) { financeiroConfig = std::move(salvo); }
    void deleteRecord() override;
    bool canDelete() const override { return false; }
    QBindable<bool> isLoading() override { return QBindable<bool>(&isLoading_); }

private:
    template <class F>
    void editar(F f);
    std::shared_ptr<IFinanceiroConfigService> service_;
    QProperty<bool> isLoading_{false};
};
