#pragma once

#include "app/shared/components/dialogs/ativacao_dialog.h"

#include <functional>

class ContaDigitalConfigController;
class QLineEdit;

// "Ativar Conta Digital": the registration link and the activation code the
// account's panel generates. Nothing is saved here: the token and the switch
// reach the database when the page is saved.
class ContaDigitalAtivacaoDialog : public AtivacaoDialog {
    Q_OBJECT
public:
    ContaDigitalAtivacaoDialog(ContaDigitalConfigController &controller, QWidget *parent = nullptr);
    using AtivacaoDialog::show;
    static void show(QWidget *ctx, ContaDigitalConfigController &controller);

    // Letters and digits only, at most six, upper case.
    static QString formatarCodigo(const QString &text);
    // "CONCLUIR": false while the dialog stays open (refused code or failed registration, shown).
    bool concluir();
    QLineEdit *codigo() const { return codigo_; }
    std::function<void(QWidget *, const QString &)> mostrarErro;

private:
    ContaDigitalConfigController &controller_;
    QLineEdit *codigo_;
};

// "Atenção!": turning Pix on in the digital account turns the static key off
// in the catalogue. True only when confirmed.
class ContaDigitalAtivacaoPixDialog {
public:
    static bool show(QWidget *ctx);
};
