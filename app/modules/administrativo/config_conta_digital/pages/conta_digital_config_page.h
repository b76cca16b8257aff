#pragma once

#include "app/modules/administrativo/config_conta_digital/conta_digital_config_controller.h"

#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class ScaffoldForm;

// "Conta Digital": links the shop to its digital account and chooses the
// catalogue's payment methods through it. Answers the saved store.
class ContaDigitalConfigPage : public QWidget {
    Q_OBJECT
public:
    ContaDigitalConfigPage(std::shared_ptr<ContaDigitalConfigController> controller, const ContaDigitalConfigArgs &args,
                           QWidget *parent = nullptr);

    ContaDigitalConfigController &controller() const { return *controller_; }
    ScaffoldForm *scaffold() const { return scaffold_; }
    QCheckBox *habilitar() const { return habilitar_; }
    QCheckBox *cartao() const { return cartao_; }
    QCheckBox *pix() const { return pix_; }
    QPushButton *acessar() const { return acessar_; }

    void alternarHabilitado(bool v);
    // Both the save button and the leave sheet's "Salvar": the Pix question,
    // then the save, then the page closes with the saved store.
    void salvar();

    // Replaceable in tests: the dialogs and where the page goes.
    std::function<void(QWidget *, ContaDigitalConfigController &)> abrirAtivacao;
    std::function<bool(QWidget *)> confirmarPix;
    std::function<bool(QWidget *, const QString &)> avisoDadosEmpresa;
    std::function<void()> abrirDadosEmpresa;
    std::function<void(const std::shared_ptr<ContaDigitalConfigStore> &)> fechar;

private:
    void atualizar();
    std::shared_ptr<ContaDigitalConfigController> controller_;
    ScaffoldForm *scaffold_ = nullptr;
    QCheckBox *habilitar_ = nullptr;
    QPushButton *acessar_ = nullptr;
    QLabel *formas_ = nullptr;
    QCheckBox *cartao_ = nullptr;
    QCheckBox *pix_ = nullptr;
};
