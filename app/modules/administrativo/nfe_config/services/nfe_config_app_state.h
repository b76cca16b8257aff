#pragma once

#include "app/modules/administrativo/nfe_config/dtos/nfe_config_dto.h"

#include <optional>

// What the fiscal settings need of the global application state: the held
// copy of the settings and the opened certificate.
class INfeConfigAppState {
public:
    virtual ~INfeConfigAppState() = default;
    virtual std::optional<NfeConfigDto> nfeConfigDto() const = 0;
    virtual void setNfeConfigDto(const std::optional<NfeConfigDto> &config) = 0;
    // Opens the held settings' certificate again and keeps it for signing.
    virtual void atualizarInstanciaCertificadoDigital() = 0;
};

#include <functional>

// The global state's members handed in as functions (how the application
// binds its AppController here).
class NfeConfigAppStateFuncoes : public INfeConfigAppState {
public:
    NfeConfigAppStateFuncoes(std::function<std::optional<NfeConfigDto>()> ler,
                             std::function<void(const std::optional<NfeConfigDto> &)> definir,
                             std::function<void()> reabrirCertificado)
        : ler_(std::move(ler)), definir_(std::move(definir)), reabrir_(std::move(reabrirCertificado)) {}
    std::optional<NfeConfigDto> nfeConfigDto() const override { return ler_ ? ler_() : std::nullopt; }
    void setNfeConfigDto(const std::optional<NfeConfigDto> &config) override {
        if (definir_) definir_(config);
    }
    void atualizarInstanciaCertificadoDigital() override {
        if (reabrir_) reabrir_();
    }

private:
    std::function<std::optional<NfeConfigDto>()> ler_;
    std::function<void(const std::optional<NfeConfigDto> &)> definir_;
    std::function<void()> reabrir_;
};
