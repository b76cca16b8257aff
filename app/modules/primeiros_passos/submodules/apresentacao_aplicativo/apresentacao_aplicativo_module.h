/*
 * Declares the page with its two ways on, company data or restore, and the module that serves it;
 * the buttons are created in the constructor and belong to the page's widget tree.
 */
#pragma once

#include "app/modules/primeiros_passos/telas_backup.h"

#include "platform/modular/module.h"

#include <QWidget>

class QPushButton;

// The first page of a new installation: enter the company or restore a backup.
class ApresentacaoAplicativoPage : public QWidget {
    Q_OBJECT
public:
    static constexpr const char *kRotaDadosEmpresa = "/dados_empresa/";
    // An alias, so the route is defined once and shared with the error page.
    static constexpr const char *kRotaRestaurarBackup = telas_backup::kRotaRestaurarBackup;
    explicit ApresentacaoAplicativoPage(QWidget *parent = nullptr);
    QPushButton *dadosEmpresaButton() const { return dadosEmpresa_; }
    QPushButton *restaurarBackupButton() const { return restaurar_; }

private:
    void restaurarBackup();
    QPushButton *dadosEmpresa_;
    QPushButton *restaurar_;
};

class ApresentacaoAplicativoModule : public modular::Module {
public:
    void binds(modular::Binds &) override {}
    void routes(modular::RouteTable &r) override;
};
