/*
 * Loads one iFood merchant with its details and status, and reads the last two again on request.
 * The factory finds the merchant by id in blocking calls and builds the store from the result. A
 * reload does its calls on a worker using copies, and writes the properties only in the delivery
 * tied to contexto_, so watchers see changes where the store lives.
 */
#include "app/modules/integracoes/delivery/submodules/ifood/merchant/ifood_merchant_data_store.h"

#include "platform/async/async.h"

#include <QStringList>

IFoodMerchantDataStore::IFoodMerchantDataStore(std::shared_ptr<IMerchantIFoodService> service, IFoodMerchantDados dados)
    : merchantIFoodService(std::move(service)), merchant(std::move(dados.merchant)), details(std::move(dados.details)),
      status(std::move(dados.status)) {}

void IFoodMerchantDataStore::reload(std::function<void(std::exception_ptr)> concluido) {
    struct Lido {
        MerchantIFoodDetail details;
        std::optional<std::vector<MerchantIFoodStatus>> status;
        std::exception_ptr erro;
    };
    // Raised before the worker starts, so watchers can show the wait at once.
    recarregando = true;
    // The worker gets its own copies of the service and the id and never touches the store, which
    // may be destroyed while the calls are running.
    auto service = merchantIFoodService;
    const auto id = merchant.value().id;
    // The one way out for success, a failed status and failed details. The flag drops first, so
    // concluido finds the store idle and may start another reload.
    auto fim = [this, concluido](std::exception_ptr e) {
        recarregando = false;
        if (concluido) concluido(e);
    };
    async::run(
        &contexto_,
        [service, id]() {
            // Outside the try: when the details fail the status is not asked for, the error goes
            // to onError, and both old values stay.
            Lido l{service->getDetails(id), std::nullopt, nullptr};
            try {
                l.status = service->listStatus(id);
            } catch (...) {
                // Kept as data and not thrown, so that the details already read are still
                // delivered.
                l.erro = std::current_exception();
            }
            return l;
        },
        [this, fim](Lido l) {
            details = std::optional<MerchantIFoodDetail>(std::move(l.details));
            if (l.status) status = std::move(*l.status);
            fim(l.erro);
        },
        async::Options().onError(fim));
}

QString IFoodMerchantDataStore::toString() const {
    const auto texto = [](const nlohmann::ordered_json &j) { return QString::fromStdString(j.dump()); };
    nlohmann::ordered_json lista = nlohmann::ordered_json::array();
    for (const auto &s : status.value()) lista.push_back(s.toJson());
    return QStringList{QStringLiteral("merchant: ") + texto(merchant.value().toJson()),
                       QStringLiteral("details: ") + (details.value() ? texto(details.value()->toJson()) : QStringLiteral("null")),
                       QStringLiteral("status: ") + texto(lista),
                       QStringLiteral("recarregando: ") + (recarregando.value() ? QStringLiteral("true") : QStringLiteral("false"))}
        .join(QLatin1Char('\n'));
}

std::optional<IFoodMerchantDados> IFoodMerchantDataStoreFactory::buscar(IMerchantIFoodService &service,
                                                                        const std::optional<QString> &merchantId) {
    for (MerchantIFood &m : service.listMerchants()) {
        // Two optionals are compared, so an absent merchantId matches only a merchant that has no
        // id itself.
        if (m.id != merchantId) continue;
        IFoodMerchantDados d{std::move(m), std::nullopt, {}};
        // Unlike in reload, a failure of either call leaves through the caller and no partial data
        // is returned.
        d.details = service.getDetails(merchantId);
        d.status = service.listStatus(merchantId);
        return d;
    }
    return std::nullopt;
}

std::shared_ptr<IFoodMerchantDataStore> IFoodMerchantDataStoreFactory::get(std::shared_ptr<IMerchantIFoodService> service,
                                                                           const std::optional<QString> &merchantId) {
    // Must come before the return below, which moves the service pointer away.
    auto dados = buscar(*service, merchantId);
    if (!dados) return nullptr;
    return std::make_shared<IFoodMerchantDataStore>(std::move(service), std::move(*dados));
}
