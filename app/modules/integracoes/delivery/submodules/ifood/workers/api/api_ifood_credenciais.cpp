#include "app/modules/integracoes/delivery/submodules/ifood/workers/api/api_ifood_credenciais.h"

std::optional<ApiIFoodCredenciais> &ApiIFoodCredenciais::slot() {
    static std::optional<ApiIFoodCredenciais> s;
    return s;
}

void ApiIFoodCredenciais::setInstance(std::optional<ApiIFoodCredenciais> selector) { slot() = selector; }

const std::optional<ApiIFoodCredenciais> &ApiIFoodCredenciais::instance() { return slot(); }
