/*
 * Posts the body and looks only at whether the call throws: the reply itself is dropped, and
 * LockedException becomes false.
 */
#include "app/modules/pdv/submodules/venda/services/validar_versoes_cloud.h"

#include "app/shared/api/api_exceptions.h"
#include "app/shared/api/base_centralizada_api.h"

bool postValidarVersoesCloud(const nlohmann::ordered_json &corpo) {
    try {
        BaseCentralizadaApi::post(QStringLiteral("helpers/validar/versoes/mesa-venda-atendimento"), corpo);
    } catch (const LockedException &) {
        return false;
    }
    return true;
}
