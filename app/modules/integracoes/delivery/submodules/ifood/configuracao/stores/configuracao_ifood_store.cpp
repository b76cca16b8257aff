/*
 * Carries the iFood settings from the DTO into a store of observable properties, back out again,
 * and into a readable text. The factory's fromDto hands the DTO's values to the constructor and
 * toDto copies the current values into a new DTO, so a field missing from either path is lost on
 * the round trip. Both copies are one-off: later edits of the store reach a DTO only through
 * another toDto call.
 */
#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/stores/configuracao_ifood_store.h"

#include <QStringList>

ConfiguracaoIFoodStore::ConfiguracaoIFoodStore(BaseStoreFields base_, bool habilitado_, bool aceitar,
                                               std::optional<QString> access, std::optional<QString> refresh,
                                               std::optional<QString> merchant, std::optional<QString> catalog,
                                               QString idDispositivo, bool aviso, bool avisoContinuo)
    : base(std::move(base_)),
      habilitado(habilitado_),
      aceitarPedidoAutomaticamente(aceitar),
      accessToken(std::move(access)),
      refreshToken(std::move(refresh)),
      merchantId(std::move(merchant)),
      catalogId(std::move(catalog)),
      idDispositivoPolling(std::move(idDispositivo)),
      avisoSonoro(aviso),
      avisoSonoroContinuo(avisoContinuo) {}

ConfiguracaoIFoodDto ConfiguracaoIFoodStore::toDto() const {
    // The base fields enter through the DTO's constructor, so what the record carried in fromDto
    // goes back with the edited values.
    ConfiguracaoIFoodDto d(base.toBaseDtoFields());
    d.iFoodHabilitado = habilitado.value();
    d.aceitarPedidoAutomaticamente = aceitarPedidoAutomaticamente.value();
    d.accessToken = accessToken.value();
    d.refreshToken = refreshToken.value();
    d.merchantId = merchantId.value();
    d.catalogId = catalogId.value();
    d.idDispositivoPolling = idDispositivoPolling.value();
    d.avisoSonoro = avisoSonoro.value();
    d.avisoSonoroContinuo = avisoSonoroContinuo.value();
    return d;
}

QString ConfiguracaoIFoodStore::toString() const {
    auto flag = [](bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); };
    // An absent id prints as "null" and an empty one as nothing after its label, which keeps the
    // two apart in the text.
    auto opt = [](const std::optional<QString> &v) { return v ? *v : QStringLiteral("null"); };
    // configurado is worked out at the call: an enabled store without an access token prints
    // "habilitado: true" and "configurado: false".
    return QStringList{
        QStringLiteral("base: ") + base.toString(),
        QStringLiteral("habilitado: ") + flag(habilitado.value()),
        QStringLiteral("aceitarPedidoAutomaticamente: ") + flag(aceitarPedidoAutomaticamente.value()),
        QStringLiteral("merchantId: ") + opt(merchantId.value()),
        QStringLiteral("catalogId: ") + opt(catalogId.value()),
        QStringLiteral("idDispositivoPolling: ") + idDispositivoPolling.value(),
        QStringLiteral("avisoSonoro: ") + flag(avisoSonoro.value()),
        QStringLiteral("avisoSonoroContinuo: ") + flag(avisoSonoroContinuo.value()),
        QStringLiteral("configurado: ") + flag(configurado()),
    }
        .join(QLatin1Char('\n'));
}

std::shared_ptr<ConfiguracaoIFoodStore> ConfiguracaoIFoodStoreFactory::fromDto(const ConfiguracaoIFoodDto &d) {
    // The arguments go by position and neighbours share a type (two flags, then four optional
    // texts), so a swapped pair still compiles and must be checked against the constructor by eye.
    return std::make_shared<ConfiguracaoIFoodStore>(BaseStoreFields::fromBaseDtoFields(d.fields), d.iFoodHabilitado,
                                                    d.aceitarPedidoAutomaticamente, d.accessToken, d.refreshToken,
                                                    d.merchantId, d.catalogId, d.idDispositivoPolling, d.avisoSonoro,
                                                    d.avisoSonoroContinuo);
}

std::shared_ptr<ConfiguracaoIFoodStore> ConfiguracaoIFoodStoreFactory::novo() {
    // The five arguments left out take the constructor's defaults, so changing a default in the
    // header also changes what a new configuration starts with.
    return std::make_shared<ConfiguracaoIFoodStore>(BaseStoreFields(), false, false, std::nullopt, std::nullopt);
}
