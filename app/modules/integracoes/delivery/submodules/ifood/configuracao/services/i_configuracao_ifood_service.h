#pragma once

#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/dtos/configuracao_ifood_dto.h"
#include "app/shared/exceptions/app_exception.h"

#include <optional>
#include <utility>
#include <vector>

class Transaction;

class IConfiguracaoIFoodService {
public:
    virtual ~IConfiguracaoIFoodService() = default;
    // The iFood settings record (the first live row), or none.
    virtual std::optional<ConfiguracaoIFoodDto> getFirst() const = 0;
    // Every row, inside txn when one is given.
    virtual std::vector<ConfiguracaoIFoodDto> getAll(Transaction *txn = nullptr) const = 0;
    // Stores the record (cloud first while sync is on) and answers it as stored.
    virtual ConfiguracaoIFoodDto saveOrUpdate(ConfiguracaoIFoodDto record) = 0;
    // Stores a renewed token pair in the local row only.
    virtual void updateToken(const QString &accessToken, const QString &refreshToken) {
        (void)accessToken;
        (void)refreshToken;
        throw AppException(QStringLiteral("Configuração do iFood não realizada."));
    }
    // iFood refused `recusado`, the refresh token a call read from the row:
    // the pair to go on with when there is another one (a renewal stored here
    // meanwhile, or the cloud's copy, saved by a later link on another
    // terminal), which the row then holds. None when there is no other.
    virtual std::optional<std::pair<QString, QString>> parNoLugarDoRecusado(const QString &recusado) {
        (void)recusado;
        return std::nullopt;
    }
};
