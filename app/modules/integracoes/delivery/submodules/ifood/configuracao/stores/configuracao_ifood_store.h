/*
 * Keeps the iFood settings in QProperty fields, so that bindings and notifiers can follow each
 * value while it is edited. The factory makes the store, from a DTO or blank, and toDto turns its
 * current state back into a DTO. Whether the link counts as configured is computed from two of the
 * fields and not stored, so it cannot drift from them.
 */
#pragma once

#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/dtos/configuracao_ifood_dto.h"
#include "app/shared/stores/base_store_fields.h"

#include <QProperty>

#include <memory>
#include <optional>

// The iFood link while the settings screen edits it.
class ConfiguracaoIFoodStore {
public:
    ConfiguracaoIFoodStore(BaseStoreFields base, bool habilitado, bool aceitarPedidoAutomaticamente,
                           std::optional<QString> accessToken, std::optional<QString> refreshToken,
                           std::optional<QString> merchantId = std::nullopt, std::optional<QString> catalogId = std::nullopt,
                           QString idDispositivoPolling = kIdDispositivoPollingIFoodNenhum, bool avisoSonoro = false,
                           bool avisoSonoroContinuo = false);
    // One object is shared through shared_ptr; a copy would hold its own values, and whoever
    // watches the first would not hear of changes to the second.
    ConfiguracaoIFoodStore(const ConfiguracaoIFoodStore &) = delete;
    ConfiguracaoIFoodStore &operator=(const ConfiguracaoIFoodStore &) = delete;

    // A plain member, unlike the fields below: changing it notifies nobody.
    BaseStoreFields base;
    // Setting a QProperty to a value equal to its current one triggers no notification.
    QProperty<bool> habilitado;
    QProperty<bool> aceitarPedidoAutomaticamente;
    QProperty<std::optional<QString>> accessToken;
    QProperty<std::optional<QString>> refreshToken;
    QProperty<std::optional<QString>> merchantId;
    QProperty<std::optional<QString>> catalogId;
    QProperty<QString> idDispositivoPolling;
    QProperty<bool> avisoSonoro;
    QProperty<bool> avisoSonoroContinuo;

    // Enabled and holding an access token.
    bool configurado() const { return habilitado.value() && accessToken.value().has_value(); }

    void setHabilitado(bool v) { habilitado = v; }
    // The token is stored as present whatever the text; only assigning std::nullopt to the
    // property takes it away and makes configurado() false on an enabled store.
    void setAccessToken(const QString &v) { accessToken = std::optional<QString>(v); }
    void setRefreshToken(const QString &v) { refreshToken = std::optional<QString>(v); }
    void setIdDispositivoPolling(const QString &v) { idDispositivoPolling = v; }
    // No answer (nullopt) counts as off.
    void setAvisoSonoro(std::optional<bool> v) { avisoSonoro = v.value_or(false); }
    void setAvisoSonoroContinuo(std::optional<bool> v) { avisoSonoroContinuo = v.value_or(false); }

    ConfiguracaoIFoodDto toDto() const;
    // Every field by name, one per line; the tokens stay out of it.
    QString toString() const;
};

struct ConfiguracaoIFoodStoreFactory {
    static std::shared_ptr<ConfiguracaoIFoodStore> fromDto(const ConfiguracaoIFoodDto &dto);
    // No row yet: disabled, no tokens, no merchant, nobody polling, a fresh id.
    static std::shared_ptr<ConfiguracaoIFoodStore> novo();
};
