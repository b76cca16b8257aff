#pragma once

#include "app/modules/administrativo/config_comprovantes/services/i_config_comprovantes_service.h"
#include "app/modules/administrativo/paf/services/i_registro_paf_nfce_service.h"
#include "app/shared/comprovante/i_comprovante_service.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/services/coleta_dados_util.h"
#include "platform/observable/observable.h"

#include <QProperty>

#include <memory>
#include <optional>
#include <vector>

// A list the fiscal menu reads from the register service, shows and prints
// on the receipt printer: the open tables and the transfers between them.
// Loading starts on, so that a dialog opens in its loading state.
template <class Registro>
class ListaImpressaoPAFNFCeController {
public:
    ListaImpressaoPAFNFCeController(std::shared_ptr<IRegistroPAFNFCeService> service, std::shared_ptr<IComprovanteService> comprovantes,
                                    std::shared_ptr<IConfigComprovantesService> configComprovantes)
        : service_(std::move(service)), comprovantes_(std::move(comprovantes)), configComprovantes_(std::move(configComprovantes)) {
        observable::bind(podeImprimir, [this] {
            const auto &e = error.value();
            const bool carregando = loading.value();
            const bool vazia = lista.value().empty();
            return !carregando && (!e || e->trimmed().isEmpty()) && !vazia;
        });
    }
    virtual ~ListaImpressaoPAFNFCeController() = default;
    ListaImpressaoPAFNFCeController(const ListaImpressaoPAFNFCeController &) = delete;
    ListaImpressaoPAFNFCeController &operator=(const ListaImpressaoPAFNFCeController &) = delete;

    QProperty<std::vector<Registro>> lista;
    QProperty<bool> loading{true};
    QProperty<std::optional<QString>> error;
    QProperty<bool> podeImprimir;

    void setLoading(bool v) { loading = v; }
    void setError(std::optional<QString> v) { error = std::move(v); }

    // A failure goes to `error`; the list read before stays.
    void load() {
        {
            observable::Action batch;
            setLoading(true);
            setError(std::nullopt);
        }
        try {
            ColetaDadosUtil::menuFiscalPAFNFCe(nomeRegistro());
            lista = ler(*service_);
        } catch (const std::exception &e) {
            setError(exceptionText(e));
        }
        setLoading(false);
    }

    // The logo flag is read at every print. Printer failures reach the caller.
    void imprimir() {
        const ConfigComprovantesDto config = configComprovantes_->getConfig();
        if (!podeImprimir.value()) return;
        if (!comprovantes_) throw AppException(QStringLiteral("Impressão não disponível."));
        imprimirLista(*comprovantes_, lista.value(), config.habilitadoLogoEmpresa);
    }

protected:
    virtual QString nomeRegistro() const = 0;
    virtual std::vector<Registro> ler(IRegistroPAFNFCeService &service) const = 0;
    virtual void imprimirLista(IComprovanteService &comprovantes, const std::vector<Registro> &lista, bool logo) const = 0;

private:
    std::shared_ptr<IRegistroPAFNFCeService> service_;
    std::shared_ptr<IComprovanteService> comprovantes_;
    std::shared_ptr<IConfigComprovantesService> configComprovantes_;
};
