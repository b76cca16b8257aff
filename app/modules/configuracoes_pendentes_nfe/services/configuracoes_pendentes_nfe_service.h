/*
 * Decides which NFC-e requirements are met by reading the first record of three settings services.
 * get() fills an optional for each requirement that is met, and itens() turns those optionals into
 * key and flag pairs for the controller. Nothing is cached, so each call reads again, and
 * exceptions from the services pass through to the caller.
 */
#pragma once

#include "app/modules/administrativo/dados_empresa/services/i_dados_empresa_service.h"
#include "app/modules/administrativo/fiscal/services/i_configuracao_fiscal_service.h"
#include "app/modules/administrativo/nfe_config/services/i_nfe_config_service.h"
#include "app/modules/configuracoes_pendentes_nfe/services/configuracoes_pendentes_nfe_description.h"

#include <QList>
#include <utility>

#include <memory>
#include <optional>

// What NFC-e issuing needs, each entry the record that fulfils it or none
// while it is pending.
struct ConfiguracoesPendentesNFe {
    std::optional<DadosEmpresaDto> dadosEmpresa;       // "dados_empresa": street filled in
    std::optional<DadosEmpresaDto> ieDadosEmpresa;     // "ie_dados_empresa": state registration filled in
    // The existence of a record is enough here; its contents are not examined.
    std::optional<ConfiguracaoFiscalDto> configuracaoFiscalSaida;  // "configuracao_fiscal_saida"
    std::optional<NfeConfigDto> configuracaoNfe;       // "configuracao_nfe": NFC-e issuing enabled
    // True as soon as one of the four is empty, so a default-constructed value counts as pending.
    bool algumaPendente() const { return !dadosEmpresa || !ieDadosEmpresa || !configuracaoFiscalSaida || !configuracaoNfe; }
    // Each key, in checklist order, with whether its record is present.
    QList<std::pair<const ConfiguracoesPendentesNFeDescription *, bool>> itens() const {
        using D = ConfiguracoesPendentesNFeDescription;
        // The positions must match todas(), whose order the page uses for its buttons.
        return {{&D::dadosEmpresa(), dadosEmpresa.has_value()},
                {&D::ieDadosEmpresa(), ieDadosEmpresa.has_value()},
                {&D::configuracaoFiscalSaida(), configuracaoFiscalSaida.has_value()},
                {&D::configuracaoNfe(), configuracaoNfe.has_value()}};
    }
};

class IConfiguracoesPendentesNFeService {
public:
    virtual ~IConfiguracoesPendentesNFeService() = default;
    virtual ConfiguracoesPendentesNFe get() const = 0;
};

// Each dependency may be null; its requirements then stay pending and the others are still
// evaluated.
class ConfiguracoesPendentesNFeService : public IConfiguracoesPendentesNFeService {
public:
    ConfiguracoesPendentesNFeService(std::shared_ptr<IDadosEmpresaService> dadosEmpresa,
                                     std::shared_ptr<IConfiguracaoFiscalService> configuracaoFiscal,
                                     std::shared_ptr<INfeConfigService> nfeConfig)
        : dadosEmpresa_(std::move(dadosEmpresa)), configuracaoFiscal_(std::move(configuracaoFiscal)),
          nfeConfig_(std::move(nfeConfig)) {}

    ConfiguracoesPendentesNFe get() const override {
        ConfiguracoesPendentesNFe r;
        auto dados = dadosEmpresa_ ? dadosEmpresa_->getFirst() : std::nullopt;
        // One company record is tested twice, for the street here and for the state registration
        // below. A record with street "Rua A" and a registration of only spaces fulfils
        // dadosEmpresa and leaves ieDadosEmpresa pending, because trimming makes the blanks empty.
        if (dados && !dados->endereco.logradouro.value_or(QString()).trimmed().isEmpty()) r.dadosEmpresa = dados;
        if (dados && !dados->inscricaoEstadual.value_or(QString()).trimmed().isEmpty()) r.ieDadosEmpresa = dados;
        r.configuracaoFiscalSaida = configuracaoFiscal_ ? configuracaoFiscal_->getFirst() : std::nullopt;
        auto nfe = nfeConfig_ ? nfeConfig_->getFirst() : std::nullopt;
        // A missing record is pending, but a record whose flag is unset counts as enabled; only an
        // explicit false keeps the item pending.
        if (nfe && nfe->isNfcHabilitada.value_or(true)) r.configuracaoNfe = nfe;
        return r;
    }

private:
    std::shared_ptr<IDadosEmpresaService> dadosEmpresa_;
    std::shared_ptr<IConfiguracaoFiscalService> configuracaoFiscal_;
    std::shared_ptr<INfeConfigService> nfeConfig_;
};
