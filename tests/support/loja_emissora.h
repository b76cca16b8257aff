#pragma once

// A shop that issues NFC-e at the counter, for the runs that drive the
// program's root module end to end (tests and benchmarks): the installation's
// keys and the certificate reader as the program has them at start-up, the
// tax authority's addresses pointed at a local one, and the NFC-e settings
// and a network printer with its drawer saved through the program's services.
#include "app/modules/administrativo/impressora_config/services/i_impressora_config_service.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/utils/encrypt.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "libs/ostrel/plugin/certstore_plugin.h"
#include "libs/tessaly/src/repositories/nfe_repository.h"
#include "libs/tessaly/src/shared/crypt_utils.h"
#include "platform/modular/modular.h"
#include "platform/os/installation_settings.h"
#include "tests/comprovante/comprovante_fixtures.h"
#include "tests/ostrel/test_certificates.h"
#include "tests/support/nfce_emissao.h"
#include "tests/tessaly/nfe_samples.h"

namespace loja_emissora {

// Before the root module starts; `encerrar` undoes what outlives the run.
inline void preparar() {
    ErrorDialog::setBeeper([] {});
    os::InstallationSettings::setForTesting(Encrypt::kKeySetting, QStringLiteral("0123456789abcdef0123456789abcdef"));
    os::InstallationSettings::setForTesting(tessaly::NFeRepository::kCaFileSetting, TestCertificates::instance().path("ca.pem"));
    os::InstallationSettings::setForTesting(tessaly::CryptUtils::kKeySetting, QStringLiteral("0123456789abcdef0123456789abcdef"));
    os::InstallationSettings::setForTesting(tessaly::CryptUtils::kIvSetting, QStringLiteral("fedcba9876543210"));
    samples::setRespTecSettings();
    // The certificate reader the program registers at start-up.
    CertstorePluginRegisterWithRegistrar(ZantrelEngineGetPluginRegistrar("CertstorePlugin"));
    ConnectivityUtils::setOnlineForTesting(true);
}

inline void encerrar() {
    ConnectivityUtils::setOnlineForTesting(std::nullopt);
    ErrorDialog::setBeeper({});
}

// NFC-e on with the test certificate, in `ambiente`; the printer on
// 127.0.0.1:`porta` at 48 columns with an Epson drawer.
inline void configurar(EnumAmbiente ambiente, int porta) {
    modular::Modular::get<INfeConfigService>()->saveOrUpdate(nfce(ambiente, TestCertificates::instance().bytes("aes.pfx")));
    ImpressoraConfigDto i = comprovante_fixtures::impressoraRede(porta, 48);
    i.gavetaDinheiroHabilitado = true;
    i.gavetaModeloImpressora = EnumGavetaDinheiroImpressora::epson;
    i.tamanhoBobinaImpressora = 80;
    i.aumentarFonteImpressao = false;
    modular::Modular::get<IImpressoraConfigService>()->saveOrUpdate(i);
}

}  // namespace loja_emissora
