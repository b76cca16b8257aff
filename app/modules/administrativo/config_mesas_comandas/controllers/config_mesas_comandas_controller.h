/*
 * Holds the settings being edited and the flags that go with them, and hands reading and storing
 * to the services it is given. The setters write into the store `config` points to and then raise
 * formChanged; save(), and load() when a record exists, put a new store in its place. load() has
 * to come first, since save() compares the chosen kind with the one read then.
 */
#pragma once

#include "app/modules/administrativo/config_mesas_comandas/services/config_mesas_comandas_service.h"
#include "app/modules/administrativo/config_mesas_comandas/stores/config_mesas_comandas_store.h"
#include "app/modules/pdv/submodules/venda/submodules/atendimento/services/venda_atendimento_service.h"

#include <QProperty>

#include <functional>

// State of the tables-and-tabs settings page.
class ConfigMesasComandasController {
public:
    ConfigMesasComandasController(std::shared_ptr<IConfigMesasComandasService> leitura,
                                  std::shared_ptr<IConfigMesasComandasSaveService> gravacao,
                                  std::shared_ptr<IVendaAtendimentoService> atendimentos)
        : leitura_(std::move(leitura)), gravacao_(std::move(gravacao)), atendimentos_(std::move(atendimentos)) {}

    QProperty<bool> isLoading{false};
    QProperty<bool> formChanged{false};
    // The property holds a pointer, so editing a field of the store does not notify bindings on
    // `config`; only replacing the store does. Fetch the store again after load() or save()
    // instead of keeping it.
    QProperty<std::shared_ptr<ConfigMesasComandasStore>> config{ConfigMesasComandasStoreFactory::novo()};

    // The navigation the page supplies: the operators' first steps.
    std::function<void()> onProximaEtapa;

    void load();
    // Checks the open services, stores and, with `proximaEtapa`, moves on
    // (disabled, it moves on without storing); the page closes otherwise.
    void save(bool proximaEtapa = false);
    void proximaEtapa() {
        if (onProximaEtapa) onProximaEtapa();
    }
    // Throws in every case: the record can be switched off, not removed.
    [[noreturn]] void deleteConfig() const {
        throw AppException(QStringLiteral("Não é possível excluir a configuração de mesas e comandas"));
    }

    void setHabilitado(bool v) {
        config.value()->setHabilitado(v);
        setFormChange();
    }
    void setTipoAtendimento(EnumTipoAtendimentoConfig v) {
        config.value()->tipoAtendimento = v;
        setFormChange();
    }
    // An empty optional counts as off.
    void setLimiteConsumoHabilitado(std::optional<bool> v) {
        config.value()->limiteConsumo->setLimiteConsumoHabilitado(v.value_or(false));
        setFormChange();
    }
    void setFormChange() { formChanged = true; }
    void setLoading(bool v) { isLoading = v; }

    std::optional<EnumTipoAtendimentoConfig> tipoLido() const { return tipoLido_; }

private:
    std::shared_ptr<IConfigMesasComandasService> leitura_;
    std::shared_ptr<IConfigMesasComandasSaveService> gravacao_;
    std::shared_ptr<IVendaAtendimentoService> atendimentos_;
    // Empty until a record is read or saved; it follows the stored kind, not the one being chosen.
    std::optional<EnumTipoAtendimentoConfig> tipoLido_;
};
