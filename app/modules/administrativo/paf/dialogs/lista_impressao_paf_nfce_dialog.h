#pragma once

#include "app/modules/administrativo/paf/dialogs/paf_dialogo.h"
#include "platform/observable/observable.h"

#include <QProperty>

#include <optional>

class QVBoxLayout;

// A fiscal-menu list read on opening and printed on "IMPRIMIR" (enabled while
// the list can be printed), closed by "VOLTAR".
class ListaImpressaoPAFNFCeDialog : public DefaultDialog {
    Q_OBJECT
public:
    struct Ligacao {
        QString titulo;
        QString textoVazio;
        QProperty<bool> *loading;
        QProperty<std::optional<QString>> *error;
        QProperty<bool> *podeImprimir;
        std::function<void()> load;
        std::function<void()> imprimir;
        std::function<bool()> vazia;
        std::function<void(QVBoxLayout *)> preencher;
    };
    ListaImpressaoPAFNFCeDialog(Ligacao ligacao, QWidget *parent = nullptr);

    EstadoDialogoPAF *estado() const { return estado_; }
    QWidget *botaoImprimir() const;
    // Behind "Imprimindo..."; a failure opens the printer-error dialog, whose
    // retry runs this again.
    void imprimir();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void atualizar();
    Ligacao l_;
    EstadoDialogoPAF *estado_;
    observable::Reactions reactions_;
    bool carregou_ = false;
};

// The parts of the dialog that follow a list controller.
template <class Controller>
ListaImpressaoPAFNFCeDialog::Ligacao ligacaoPAF(Controller *c, const QString &titulo, const QString &vazio) {
    ListaImpressaoPAFNFCeDialog::Ligacao l;
    l.titulo = titulo;
    l.textoVazio = vazio;
    l.loading = &c->loading;
    l.error = &c->error;
    l.podeImprimir = &c->podeImprimir;
    l.load = [c] { c->load(); };
    l.imprimir = [c] { c->imprimir(); };
    l.vazia = [c] { return c->lista.value().empty(); };
    return l;
}
