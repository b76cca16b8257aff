#pragma once

#include "app/shared/helpers/pos_types.h"

#include <memory>
#include <optional>

// A payment terminal built into the device the system runs on.
class IPOS {
public:
    virtual ~IPOS() = default;
    virtual std::optional<TransacaoPOS> pagamento(const PagamentoPOS &pagamento) = 0;
    virtual std::optional<TransacaoPOS> cancelamento(const TransacaoPOS &transacao) = 0;
    virtual void abortar() = 0;
    virtual bool podeAbortar() = 0;

    // The terminal of this device, by its serial; this platform has none.
    static std::shared_ptr<IPOS> inicializaPOS(const QString & /*serialDispositivo*/) { return nullptr; }
};
