#include "app/modules/administrativo/config_comprovantes/repositories/config_comprovantes_repository_local.h"

#include "app/modules/administrativo/config_comprovantes/factories/config_comprovantes_factory.h"
#include "app/shared/database/schema_registry.h"

static const RegisterTable configComprovantesTable(CreationOrder::config_comprovantes, QStringLiteral("config_comprovantes"),
                                                   &ConfigComprovantesRepositoryLocal::create);

const std::vector<ConfigComprovantesRepositoryLocal::Flag> &ConfigComprovantesRepositoryLocal::flags() {
    using D = ConfigComprovantesDto;
    static const std::vector<Flag> lista{
        {"habilitado_cancelamento", &D::habilitadoCancelamento},
        {"habilitado_carne_pagamento", &D::habilitadoCarnePagamento},
        {"habilitado_fechamento_caixa", &D::habilitadoFechamentoCaixa},
        {"habilitado_nfce", &D::habilitadoNFCe},
        {"habilitado_numero_atendimento", &D::habilitadoNumeroAtendimento},
        {"habilitado_pix", &D::habilitadoPix},
        {"habilitado_recebimento", &D::habilitadoRecebimento},
        {"habilitado_sangria", &D::habilitadoSangria},
        {"habilitado_suprimento", &D::habilitadoSuprimento},
        {"habilitado_ticket", &D::habilitadoTicket},
        {"habilitado_transacao_pos", &D::habilitadoTransacaoPOS},
        {"habilitado_venda", &D::habilitadoVenda},
        {"habilitado_pedido_atendimento", &D::habilitadoPedidoAtendimento},
        {"habilitado_impressao_logo", &D::habilitadoLogoEmpresa},
    };
    return lista;
}

void ConfigComprovantesRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE config_comprovantes (
  id_config_comprovantes TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  habilitado_cancelamento INTEGER NOT NULL,
  habilitado_carne_pagamento INTEGER NOT NULL,
  habilitado_fechamento_caixa INTEGER NOT NULL,
  habilitado_nfce INTEGER NOT NULL,
  habilitado_numero_atendimento INTEGER NOT NULL,
  proximo_numero_atendimento INTEGER,
  habilitado_pix INTEGER NOT NULL,
  habilitado_recebimento INTEGER NOT NULL,
  habilitado_sangria INTEGER NOT NULL,
  habilitado_suprimento INTEGER NOT NULL,
  habilitado_ticket INTEGER NOT NULL,
  habilitado_transacao_pos INTEGER NOT NULL,
  habilitado_venda INTEGER NOT NULL,
  habilitado_pedido_atendimento INTEGER NOT NULL,
  habilitado_impressao_logo INTEGER NOT NULL
))"));
    // The default row, from the one place the defaults are defined.
    const ConfigComprovantesDto padrao = ConfigComprovantesFactory::newDto();
    QStringList colunas{QStringLiteral("id_config_comprovantes"), QStringLiteral("data_hora_criado"),
                        QStringLiteral("proximo_numero_atendimento")};
    QVariantList valores{generateUuidV1(), dateTimeToIso(QDateTime::currentDateTime()),
                         padrao.proximoNumeroAtendimento ? QVariant(*padrao.proximoNumeroAtendimento) : QVariant()};
    for (const Flag &f : flags()) {
        colunas << QString::fromLatin1(f.coluna);
        valores << (padrao.*f.membro ? 1 : 0);
    }
    QStringList marcas;
    for (qsizetype i = 0; i < colunas.size(); ++i) marcas << QStringLiteral("?");
    batch.add(QStringLiteral("INSERT INTO config_comprovantes (%1) VALUES (%2)").arg(colunas.join(", "), marcas.join(", ")),
              valores);
}

QVariantMap ConfigComprovantesRepositoryLocal::toMap(const ConfigComprovantesDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    for (const Flag &f : flags()) m.insert(QString::fromLatin1(f.coluna), r.*f.membro ? 1 : 0);
    m.insert(QStringLiteral("proximo_numero_atendimento"),
             r.proximoNumeroAtendimento ? QVariant(*r.proximoNumeroAtendimento) : QVariant());
    return m;
}

ConfigComprovantesDto ConfigComprovantesRepositoryLocal::fromMap(const QVariantMap &row) const {
    ConfigComprovantesDto r;
    r.fields = baseFromMap(row);
    for (const Flag &f : flags()) r.*f.membro = boolean(row, QString::fromLatin1(f.coluna));
    if (const auto n = integer(row, QStringLiteral("proximo_numero_atendimento"))) r.proximoNumeroAtendimento = int(*n);
    return r;
}
