#pragma once

#include "app/modules/configuracoes_pendentes_nfe/services/configuracoes_pendentes_nfe_service.h"
#include "app/modules/configuracoes_pendentes_nfe/stores/configuracoes_pendentes_nfe_store.h"
#include "platform/observable/observable.h"

#include <QList>
#include <QProperty>

#include <functional>
#include <memory>

// "Pendências NFC-e": which of the four settings NFC-e issuing still lacks,
// checked again each time the user comes back from completing one.
class ConfiguracoesPendentesNFeController {
public:
    using Lista = QList<std::shared_ptr<ConfiguracoesPendentesNFeStore>>;
    explicit ConfiguracoesPendentesNFeController(std::shared_ptr<IConfiguracoesPendentesNFeService> service);

    QProperty<Lista> configuracoesPendentes;
    QProperty<bool> isLoading{false};
    QProperty<int> total;
    QProperty<QString> totalDisplay;

    // Rebuilds the list from the database; throws what the reads throw (the list stays empty).
    void analyse();
    void dadosEmpresa();
    void configuracoesFiscais();
    void configuracoesNFCe();
    // What an item's tap runs.
    void abrir(const ConfiguracoesPendentesNFeDescription &d);
    bool completo(const ConfiguracoesPendentesNFeDescription &d) const;

    // Pushes a path and calls back when that screen closes; replaced in tests.
    std::function<void(const QString &, std::function<void()>)> navegar;
    // Where a failed analysis on return is shown.
    std::function<void(const QString &)> mostrarErro;
    QString toString() const;

private:
    void toRoute(const QString &path);
    std::shared_ptr<IConfiguracoesPendentesNFeService> service_;
    observable::Reactions derivados_;
};
