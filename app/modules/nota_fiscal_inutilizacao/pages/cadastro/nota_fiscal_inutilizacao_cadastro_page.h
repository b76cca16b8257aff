/*
 * Declares the voiding form and its justification field. The page shares ownership of the
 * controller, while its widgets are plain pointers that belong to Qt's parent tree. The accessors
 * hand out those same live widgets, so a caller must not delete them or keep them longer than the
 * page.
 */
#pragma once

#include "app/modules/nota_fiscal_inutilizacao/pages/cadastro/nota_fiscal_inutilizacao_cadastro_controller.h"
#include "app/shared/components/form/form_field.h"

#include <QWidget>

class DropDownButtonWidget;
class FormTextField;
class QGridLayout;
class QLabel;
class QPlainTextEdit;
class QToolButton;
class ScaffoldForm;

// "Justificativa": up to 1000 characters, at least 15, with the character
// count while it has the focus.
class JustificativaField : public FormFieldWidget {
    Q_OBJECT
public:
    // onChanged gets the text on each edit within the limit and again on save(). It may be empty,
    // since it is tested before each call.
    explicit JustificativaField(std::function<void(const QString &)> onChanged, QWidget *parent = nullptr);
    bool validate() override;
    void save() override;
    QPlainTextEdit *edit() const { return edit_; }
    QLabel *contador() const { return contador_; }
    QString erro() const;

protected:
    void setErrorText(const QString &text) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void atualizarContador();
    std::function<void(const QString &)> onChanged_;
    // Created in the constructor and placed in this field's layout, which makes the field their
    // parent; they need no delete.
    QPlainTextEdit *edit_;
    QLabel *contador_;
    QLabel *erro_;
};

// "Inutilização de nota fiscal": model, series, range and justification.
class NotaFiscalInutilizacaoCadastroPage : public QWidget {
    Q_OBJECT
public:
    explicit NotaFiscalInutilizacaoCadastroPage(std::shared_ptr<NotaFiscalInutilizacaoCadastroController> controller,
                                                QWidget *parent = nullptr);
    // Dereferences the shared pointer, so the page must be built with a controller that isn't
    // null.
    NotaFiscalInutilizacaoCadastroController &controller() const { return *controller_; }
    ScaffoldForm *scaffold() const { return scaffold_; }
    DropDownButtonWidget *modelo() const { return modelo_; }
    FormTextField *serie() const { return serie_; }
    FormTextField *inicial() const { return inicial_; }
    // final is special to C++ only in certain positions, so it is a valid method name.
    FormTextField *final() const { return final_; }
    JustificativaField *justificativa() const { return justificativa_; }
    QToolButton *buscarButton() const { return buscar_; }
    // The search action of the app bar.
    void buscarNumeracoes();
    // Shows the store's values in the fields.
    void mostrarValores();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void dispor();
    std::shared_ptr<NotaFiscalInutilizacaoCadastroController> controller_;
    ScaffoldForm *scaffold_;
    QToolButton *buscar_;
    DropDownButtonWidget *modelo_;
    FormTextField *serie_;
    FormTextField *inicial_;
    FormTextField *final_;
    JustificativaField *justificativa_;
    QGridLayout *grade_;
    bool estreito_ = false;
    // False until dispor has filled the grid once; until then estreito_ says nothing about the
    // layout.
    bool dispostoUmaVez_ = false;
};
