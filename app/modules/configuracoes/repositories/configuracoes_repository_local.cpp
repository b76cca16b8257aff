#include "app/modules/configuracoes/repositories/configuracoes_repository_local.h"

#include "app/shared/database/sqflite_helper.h"

#include <QSet>

namespace {

// Each mark of the summary and the one-row table it reads. A table that no
// module has created yet reads as off, so the marks of what exists still show.
struct Marca {
    const char *tabela;
    const char *expressao;
    const char *coluna;
    bool juntar;  // read through the join (one-row table) or by a subquery of its own
};

const Marca kMarcas[] = {
    {"base_centralizada", "base_centralizada.ativada", "sincronizacao_habilitada", true},
    {"config_nfe", "config_nfe.nfc_habilitada", "nfce_habilitada", true},
    {"config_pagamento_integrado_pos",
     "EXISTS (SELECT 1 FROM config_pagamento_integrado_pos WHERE data_hora_deletado IS NULL)", "pagamento_integrado_habilitado",
     false},
    {"config_ordem_pagamento_pos", "EXISTS (SELECT 1 FROM config_ordem_pagamento_pos WHERE data_hora_deletado IS NULL)",
     "ordem_pagamento_habilitado", false},
    {"config_pix", "(config_pix.caixa_habilitado OR config_pix.catalogo_habilitado)", "pix_habilitado", true},
    {"config_catalogo", "config_catalogo.catalogo_habilitado", "catalogo_online_habilitado", true},
    {"config_catalogo", "config_catalogo.menu_digital_habilitado", "menu_digital_habilitado", true},
    {"config_ifood", "config_ifood.ifood_habilitado", "ifood_habilitado", true},
    {"config_mesas_comandas", "config_mesas_comandas.habilitado", "mesas_comandas_habilitado", true},
    {"impressora_config", "impressora_config.impressora_habilitada", "impressora_habilitada", true},
    {"balanca_checkout_config", "balanca_checkout_config.habilitada", "balanca_checkout_config_habilitado", true},
    {"config_balanca_etiquetadora", "config_balanca_etiquetadora.habilitado_balanca_etiquetadora",
     "config_balanca_etiquetadora_habilitado", true},
};

}  // namespace

QString ConfiguracoesRepositoryLocal::resumoSql(const QSet<QString> &tabelas) {
    // Only the fixed names above enter the text; LEFT JOIN without a
    // condition keeps the constant row when a table is empty.
    QStringList colunas, juncoes;
    for (const Marca &m : kMarcas) {
        const QString tabela = QString::fromLatin1(m.tabela);
        const bool existe = tabelas.contains(tabela);
        colunas << (existe ? QString::fromLatin1(m.expressao) : QStringLiteral("NULL")) + QStringLiteral(" AS ") +
                       QString::fromLatin1(m.coluna);
        if (existe && m.juntar && !juncoes.contains(tabela)) juncoes << tabela;
    }
    QString sql = QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(" FROM (SELECT 1)");
    for (const QString &t : juncoes) sql += QStringLiteral(" LEFT JOIN ") + t;
    return sql;
}

ConfiguracoesResumoDto ConfiguracoesRepositoryLocal::getResumo() const {
    auto db = SQFLiteHelper::getDb();
    QSet<QString> tabelas;
    for (const QVariantMap &r : db->query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
        tabelas << r.value(QStringLiteral("name")).toString();
    const auto rows = db->query(resumoSql(tabelas));
    if (rows.isEmpty()) return {};
    return ConfiguracoesResumoDto::fromMap(rows.first());
}
