#pragma once

// A fresh database file per test with the fiscal settings controller over
// real services where these tests look, and stand-ins for the rest.
#include "app/app_controller.h"
#include "app/modules/administrativo/nfe_config/nfe_config_controller.h"
#include "app/modules/administrativo/nfe_config/services/nfe_config_service.h"
#include "tests/fiscal/fiscal_fixture.h"
#include "tests/support/dispositivo_serie_nfce_nulo.h"
#include "tests/support/pasta_saida.h"

#include <QDir>
#include <QWidget>

// Screenshots for looking at, outside the repository.
inline QString salvarTela(QWidget *w, const QString &nome) {
    const QString path = pastaDeSaida() + QStringLiteral("/") + nome + QStringLiteral(".png");
    w->grab().save(path);
    return path;
}

class FiscaisFixture : public FiscalFixture {
protected:
    void SetUp() override {
        FiscalFixture::SetUp();
        state = std::make_shared<FakeAppState>();
        empresa = std::make_shared<FakeEmpresaService>();
        empresa->set(QStringLiteral("PR"), 4106902, QStringLiteral("12.345.678/0001-95"));
    }
    std::shared_ptr<NfeConfigController> novoController(
        AppController &app, std::shared_ptr<IAutorizacaoObterXmlService> autorizadas,
        std::shared_ptr<IInstituicaoFinanceiraPosService> instituicoes = std::make_shared<InstituicaoFinanceiraPosServiceVazio>()) {
        auto service = std::make_shared<NfeConfigService>(std::make_shared<NfeConfigRepositoryLocal>(state));
        auto c = std::make_shared<NfeConfigController>(service, nullptr, std::make_shared<DispositivoSerieNfceServiceNulo>(),
                                                       app, empresa, std::move(instituicoes), std::move(autorizadas));
        NfeConfigController::Navegacao n;
        n.fechar = [] {};
        n.abrirDadosEmpresaPrimeirosPassos = [] {};
        c->setNavegacao(n);
        return c;
    }
    static void preencher(NfeConfigController &c) {
        auto &s = *c.nfeConfigStore;
        s.isNfcHabilitada = std::optional<bool>(true);
        auto cert = s.certificadoDigital.value();
        cert->setArquivo(QByteArray("PFX"));
        cert->setSenha(QStringLiteral("senha"));
        cert->setSujeito(QStringLiteral("EMPRESA:12345678000195"));
        s.setIdCsc(1);
        s.setCsc(QStringLiteral("CSC123"));
        s.setSerieNfce(2);
        s.setSerieNfe(1);
        s.setUltimoNumeroNfce(0);
        s.setUltimoNumeroNfe(0);
        s.setAmbiente(EnumAmbiente::producao);
    }

    std::shared_ptr<FakeAppState> state;
    std::shared_ptr<FakeEmpresaService> empresa;
};
