/*
 * Declares the unit list page and the unit form, both working on controllers shared with the
 * module. The form keeps pointers to its inner widgets for outside access, and a set of notifiers
 * that tie the check box to the current store.
 */
#pragma once

#include "app/modules/produto/components/pagina_lista.h"
#include "app/modules/produto/submodules/prod_unidade/prod_unidade_controller.h"

#include <QPropertyNotifier>

class FormTextField;
class QCheckBox;
class ScaffoldForm;

// "Unidades": the unit list; in choosing mode a tap answers the ProdUnidadeDto.
class ProdUnidadeListagemPage : public PaginaLista {
public:
    ProdUnidadeListagemPage(std::shared_ptr<ProdUnidadeController> controller, bool modoSelecao, QWidget *parent = nullptr);
    static DefaultListItem item(const RecordPtr &record);
};

// "Unidade": description, decimal places (0 to 4) and the checkout-weighing switch.
class ProdUnidadeCadastroPage : public QWidget {
    Q_OBJECT
public:
    ProdUnidadeCadastroPage(std::shared_ptr<ProdUnidadeCadastroController> controller, std::optional<ProdUnidadeDto> unidade,
                            QWidget *parent = nullptr);
    ScaffoldForm *scaffold() const { return scaffold_; }
    FormTextField *descricao() const { return descricao_; }
    FormTextField *casasDecimais() const { return casas_; }
    QCheckBox *pesarNoCaixa() const { return pesar_; }

private:
    // Runs once at construction and again whenever the controller's store is replaced.
    void refletir();
    std::shared_ptr<ProdUnidadeCadastroController> controller_;
    ScaffoldForm *scaffold_;
    FormTextField *descricao_;
    FormTextField *casas_;
    QCheckBox *pesar_;
    // n1_ watches which store the controller holds; n2_ and n3_ watch two fields of that store.
    // Being declared last, they are destroyed before controller_ is released.
    QPropertyNotifier n1_, n2_, n3_;
};
