/*
 * Keeps the printer settings as observable properties and derives the screen's flags from them.
 * The constructor binds each derived flag once; from then on a change made by a setter or by
 * fromDto reaches the flags through the bindings. fromDto and toDto carry the editable fields in
 * and out of a record, and the derived flags never enter it. toString lists both kinds for
 * diagnosis.
 */
#include "app/modules/administrativo/impressora_config/stores/impressora_config_store.h"

#include "app/shared/extensions/string_extensions.h"
#include "platform/observable/observable.h"

namespace {
// Absent, empty and blank-only text all count as not filled in: "  " trims to nothing and gives
// false.
bool preenchido(const std::optional<QString> &v) { return v && !v->trimmed().isEmpty(); }
}  // namespace

// Each binding captures this and reads the properties of this very object, so the store has to
// stay where it was built.
ImpressoraConfigStore::ImpressoraConfigStore(BaseStoreFields b) : base(std::move(b)) {
    // An empty optional equals no enum value, so with no connection type chosen the four kind
    // flags are all false, and at most one is true at a time.
    observable::bind(isBluetooth, [this] { return tipoComunicacaoImpressora.value() == EnumPrinterType::bluetooth; });
    observable::bind(isUSB, [this] { return tipoComunicacaoImpressora.value() == EnumPrinterType::usbSerial; });
    observable::bind(isRede, [this] { return tipoComunicacaoImpressora.value() == EnumPrinterType::network; });
    observable::bind(isSDK, [this] { return tipoComunicacaoImpressora.value() == EnumPrinterType::sdk; });
    observable::bind(isGavetaModeloImpressoraPersonalizado,
        [this] { return gavetaModeloImpressora.value() == EnumGavetaDinheiroImpressora::personalizado; });
    // Ready means enabled, with a kind chosen and that kind's own field filled in. With the
    // printer enabled, usbSerial chosen and portaComunicacao holding "  ", porta is false and so
    // is the result, even if a name or an IP is present.
    observable::bind(impressoraProntaParaImprimir, [this] {
        // Every field read before the kind picks one: a binding reads the same properties every time.
        const bool habilitada = impressoraHabilitada.value().value_or(false);
        const auto tipo = tipoComunicacaoImpressora.value();
        const bool nome = preenchido(nomeImpressora.value());
        const bool porta = preenchido(portaComunicacao.value());
        const bool ip = preenchido(ipComunicacao.value());
        // Has to come before the switch, which dereferences tipo. An impressoraHabilitada still
        // undecided was read as false above, so it ends here too.
        if (!habilitada || !tipo) return false;
        switch (*tipo) {
        // Bluetooth goes by the device name; the serial number plays no part in readiness.
        case EnumPrinterType::bluetooth: return nome;
        case EnumPrinterType::usbSerial: return porta;
        case EnumPrinterType::network: return ip;
        // This kind asks for no name, port or address: being enabled is enough.
        case EnumPrinterType::sdk: return true;
        }
        // Reached only by a value outside the four kinds, which is then not ready.
        return false;
    });
}

// With no record the store is left exactly as it is, values already edited included; nothing is
// reset.
void ImpressoraConfigStore::fromDto(const std::optional<ImpressoraConfigDto> &dto) {
    if (!dto) return;
    // Declared ahead of the first assignment and alive until the function returns, so the whole
    // copy runs within its scope.
    observable::Action lote;
    // A plain member rather than a property, so replacing it notifies no binding.
    base = BaseStoreFields::fromBaseDtoFields(dto->fields);
    tipoComunicacaoImpressora = dto->tipoComunicacaoImpressora;
    nomeImpressora = dto->nomeImpressora;
    serialImpressora = dto->serialImpressora;
    portaComunicacao = dto->portaComunicacao;
    ipComunicacao = dto->ipComunicacao;
    numeroColunas = dto->numeroColunas;
    // The record keeps the paper width as a number. An absent one is looked up as 0 and the answer
    // replaces the store's initial 58 mm, so that default does not survive the copy by itself.
    tamanhoBobinaImpressora = EnumTamanhoBobinaImpressoraInfo::getByValue(dto->tamanhoBobinaImpressora.value_or(0));
    // Stays optional: an absent value arrives as absent, and can still be told apart from a
    // printer switched off.
    impressoraHabilitada = dto->impressoraHabilitada;
    // The property has no absent state, so absent becomes false here. A record that came in
    // without the value therefore leaves toDto with false.
    gavetaDinheiroHabilitado = dto->gavetaDinheiroHabilitado.value_or(false);
    configuracao = dto->configuracao;
    aumentarFonteImpressao = dto->aumentarFonteImpressao;
    isElginMiniPdv = dto->isElginMiniPdv;
    gavetaComandoAbertura = dto->gavetaComandoAbertura;
    gavetaModeloImpressora = dto->gavetaModeloImpressora;
}

