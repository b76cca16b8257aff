#pragma once

#include "app/modules/administrativo/paf/services/i_registro_paf_nfce_service.h"

#include <QProperty>

#include <memory>
#include <optional>

// The identification dialog: who developed the program and which program it is.
class IdentificacaoPAFNFCeController {
public:
    explicit IdentificacaoPAFNFCeController(std::shared_ptr<IRegistroPAFNFCeService> service) : service_(std::move(service)) {}
    IdentificacaoPAFNFCeController(const IdentificacaoPAFNFCeController &) = delete;
    IdentificacaoPAFNFCeController &operator=(const IdentificacaoPAFNFCeController &) = delete;

    QProperty<bool> loading{false};
    QProperty<std::optional<QString>> error;
    QProperty<std::optional<RegistroZ2IdentificacaoEmpresaDesenvolvedoraPAFNFCeDto>> desenvolvedora;
    QProperty<std::optional<RegistroZ3IdentificacaoDoAplicativoPAFNFCeDto>> aplicativo;

    void setLoading(bool v) { loading = v; }
    void setError(std::optional<QString> v) { error = std::move(v); }
    // A failure is kept in `error`; what was read before it stays.
    void load();
    QString toString() const;

private:
    std::shared_ptr<IRegistroPAFNFCeService> service_;
};
