#pragma once

#include "app/modules/produto/pages/cadastro/produto_cadastro_controller.h"
#include "app/shared/components/dialogs/default_dialog.h"

#include <QPropertyNotifier>

class InputCodigoBarrasComTeclado;
class LoadWidget;
class QStackedLayout;

// "Cadastro automático": asks the product-lookup service for a barcode, shows
// what it found and, when the user takes it, puts it into the form. Closes
// with true when the form took the data, false otherwise.
class CadastroAutomaticoProdutoDialog : public DefaultDialog {
    Q_OBJECT
public:
    CadastroAutomaticoProdutoDialog(ProdutoCadastroController &controller, const QString &codigoBarras, QWidget *parent = nullptr);
    static bool show(QWidget *parent, ProdutoCadastroController &controller, const QString &codigoBarras);
    InputCodigoBarrasComTeclado *input() const { return input_; }
    LoadWidget *carregando() const { return carregando_; }
    void buscar();

private:
    void encontrado(const ProdutoCadastroController::Json &resposta, const QString &codigo);
    ProdutoCadastroController &controller_;
    InputCodigoBarrasComTeclado *input_ = nullptr;
    LoadWidget *carregando_ = nullptr;
    QWidget *formulario_ = nullptr;
    QPropertyNotifier notifier_;
};

// "Dados encontrados": the found product beside nothing but itself; "Utilizar
// dados" answers true, "Entendi" (nothing new) false. Closing it clears the
// check date of the lookup.
class CadastroAutomaticoResumoProduto : public QDialog {
    Q_OBJECT
public:
    CadastroAutomaticoResumoProduto(ProdutoCadastroController &controller, const ProdutoStore &atual, const ProdutoEncontrado &encontrado,
                                    QWidget *parent = nullptr);
    ~CadastroAutomaticoResumoProduto() override;
    // The summary's items as title and value, in order (what the list shows).
    QList<QPair<QString, QString>> itens() const { return itens_; }
    bool atualizado() const { return atualizado_; }

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    ProdutoCadastroController &controller_;
    QList<QPair<QString, QString>> itens_;
    bool atualizado_ = false;
};
