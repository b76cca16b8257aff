#pragma once

#include "app/modules/pesagem_automatica/pesagem_automatica_controller.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class ScaffoldForm;
class SenhaFormFieldWidget;

// "Brastor": the automatic-weighing app's password, the products it sells and
// the linked devices.
class PesagemAutomaticaPage : public QWidget {
    Q_OBJECT
public:
    explicit PesagemAutomaticaPage(std::shared_ptr<PesagemAutomaticaController> controller, QWidget *parent = nullptr);

    ScaffoldForm *scaffold() const { return scaffold_; }
    SenhaFormFieldWidget *senha() const { return senha_; }
    QToolButton *adicionar() const { return adicionar_; }
    QWidget *lista() const { return lista_; }
    QPushButton *produtoPrincipal() const { return principal_; }
    QPushButton *buffetLivre() const { return buffet_; }
    QCheckBox *habilitarBuffet() const { return habilitar_; }

    static void ajuda(QWidget *ctx);

private:
    void preencher();
    void selecionar(bool principal);

    std::shared_ptr<PesagemAutomaticaController> controller_;
    ScaffoldForm *scaffold_ = nullptr;
    SenhaFormFieldWidget *senha_ = nullptr;
    QToolButton *adicionar_ = nullptr;
    QWidget *lista_ = nullptr;
    QVBoxLayout *listaLayout_ = nullptr;
    QPushButton *principal_ = nullptr;
    QPushButton *buffet_ = nullptr;
    QCheckBox *habilitar_ = nullptr;
};