// Builds a new record from the base fields and the current values; the store is not changed and
// nothing is validated here.
ImpressoraConfigDto ImpressoraConfigStore::toDto() const {
    ImpressoraConfigDto d(base.toBaseDtoFields());
    d.tipoComunicacaoImpressora = tipoComunicacaoImpressora.value();
    d.impressoraHabilitada = impressoraHabilitada.value();
    d.gavetaDinheiroHabilitado = gavetaDinheiroHabilitado.value();
    d.nomeImpressora = nomeImpressora.value();
    d.serialImpressora = serialImpressora.value();
    d.portaComunicacao = portaComunicacao.value();
    d.ipComunicacao = ipComunicacao.value();
    d.numeroColunas = numeroColunas.value();
    // With no width chosen the field is not assigned and keeps what a new record starts with.
    if (const auto t = tamanhoBobinaImpressora.value()) d.tamanhoBobinaImpressora = EnumTamanhoBobinaImpressoraInfo::value(*t);
    d.configuracao = configuracao.value();
    d.aumentarFonteImpressao = aumentarFonteImpressao.value();
    d.isElginMiniPdv = isElginMiniPdv.value();
    d.gavetaComandoAbertura = gavetaComandoAbertura.value();
    d.gavetaModeloImpressora = gavetaModeloImpressora.value();
    return d;
}

QString ImpressoraConfigStore::toString() const {
    // An absent text prints as null, an empty one as nothing, so the two can be told apart in the
    // output.
    auto texto = [](const std::optional<QString> &v) { return v.value_or(QStringLiteral("null")); };
    // Calls the naming function f only when there is a value, so the enum helpers never receive an
    // empty optional.
    auto nome = [](const auto &v, auto f) { return v ? f(*v) : QStringLiteral("null"); };
    return observable::Describe(QStringLiteral("ImpressoraConfigStore"))
        .field(QStringLiteral("tipoComunicacaoImpressora"),
               nome(tipoComunicacaoImpressora.value(), EnumPrinterTypeInfo::toString))
        .field(QStringLiteral("nomeImpressora"), texto(nomeImpressora.value()))
        .field(QStringLiteral("serialImpressora"), texto(serialImpressora.value()))
        .field(QStringLiteral("portaComunicacao"), texto(portaComunicacao.value()))
        .field(QStringLiteral("ipComunicacao"), texto(ipComunicacao.value()))
        .field(QStringLiteral("tamanhoBobinaImpressora"),
               nome(tamanhoBobinaImpressora.value(), EnumTamanhoBobinaImpressoraInfo::descricao))
        .field(QStringLiteral("numeroColunas"), numeroColunas.value())
        .field(QStringLiteral("configuracao"), nome(configuracao.value(), EnumPrinterModeInfo::toString))
        .field(QStringLiteral("aumentarFonteImpressao"), aumentarFonteImpressao.value())
        .field(QStringLiteral("isElginMiniPdv"), isElginMiniPdv.value())
        .field(QStringLiteral("gavetaComandoAbertura"), texto(gavetaComandoAbertura.value()))
        .field(QStringLiteral("gavetaModeloImpressora"),
               nome(gavetaModeloImpressora.value(), EnumGavetaDinheiroImpressoraInfo::descricao))
        .field(QStringLiteral("impressoraHabilitada"), impressoraHabilitada.value())
        .field(QStringLiteral("gavetaDinheiroHabilitado"), gavetaDinheiroHabilitado.value())
        .field(QStringLiteral("isBluetooth"), isBluetooth.value())
        .field(QStringLiteral("isUSB"), isUSB.value())
        .field(QStringLiteral("isRede"), isRede.value())
        .field(QStringLiteral("isSDK"), isSDK.value())
        .field(QStringLiteral("isGavetaModeloImpressoraPersonalizado"), isGavetaModeloImpressoraPersonalizado.value())
        .field(QStringLiteral("impressoraProntaParaImprimir"), impressoraProntaParaImprimir.value())
        .text();
}
