/*
 * Keeps the editable scale settings consistent and converts them to and from the DTO. The setters
 * tie the decimals to the mode, toDto and fromDto copy the stored fields, and padrao relies on the
 * initial values declared with the properties. gerandoArquivo and toledoVersao take no part in
 * either conversion.
 */
#include "app/modules/administrativo/balanca_etiquetadora_config/stores/config_balanca_etiquetadora_store.h"

using Modo = EnumModoUtilizacaoBalancaEtiquetadora;

void ConfigBalancaEtiquetadoraStore::setHabilitadoBalancaEtiquetadora(bool v) {
    habilitadoBalancaEtiquetadora = v;
    // Goes through the setter so casasDecimais also returns to 2. Enabling leaves the mode as it
    // was.
    if (!v) setModoUtilizacao(Modo::Valor);
}

void ConfigBalancaEtiquetadoraStore::setModoUtilizacao(Modo v) {
    modoUtilizacao = v;
    // Weight mode uses 3 decimals and value mode 2; assigning modoUtilizacao directly would leave
    // the old count.
    casasDecimais = v == Modo::Peso ? 3 : 2;
}

ConfigBalancaEtiquetadoraDto ConfigBalancaEtiquetadoraStore::toDto() const {
    ConfigBalancaEtiquetadoraDto d(base.toBaseDtoFields());
    d.habilitadoBalancaEtiquetadora = habilitadoBalancaEtiquetadora.value();
    d.casasDecimais = casasDecimais.value();
    d.modoUtilizacao = modoUtilizacao.value();
    d.modeloBalancaEtiquetadora = modeloBalancaEtiquetadora.value();
    return d;
}

QString ConfigBalancaEtiquetadoraStore::toString() const {
    auto b = [](bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); };
    return QStringLiteral("modoUtilizacao: %1,\nmodeloBalancaEtiquetadora: %2,\nhabilitadoBalancaEtiquetadora: %3,\n"
                          "casasDecimais: %4,\ngerandoArquivo: %5,\ntoledoVersao: %6,\ntamanhoCodigo: %7,\n"
                          "inicioDigito: %8,\nisToledo: %9")
        .arg(EnumModoUtilizacaoBalancaEtiquetadoraInfo::toString(modoUtilizacao.value()),
             EnumModeloBalancaEtiquetadoraInfo::toString(modeloBalancaEtiquetadora.value()),
             b(habilitadoBalancaEtiquetadora.value()), QString::number(casasDecimais.value()), b(gerandoArquivo.value()),
             toledoVersao.value() ? QString::number(*toledoVersao.value()) : QStringLiteral("null"),
             QString::number(tamanhoCodigo), QString::number(inicioDigito), b(isToledo()));
}

std::shared_ptr<ConfigBalancaEtiquetadoraStore> ConfigBalancaEtiquetadoraStoreFactory::padrao() {
    auto s = std::make_shared<ConfigBalancaEtiquetadoraStore>();
    s->base = BaseStoreFields::fromBaseDtoFields(BaseDtoFields{});
    return s;
}

std::shared_ptr<ConfigBalancaEtiquetadoraStore> ConfigBalancaEtiquetadoraStoreFactory::fromDto(
    const ConfigBalancaEtiquetadoraDto &d) {
    auto s = std::make_shared<ConfigBalancaEtiquetadoraStore>();
    s->base = BaseStoreFields::fromBaseDtoFields(d.fields);
    s->habilitadoBalancaEtiquetadora = d.habilitadoBalancaEtiquetadora;
    // Taken as stored rather than recomputed, since the mode is assigned below without its setter.
    s->casasDecimais = d.casasDecimais;
    s->modoUtilizacao = d.modoUtilizacao;
    s->modeloBalancaEtiquetadora = d.modeloBalancaEtiquetadora;
    return s;
}
