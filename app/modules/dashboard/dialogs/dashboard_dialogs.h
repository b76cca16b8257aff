#pragma once

#include "app/shared/components/dialogs/default_dialog.h"

#include <QPointer>

#include <functional>
#include <memory>

class DashboardController;
class CertificadoDigitalDisponivelController;

// "Sistema desatualizado": cannot be closed (Esc, window close, its own
// button); the operator can only install the update or end the program.
class VersaoMinimaDialog : public DefaultDialog {
    Q_OBJECT
public:
    explicit VersaoMinimaDialog(std::function<void()> atualizar, QWidget *parent = nullptr);
    void reject() override {}
    using DefaultDialog::show;
    static bool show(QWidget *ctx, std::function<void()> atualizar);

protected:
    void closeEvent(QCloseEvent *e) override;
};

// Offline contingency for days: keep it ("IGNORAR") or leave it ("CONFIRMAR"
// with the box cleared).
class AvisoDiasEmContingenciaDialog : public DefaultDialog {
    Q_OBJECT
public:
    AvisoDiasEmContingenciaDialog(DashboardController &controller, const QString &mensagem, QWidget *parent = nullptr);
    // Opens the dialog and returns at once.
    using DefaultDialog::show;
    static AvisoDiasEmContingenciaDialog *show(QWidget *ctx, DashboardController &controller, const QString &mensagem);

private:
    void confirmar();
    DashboardController &controller_;
};

// "Certificado Digital" with the message and OK.
class CertificadoVencidoDialog : public DefaultDialog {
    Q_OBJECT
public:
    explicit CertificadoVencidoDialog(const QString &mensagem, QWidget *parent = nullptr);
    using DefaultDialog::show;
    static void show(QWidget *ctx, const QString &mensagem);
};

// A newer certificate waits in the account service: "ATUALIZAR" fetches and stores it.
class CertificadoDigitalDisponivelDialog : public DefaultDialog {
    Q_OBJECT
public:
    CertificadoDigitalDisponivelDialog(std::shared_ptr<CertificadoDigitalDisponivelController> controller,
                                       QWidget *parent = nullptr);
    void reject() override;  // only CANCELAR closes it
    using DefaultDialog::show;
    static void show(QWidget *ctx, std::shared_ptr<CertificadoDigitalDisponivelController> controller);

private:
    void atualizar();
    std::shared_ptr<CertificadoDigitalDisponivelController> controller_;
    bool cancelando_ = false;
};

// "Atualizar para a versão X?": true for "ATUALIZAR".
class AtualizacaoDisponivelDialog : public DefaultDialog {
    Q_OBJECT
public:
    AtualizacaoDisponivelDialog(const QString &versao, QWidget *parent = nullptr);
    using DefaultDialog::show;
    static bool show(QWidget *ctx, const QString &versao);
};
