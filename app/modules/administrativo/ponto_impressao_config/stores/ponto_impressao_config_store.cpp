/*
 * Keeps a printing point as observable properties while it is edited and converts it from and to
 * its dto. The factory builds the store, either with starting values or from a dto, and toDto()
 * reads the edited values back. The same fields are listed in fromDto, toDto and toString, so a
 * new property has to be added to each or its value is dropped on the way. The linked flag is
 * derived from the link id and is therefore not part of the dto.
 */
#include "app/modules/administrativo/ponto_impressao_config/stores/ponto_impressao_config_store.h"
#include "platform/observable/observable.h"

PontoImpressaoConfigStore::PontoImpressaoConfigStore() {
    // The flag follows the link id by itself. A present but empty id still counts as linked, since
    // only has_value() is asked. The lambda keeps `this`, so the store must stay at its address.
    observable::bind(possuiMonitorKdsVinculado, [this] { return monitorKdsIdVinculacao.value().has_value(); });
}

// Takes a snapshot: edits made to the store afterwards do not reach the returned dto.
PontoImpressaoConfigDto PontoImpressaoConfigStore::toDto() const {
    PontoImpressaoConfigDto dto;
    dto.fields = base.toBaseDtoFields();
    dto.descricao = descricao.value();
    dto.servidor = servidor.value();
    dto.porta = porta.value();
    dto.tamanhoBobinaImpressora = tamanhoBobinaImpressora.value();
    dto.aumentarFonteImpressao = aumentarFonteImpressao.value();
    dto.numeroColunas = numeroColunas.value();
    dto.impressaoHabilitada = impressaoHabilitada.value();
    dto.monitorKdsHabilitado = monitorKdsHabilitado.value();
    dto.monitorKdsIdVinculacao = monitorKdsIdVinculacao.value();
    return dto;
}

QString PontoImpressaoConfigStore::toString() const {
    // An unset text prints as null, which keeps it apart from an empty one.
    auto t = [](const std::optional<QString> &v) { return v.value_or(QStringLiteral("null")); };
    auto b = [](bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); };
    const auto colunas = numeroColunas.value();
    // The first arg() call fills %1 to %9 in order; %10 is left for the second call, so its value
    // must stay last.
    return QStringLiteral("descricao: %1, servidor: %2, porta: %3, tamanhoBobinaImpressora: %4, "
                          "aumentarFonteImpressao: %5, numeroColunas: %6, impressaoHabilitada: %7, "
                          "monitorKdsHabilitado: %8, monitorKdsIdVinculacao: %9, possuiMonitorKdsVinculado: %10")
        .arg(t(descricao.value()), t(servidor.value()), t(porta.value()),
             EnumTamanhoBobinaImpressoraInfo::descricao(tamanhoBobinaImpressora.value()), b(aumentarFonteImpressao.value()),
             colunas ? QString::number(*colunas) : QStringLiteral("null"), b(impressaoHabilitada.value()),
             b(monitorKdsHabilitado.value()), t(monitorKdsIdVinculacao.value()))
        .arg(b(possuiMonitorKdsVinculado.value()));
}

namespace PontoImpressaoConfigStoreFactory {

// The texts are set to empty rather than left unset, so toDto() gives "" and not nullopt for them.
// base is not filled here, in contrast to fromDto.
std::shared_ptr<PontoImpressaoConfigStore> novo() {
    auto s = std::make_shared<PontoImpressaoConfigStore>();
    s->descricao = QString();
    s->servidor = QString();
    s->porta = QString();
    s->tamanhoBobinaImpressora = EnumTamanhoBobinaImpressora::bobina80MM;
    s->numeroColunas = 48;
    return s;
}

std::shared_ptr<PontoImpressaoConfigStore> fromDto(const PontoImpressaoConfigDto &dto) {
    auto s = std::make_shared<PontoImpressaoConfigStore>();
    s->base = BaseStoreFields::fromBaseDtoFields(dto.fields);
    s->descricao = dto.descricao;
    s->servidor = dto.servidor;
    s->porta = dto.porta;
    s->tamanhoBobinaImpressora = dto.tamanhoBobinaImpressora;
    s->aumentarFonteImpressao = dto.aumentarFonteImpressao;
    s->numeroColunas = dto.numeroColunas;
    s->impressaoHabilitada = dto.impressaoHabilitada;
    s->monitorKdsHabilitado = dto.monitorKdsHabilitado;
    // Setting the id is enough: the binding made in the constructor updates
    // possuiMonitorKdsVinculado.
    s->monitorKdsIdVinculacao = dto.monitorKdsIdVinculacao;
    return s;
}

}  // namespace PontoImpressaoConfigStoreFactory
