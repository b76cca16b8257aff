#pragma once

#include "app/modules/administrativo/config_conta_digital/services/conta_digital_config_service.h"
#include "app/modules/administrativo/config_conta_digital/stores/conta_digital_config_store.h"
#include "app/modules/administrativo/pix_config/services/pix_config_service.h"
#include "app/modules/administrativo/pix_config/stores/pix_config_store.h"
#include "app/shared/components/scaffolds/scaffold_form.h"

#include <QMetaType>

#include <functional>
#include <memory>

class AppController;

// What the digital-account page is opened with ("contaDigital", "pixConfig")
// and what it answers: the saved digital-account store.
struct ContaDigitalConfigArgs {
    std::shared_ptr<ContaDigitalConfigStore> contaDigital;
    std::shared_ptr<PixConfigStore> pixConfig;
};
Q_DECLARE_METATYPE(ContaDigitalConfigArgs)
Q_DECLARE_METATYPE(std::shared_ptr<ContaDigitalConfigStore>)

// Behind "Conta Digital": edits copies of the digital-account and PIX stores
// and writes both records together.
class ContaDigitalConfigController : public IScaffoldFormController {
public:
    ContaDigitalConfigController(std::shared_ptr<IContaDigitalConfigService> service,
                                 std::shared_ptr<IPixConfigService> pixService, AppController &app);

    std::shared_ptr<ContaDigitalConfigStore> config = ContaDigitalConfigStoreFactory::novo();
    std::shared_ptr<PixConfigStore> pixConfig = std::make_shared<PixConfigStore>(false, false);

    // The page edits copies of what it was given.
    void carregar(const ContaDigitalConfigStore &contaDigital, const PixConfigStore &pix);
    // Throws DadosEmpresaIncompletoException when the company data cannot back an activation.
    void validar() const;
    // The account's token for the activation code; switches on when it is not blank.
    QString registrarAplicativo(const QString &codigo);
    // Its two halves: the digital account asked (blocking, any thread; no
    // store touched), then the token taken (the screen's thread).
    QString tokenDaAtivacao(const QString &codigo) const;
    void aplicarToken(const QString &token);
    QString linkRegistro() const;
    QString linkPainel() const;

    // IScaffoldFormController
    void load() override {}
    // Checks both records, writes both to the cloud, then both rows in one local
    // transaction: a failure leaves neither row changed.
    void save() override;
    // save() in three steps, so a page can write off the screen's thread: the
    // records taken and checked (the screen's thread), written (any thread;
    // no store touched), then the stores made from what was stored.
    struct Gravacao {
        ContaDigitalConfigDto conta;
        PixConfigDto pix;
    };
    Gravacao prepararGravacao() const;
    Gravacao gravar(Gravacao gravacao) const;
    void aplicarGravacao(const Gravacao &gravado);
    void deleteRecord() override {}
    bool canDelete() const override { return false; }
    QBindable<bool> isLoading() override { return QBindable<bool>(&isLoading_); }

    // The catalogue would offer Pix both ways: the question before saving.
    bool precisaConfirmarPix() const;

private:
    std::shared_ptr<IContaDigitalConfigService> service_;
    std::shared_ptr<IPixConfigService> pixService_;
    AppController &app_;
    QProperty<bool> isLoading_{false};
};
