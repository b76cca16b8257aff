#pragma once

#include "app/shared/components/buscas_widgets/cidade_busca_controller.h"
#include "app/shared/components/endereco/endereco_controller.h"
#include "platform/observable/observable.h"

#include <QPointer>
#include <QWidget>

class BuscaWidget;
class CepFormFieldWidget;
class FormTextField;
class LoadWidget;

// The address section of a form: CEP (looked up as soon as it is complete),
// street, number, complement, district, city and, when asked, a reference
// point. Typed texts reach the address store when the owner's form saves; the
// city and a found address are written at once.
class EnderecoWidget : public QWidget {
    Q_OBJECT
public:
    EnderecoWidget(EnderecoController *controller, bool showPontoReferencia = false, bool showTitle = true,
                   QWidget *parent = nullptr);
    ~EnderecoWidget() override;

    CepFormFieldWidget *cep() const { return cep_; }
    FormTextField *logradouro() const { return logradouro_; }
    FormTextField *numero() const { return numero_; }
    FormTextField *complemento() const { return complemento_; }
    FormTextField *bairro() const { return bairro_; }
    BuscaWidget *cidade() const { return cidade_; }
    FormTextField *pontoReferencia() const { return pontoReferencia_; }
    CidadeBuscaController &cidadeBusca() { return cidadeBusca_; }
    bool procurando() const { return running_; }
    bool progressShown() const;
    // Fills the fields from the address store again: an owner that loads its
    // record after building the block calls it once the store holds the record.
    void updateTextControllers();

signals:
    // A look-up ended (after its error dialog, if any).
    void procuraTerminada();

private:
    void procuraCep(const QString &cep);
    void showProgress();
    void hideProgress();
    void selectCidade();

    EnderecoController *controller_;
    CidadeBuscaController cidadeBusca_;
    CepFormFieldWidget *cep_;
    FormTextField *logradouro_;
    FormTextField *numero_;
    FormTextField *complemento_;
    FormTextField *bairro_;
    BuscaWidget *cidade_;
    FormTextField *pontoReferencia_ = nullptr;
    bool running_ = false;
    QPointer<LoadWidget> overlay_;
    observable::Reactions reactions_;
};
