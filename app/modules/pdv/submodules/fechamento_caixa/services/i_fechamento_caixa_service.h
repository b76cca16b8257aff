#pragma once

#include "app/modules/pdv/submodules/fechamento_caixa/dtos/fechamento_caixa_dto.h"

#include <optional>

struct DadosEmpresaDto;

// What the till of a device is: which till is current, whether it is open,
// its operations and its totals per payment kind. A device id left empty
// means this terminal. Failures are AppException with the user's message.
class IFechamentoCaixaService {
public:
    virtual ~IFechamentoCaixaService() = default;

    // The device's latest till with its operations and totals (computed from
    // the operations while open, as stored once closed), or none.
    virtual std::optional<FechamentoCaixaDto> getCurrent(const std::optional<QString> &idDispositivo) const = 0;
    // The device's till created just before / after the given one, with its
    // operations and stored totals, or none.
    virtual std::optional<FechamentoCaixaDto> getPrevious(const QString &idFechamentoCaixa,
                                                          const std::optional<QString> &idDispositivo) const = 0;
    virtual std::optional<FechamentoCaixaDto> getNext(const QString &idFechamentoCaixa,
                                                      const std::optional<QString> &idDispositivo) const = 0;
    // True when any operation of the device is dated from now on.
    virtual bool getPostDated(const std::optional<QString> &idDispositivo) const = 0;

    // Opens a till with its opening float (stored as a deposit when above 0).
    virtual FechamentoCaixaDto abrirCaixa(const std::optional<QString> &idDispositivo, double valorAbertura,
                                          const QDateTime &dataAbertura) = 0;
    // Closes the device's open till and stores its eight totals.
    virtual FechamentoCaixaDto fecharCaixa(const std::optional<QString> &idDispositivo) = 0;

    virtual bool temCaixaAberto(const std::optional<QString> &idDispositivo) const = 0;
    // Fails with "Não é possível realizar esta operação com o caixa fechado."
    // unless this terminal's till is open.
    virtual void validarCaixaAberto() const = 0;

    // Builds the closing receipt as a PDF and hands it to the share step.
    virtual void compartilharFechamento(const DadosEmpresaDto &empresa, const FechamentoCaixaDto &caixa,
                                        const std::optional<QString> &nomeDispositivo) = 0;
};
