#pragma once

#include "app/modules/administrativo/operadores/submodules/login/login_controller.h"

#include <QPropertyNotifier>
#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QPushButton;
class SenhaFormFieldWidget;

// The operator login: one card on the theme's secondary colour, narrow below
// 992 pixels of width, wide from there on.
class LoginPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLarguraLayoutGrande = 992;
    explicit LoginPage(std::shared_ptr<LoginController> controller, QWidget *parent = nullptr);

    LoginController &controller() const { return *controller_; }
    QWidget *card() const { return card_; }
    bool layoutGrande() const { return grande_; }
    QComboBox *usuarios() const { return usuarios_; }
    SenhaFormFieldWidget *senha() const { return senha_; }
    QCheckBox *lembrarSenha() const { return lembrar_; }
    QPushButton *esquecerSenha() const { return esquecer_; }
    QPushButton *entrar() const { return entrar_; }
    QPushButton *redefinirSenhaButton() const { return redefinir_; }
    // The login and password texts (the login is not shown; it follows the list).
    const QString &loginTexto() const { return loginTexto_; }
    const QString &senhaTexto() const { return senhaTexto_; }

    void submeter();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void carregar();
    void preencher();
    void montarSenha();
    void escolher(int index);
    void esquecer();
    void redefinirSenha();
    void ajustarLayout();

    std::shared_ptr<LoginController> controller_;
    QString loginTexto_;
    QString senhaTexto_;
    QWidget *card_;
    QWidget *form_;
    QComboBox *usuarios_;
    QWidget *senhaHost_;
    SenhaFormFieldWidget *senha_ = nullptr;
    QCheckBox *lembrar_;
    QPushButton *esquecer_;
    QPushButton *entrar_;
    QPushButton *redefinir_;
    bool grande_ = false;
    bool carregado_ = false;
    QPropertyNotifier lembrarNotifier_;
};
