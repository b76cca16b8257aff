#include "app/modules/configuracoes/repositories/configuracoes_repository_local.h"

#include "app/shared/database/sqflite_helper.h"

QString ConfiguracoesRepositoryLocal::resumoSql() {
    // LEFT JOIN without a condition keeps the constant row when a table is empty.
    return QStringLiteral(
        "SELECT base_centralizada.ativada AS sincronizacao_habilitada, "
        "config_nfe.nfc_habilitada AS nfce_habilitada, "
        "EXISTS (SELECT 1 FROM config_pagamento_integrado_pos WHERE data_hora_deletado IS NULL) AS pagamento_integrado_habilitado, "
        "EXISTS (SELECT 1 FROM config_ordem_pagamento_pos WHERE data_hora_deletado IS NULL) AS ordem_pagamento_habilitado, "
        "(config_pix.caixa_habilitado OR config_pix.catalogo_habilitado) AS pix_habilitado, "
        "config_catalogo.catalogo_habilitado AS catalogo_online_habilitado, "
        "config_catalogo.menu_digital_habilitado AS menu_digital_habilitado, "
        "config_ifood.ifood_habilitado AS ifood_habilitado, "
        "config_mesas_comandas.habilitado AS mesas_comandas_habilitado, "
        "impressora_config.impressora_habilitada AS impressora_habilitada, "
        "balanca_checkout_config.habilitada AS balanca_checkout_config_habilitado, "
        "config_balanca_etiquetadora.habilitado_balanca_etiquetadora AS config_balanca_etiquetadora_habilitado "
        "FROM (SELECT 1) "
        "LEFT JOIN base_centralizada LEFT JOIN config_nfe LEFT JOIN config_pix LEFT JOIN config_catalogo "
        "LEFT JOIN config_ifood LEFT JOIN config_mesas_comandas LEFT JOIN impressora_config "
        "LEFT JOIN balanca_checkout_config LEFT JOIN config_balanca_etiquetadora");
}

ConfiguracoesResumoDto ConfiguracoesRepositoryLocal::getResumo() const {
    const auto rows = SQFLiteHelper::getDb()->query(resumoSql());
    if (rows.isEmpty()) return {};
    return ConfiguracoesResumoDto::fromMap(rows.first());
}
