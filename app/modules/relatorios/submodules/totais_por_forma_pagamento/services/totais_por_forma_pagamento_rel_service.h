#pragma once

#include "app/shared/reports/pdf/receipt/receipt_caixa.h"

#include <memory>
#include <optional>
#include <vector>

class ITotaisPorFormaPagamentoRelService {
public:
    virtual ~ITotaisPorFormaPagamentoRelService() = default;
    // The eight payment forms in their order, each with its operations of the period.
    virtual std::vector<TotalPorFormaPagamentoRelDto> get(const std::optional<QDateTime> &inicio, const std::optional<QDateTime> &fim,
                                                          const std::optional<QString> &idDispositivo) const = 0;
};

// Counts a period as the till counts itself: top-ups, withdrawals, then the
// sales' payment lines and change, in that order.
class TotaisPorFormaPagamentoRelService : public ITotaisPorFormaPagamentoRelService {
public:
    explicit TotaisPorFormaPagamentoRelService(std::vector<std::shared_ptr<IFechamentoCaixaOperacao>> fontes)
        : fontes_(std::move(fontes)) {}
    std::vector<TotalPorFormaPagamentoRelDto> get(const std::optional<QDateTime> &inicio, const std::optional<QDateTime> &fim,
                                                  const std::optional<QString> &idDispositivo) const override;

private:
    std::vector<std::shared_ptr<IFechamentoCaixaOperacao>> fontes_;
};
