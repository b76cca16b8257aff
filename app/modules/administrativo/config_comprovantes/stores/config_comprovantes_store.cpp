#include "app/modules/administrativo/config_comprovantes/stores/config_comprovantes_store.h"

#include "platform/observable/observable.h"

const std::vector<ConfigComprovantesStore::Flag> &ConfigComprovantesStore::flags() {
    using S = ConfigComprovantesStore;
    using D = ConfigComprovantesDto;
    static const std::vector<Flag> lista{
        {"habilitadoCancelamento", &S::habilitadoCancelamento, &D::habilitadoCancelamento},
        {"habilitadoCarnePagamento", &S::habilitadoCarnePagamento, &D::habilitadoCarnePagamento},
        {"habilitadoFechamentoCaixa", &S::habilitadoFechamentoCaixa, &D::habilitadoFechamentoCaixa},
        {"habilitadoNFCe", &S::habilitadoNFCe, &D::habilitadoNFCe},
        {"habilitadoNumeroAtendimento", &S::habilitadoNumeroAtendimento, &D::habilitadoNumeroAtendimento},
        {"habilitadoPix", &S::habilitadoPix, &D::habilitadoPix},
        {"habilitadoRecebimento", &S::habilitadoRecebimento, &D::habilitadoRecebimento},
        {"habilitadoSangria", &S::habilitadoSangria, &D::habilitadoSangria},
        {"habilitadoSuprimento", &S::habilitadoSuprimento, &D::habilitadoSuprimento},
        {"habilitadoTicket", &S::habilitadoTicket, &D::habilitadoTicket},
        {"habilitadoTransacaoPOS", &S::habilitadoTransacaoPOS, &D::habilitadoTransacaoPOS},
        {"habilitadoVenda", &S::habilitadoVenda, &D::habilitadoVenda},
        {"habilitadoPedidoAtendimento", &S::habilitadoPedidoAtendimento, &D::habilitadoPedidoAtendimento},
        {"habilitadoLogoEmpresa", &S::habilitadoLogoEmpresa, &D::habilitadoLogoEmpresa},
    };
    return lista;
}

ConfigComprovantesDto ConfigComprovantesStore::toDto() const {
    ConfigComprovantesDto d;
    d.fields = base.toBaseDtoFields();
    for (const Flag &f : flags()) d.*f.dto = (this->*f.store).value();
    d.proximoNumeroAtendimento = proximoNumeroAtendimento;
    return d;
}

QString ConfigComprovantesStore::toString() const {
    observable::Describe d(QStringLiteral("ConfigComprovantesStore"));
    for (const Flag &f : flags()) d.field(QString::fromLatin1(f.nome), (this->*f.store).value());
    return d.text();
}
