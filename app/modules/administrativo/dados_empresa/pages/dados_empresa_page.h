/*
 * Declares the form page that edits the company profile through a shared controller. The
 * constructor receives that controller and the page arguments, and the page keeps pointers to its
 * text fields, address, logo and phone widgets. The accessors hand those pointers out without
 * passing ownership.
 */
#pragma once

#include "app/modules/administrativo/dados_empresa/pages/dados_empresa_controller.h"

#include <QWidget>

#include <memory>

class EnderecoController;
class EnderecoWidget;
class FormTextField;
class LogoEmpresaWidget;
class QCheckBox;
class QLabel;
class ScaffoldForm;
class TelefoneFormFieldWidget;

// "Dados da empresa": the company profile in one form.
class DadosEmpresaPage : public QWidget {
    Q_OBJECT
public:
    DadosEmpresaPage(std::shared_ptr<DadosEmpresaController> controller, DadosEmpresaArgsPage args,
                     QWidget *parent = nullptr);
    // Defined out of line because enderecoController_ holds a type that is only forward-declared
    // here, and unique_ptr needs the complete type to delete it.
    ~DadosEmpresaPage() override;

    // Dereferences without a test, so the page must be given a non-null controller.
    DadosEmpresaController &controller() const { return *controller_; }
    ScaffoldForm *scaffold() const { return scaffold_; }
    FormTextField *campo(const QString &objectName) const;
    QCheckBox *ramo(EnumRamosAtividade r) const;
    EnderecoWidget *endereco() const { return endereco_; }
    LogoEmpresaWidget *logo() const { return logo_; }
    TelefoneFormFieldWidget *telefone() const { return telefone_; }

private:
    void afterLoad();
    void ajustarPessoa();
    void pular();

    std::shared_ptr<DadosEmpresaController> controller_;
    DadosEmpresaArgsPage args_;
    std::unique_ptr<EnderecoController> enderecoController_;
    ScaffoldForm *scaffold_ = nullptr;
    FormTextField *razaoSocial_ = nullptr;
    FormTextField *nome_ = nullptr;
    FormTextField *cpfCnpj_ = nullptr;
    FormTextField *ie_ = nullptr;
    FormTextField *contato_ = nullptr;
    TelefoneFormFieldWidget *telefone_ = nullptr;
    EnderecoWidget *endereco_ = nullptr;
    LogoEmpresaWidget *logo_ = nullptr;
    QList<QCheckBox *> ramos_;
};
