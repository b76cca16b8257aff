#pragma once

#include "app/modules/administrativo/configuracao_fiscal/stores/configuracao_fiscal_store.h"
#include "app/modules/administrativo/fiscal/services/i_configuracao_fiscal_service.h"
#include "app/shared/components/scaffolds/scaffold_form.h"

#include <functional>
#include <memory>

// "Configuração fiscal padrão": the choices stay here until the save puts
// them into the store; the two percentages go to the store through their fields.
class ConfiguracaoFiscalSaidaController : public IScaffoldFormController {
public:
    explicit ConfiguracaoFiscalSaidaController(std::shared_ptr<IConfiguracaoFiscalService> service)
        : service_(std::move(service)) {}

    QProperty<bool> isLoadingProp{false};
    std::shared_ptr<ConfiguracaoFiscalStore> configFiscal = ConfiguracaoFiscalStoreFactory::novo();
    QProperty<std::optional<SituacaoTributariaIcmsDto>> sitTribIcms;
    QProperty<std::optional<SituacaoTributariaPisCofinsDto>> sitTribPisCofins;
    // How the page closes after a save; replaced in tests.
    std::function<void()> fechar;

    void setSitTribIcms(std::optional<SituacaoTributariaIcmsDto> v) { sitTribIcms = std::move(v); }
    void setSitTribPisCofins(std::optional<SituacaoTributariaPisCofinsDto> v) { sitTribPisCofins = std::move(v); }
    bool mostraPercentuais() const { return sitTribIcms.value() && sitTribIcms.value()->codigo == QStringLiteral("500"); }

    void load() override;
    void save() override;
    // The save in steps: the choices put into the settings and the record to
    // write (the screen's thread), the write itself (cloud and file; no store
    // touched, so it may run on a worker), the stored record applied.
    std::optional<ConfiguracaoFiscalDto> prepararGravacao();
    ConfiguracaoFiscalDto gravar(const ConfiguracaoFiscalDto &registro) const { return service_->saveOrUpdate(registro); }
    void aplicarGravacao(const ConfiguracaoFiscalDto &salvo);
    void deleteRecord() override {}
    bool canDelete() const override { return false; }
    QBindable<bool> isLoading() override { return QBindable<bool>(&isLoadingProp); }
    QString toString() const;

private:
    std::shared_ptr<IConfiguracaoFiscalService> service_;
};
