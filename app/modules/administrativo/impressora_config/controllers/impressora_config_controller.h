#pragma once

#include "app/modules/administrativo/impressora_config/services/i_impressao_teste_service.h"
#include "app/modules/administrativo/impressora_config/services/i_impressora_config_service.h"
#include "app/modules/administrativo/impressora_config/stores/impressora_config_store.h"
#include "app/shared/components/scaffolds/scaffold_form.h"

#include <QList>

#include <functional>
#include <memory>

// The printer settings page's state: the stored record, the devices found
// for its link, the test print and the save.
class ImpressoraConfigController : public IScaffoldFormController {
public:
    using Dispositivos = QList<std::shared_ptr<ImpressoraConfigStore>>;

    ImpressoraConfigController(std::shared_ptr<IImpressoraConfigService> service,
                               std::shared_ptr<IImpressaoTesteService> comprovanteService);

    void load() override;
    // Stores the settings; a new record with printing off is not stored.
    void save() override;
    GravacaoEmEtapas gravacaoEmEtapas() override;
    // The printer settings are never deleted.
    void deleteRecord() override {}
    bool canDelete() const override { return false; }
    QBindable<bool> isLoading() override { return QBindable<bool>(&isLoading_); }

    void carregarDispositivosPareados();
    void setOnAfterLoad(std::function<void()> callback) { onAfterLoad_ = std::move(callback); }
    // Prints the test receipt and, with the drawer on, opens it (`command`
    // replaces the model's own command).
    void imprimirTeste(const std::optional<QString> &command = std::nullopt);
    void desconectarDispositivo();
    void setLoading(bool v) { isLoading_ = v; }

    // The text shown for a port name.
    static QString formatPrinterName(const QString &name);

    QString toString() const;

    std::shared_ptr<ImpressoraConfigStore> impressora = std::make_shared<ImpressoraConfigStore>();
    QProperty<bool> imprimindo{false};
    QProperty<Dispositivos> dispositivosPareados;
    QProperty<std::optional<int>> selectedIndex;

private:
    std::shared_ptr<IImpressoraConfigService> service_;
    std::shared_ptr<IImpressaoTesteService> comprovanteService_;
    std::function<void()> onAfterLoad_;
    QProperty<bool> isLoading_{true};
};
