#include "libs/sondril/src/dados_evento.h"

namespace sondril {

nlohmann::ordered_json BaseEntity::toMap() const {
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    map["evento"] = evento.toStdString();
    map["idCliente"] = idCliente.toStdString();
    map["produto"] = "Quelto Vendas";
    map["detalhe"] = detalhe;
    return map;
}

nlohmann::ordered_json DadosErro::toMap() const {
    nlohmann::ordered_json map = BaseEntity::toMap();
    map["erro"] = erro.toStdString();
    map["notificar"] = notificar;
    map["stackTrace"] = stackTrace ? nlohmann::ordered_json(stackTrace->toStdString()) : nlohmann::ordered_json(nullptr);
    return map;
}

}  // namespace sondril
