/*
 * Puts the hand-over of pending sales behind an interface, with the database side and the sending
 * side both passed in through the constructor.
 */
#pragma once

#include "app/modules/pdv/submodules/venda/submodules/transacao/repositories/transacao_pendente_repository_local.h"

#include <functional>
#include <memory>

class ITransacaoPendenteService {
public:
    virtual ~ITransacaoPendenteService() = default;
    virtual std::vector<TransacaoPendenteDto> buscarTransacoesParaEnviarAnalytics() const = 0;
    // Blocking (network). Failures are logged and swallowed: the dashboard goes on.
    virtual void enviarTransacoesAnalytics() = 0;
};

class TransacaoPendenteService : public ITransacaoPendenteService {
public:
    using Envio = std::function<bool(const std::vector<nlohmann::ordered_json> &)>;
    // `envio` defaults to the error-collection utility.
    explicit TransacaoPendenteService(std::shared_ptr<TransacaoPendenteRepositoryLocal> repository =
                                          std::make_shared<TransacaoPendenteRepositoryLocal>(),
                                      Envio envio = {});
    // Errors reach the caller here, unlike in enviarTransacoesAnalytics.
    std::vector<TransacaoPendenteDto> buscarTransacoesParaEnviarAnalytics() const override {
        return repository_->buscarTransacoesParaEnviarAnalytics();
    }
    void enviarTransacoesAnalytics() override;

private:
    // Must not be null, as it is used without a check.
    std::shared_ptr<TransacaoPendenteRepositoryLocal> repository_;
    // Must return true only when the whole list was accepted, since that lets the records be
    // deleted.
    Envio envio_;
};
