#include "app/modules/integracoes/delivery/submodules/ifood/merchant/merchant_ifood_service.h"

using Json = nlohmann::ordered_json;

namespace {

ApiIFoodOptions daLoja(const std::optional<QString> &merchantId) {
    ApiIFoodOptions o;
    o.pathVariables = {{QStringLiteral(":merchantId"), merchantId.value_or(QString())}};
    return o;
}

template <class T>
std::vector<T> cadaUm(const Json &reply) {
    if (!reply.is_array()) throw AppException(QStringLiteral("Resposta inesperada do iFood: uma lista era esperada."));
    std::vector<T> out;
    for (const Json &e : reply) out.push_back(T::fromJson(e));
    return out;
}

}  // namespace

std::vector<MerchantIFood> MerchantIFoodService::listMerchants() {
    return cadaUm<MerchantIFood>(api.execute(ApiIFoodMethod::GET, QStringLiteral("/merchant/v1.0/merchants")));
}

MerchantIFoodDetail MerchantIFoodService::getDetails(const std::optional<QString> &merchantId) {
    return MerchantIFoodDetail::fromJson(
        api.execute(ApiIFoodMethod::GET, QStringLiteral("/merchant/v1.0/merchants/:merchantId"), daLoja(merchantId)));
}

std::vector<MerchantIFoodStatus> MerchantIFoodService::listStatus(const std::optional<QString> &merchantId) {
    return cadaUm<MerchantIFoodStatus>(
        api.execute(ApiIFoodMethod::GET, QStringLiteral("/merchant/v1.0/merchants/:merchantId/status"), daLoja(merchantId)));
}
