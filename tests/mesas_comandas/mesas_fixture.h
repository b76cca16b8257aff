#pragma once

// A fresh database per test with the tables and tabs registers, bare sale
// rows and a local fake cloud.
#include "app/modules/administrativo/config_mesas_comandas/repositories/config_mesas_comandas_repository_local.h"
#include "app/modules/administrativo/config_mesas_comandas/services/mesa_comanda_config_service.h"
#include "app/modules/administrativo/config_taxa_servico/services/taxa_servico_service.h"
#include "tests/administrativo/administrativo_fixture.h"
#include "tests/support/venda_linhas.h"

class MesasFixture : public AdministrativoFixture {
public:
    void venda(const QString &id, bool finalizada = false, bool deletada = false) {
        const QVariant agora = QStringLiteral("2026-01-01T12:00:00.000");
        inserirVendaMinima(*db_, id, finalizada ? agora : QVariant(), deletada ? agora : QVariant());
    }

    void tipoAtendimento(EnumTipoAtendimentoConfig tipo) {
        ConfigMesasComandasDto c;
        c.habilitado = true;
        c.tipoAtendimento = tipo;
        ConfigMesasComandasRepositoryLocal().save(c);
    }

    MesaConfigDto mesa(int numero) {
        MesaConfigDto m;
        m.numero = numero;
        MesaConfigRepositoryLocal().save(m);
        return m;
    }

    TaxaServicoDto taxa(const QString &nome, double valor, EnumTipoTaxaServico tipo, bool obrigatoria = false) {
        TaxaServicoDto t;
        t.nome = nome;
        t.valor = valor;
        t.tipo = tipo;
        t.obrigatoria = obrigatoria;
        TaxaServicoRepositoryLocal().save(t);
        return t;
    }
};

// The fake cloud's side of a register: the record's key and number or name
// travel, and the answer is the record as sent.
template <class T>
std::shared_ptr<NuvemHttp<T>> nuvemDe(const FakeHttpServer &cloud, const char *recurso) {
    return std::make_shared<NuvemHttp<T>>(
        (cloud.base() + QString::fromLatin1(recurso)).toStdString(),
        [](const T &r) { return nlohmann::json{{"id", r.fields.id.value_or(QString()).toStdString()}}; },
        [](T r, const nlohmann::json &) { return r; });
}
