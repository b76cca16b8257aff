#pragma once

#include "app/modules/nota_fiscal_pendente/controllers/nota_fiscal_pendente_controller.h"
#include "platform/observable/observable.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class ProgressRing;

// The row's action menu: restore or archive, query, transmit.
class PopupMenuNotaFiscal {
public:
    PopupMenuNotaFiscal(NotaFiscalStorePtr store, NotaFiscalPendenteController *controller, QWidget *host)
        : store_(std::move(store)), controller_(controller), host_(host) {}
    // The menu as it stands for the note's archive flag now (the caller owns it).
    QMenu *build() const;
    void transmitir() const;

private:
    NotaFiscalStorePtr store_;
    NotaFiscalPendenteController *controller_;
    QWidget *host_;
};

// One pending note: check box, number and series, emission date and status,
// the outcome of the last action, and its menu (or progress while it runs).
class NotaFiscalPendenteItem : public QWidget {
    Q_OBJECT
public:
    using AbrirVerificacaoNcm = std::function<void()>;
    NotaFiscalPendenteItem(NotaFiscalStorePtr store, NotaFiscalPendenteController *controller, AbrirVerificacaoNcm abrirNcm,
                           QWidget *parent = nullptr);

    QCheckBox *checkBox() const { return check_; }
    QToolButton *menuButton() const { return menu_; }
    QLabel *titulo() const { return titulo_; }
    QLabel *mensagem() const { return mensagem_; }
    const NotaFiscalStorePtr &store() const { return store_; }
    // A tap on the row: the recorded error, when there is one.
    void tocar();
    // The menu as the button opens it (tests take its actions).
    QMenu *abrirMenu();

private:
    void redesenhar();

    NotaFiscalStorePtr store_;
    NotaFiscalPendenteController *controller_;
    AbrirVerificacaoNcm abrirNcm_;
    QCheckBox *check_;
    QLabel *titulo_;
    QLabel *arquivada_;
    QLabel *linha1_;
    QLabel *mensagem_;
    QToolButton *menu_;
    ProgressRing *progresso_;
    std::vector<observable::Reaction> reacoes_;
};

// "Itens selecionados": archive or restore, query and transmit the selection.
class NotasFiscaisSelecionadasOpcoesWidget : public QWidget {
    Q_OBJECT
public:
    explicit NotasFiscaisSelecionadasOpcoesWidget(NotaFiscalPendenteController *controller, QWidget *parent = nullptr);
    QPushButton *arquivarButton() const { return arquivar_; }
    QPushButton *consultarButton() const { return consultar_; }
    QPushButton *transmitirButton() const { return transmitir_; }
    void atualizar();

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    NotaFiscalPendenteController *controller_;
    QPushButton *arquivar_;
    QPushButton *consultar_;
    QPushButton *transmitir_;
};

// The dialogs that follow a transmission of `enviadas`. Each note it
// authorised under a number other than the one it was printed with is told,
// with its new DANFE offered when `imprimir` is given; each refused because
// the authority holds its number is told it takes another when sent again.
namespace resultado_transmissao {
void mostrar(QWidget *ctx, bool ok, std::exception_ptr erro, bool varias, const std::vector<NotaFiscalStorePtr> &enviadas = {},
             const ImprimirDanfe &imprimir = {});
}  // namespace resultado_transmissao

// A contingency note sent again under another number: what the shop reads and
// the printing of its new DANFE.
namespace nota_renumerada {
// "A NFC-e impressa com o número 102 (série 1) foi autorizada com o número 104 ..."
QString texto(const NotaFiscalDto &nota, int numeroImpresso);
// Before it went out again: it will take another number.
QString textoAntesDeTransmitir(const NotaFiscalDto &nota, int numeroImpresso);
// Each DANFE printed behind the progress dialog; a failure is shown in the error dialog.
void imprimir(QWidget *ctx, const ImprimirDanfe &imprimir, const std::vector<NotaFiscalDto> &notas);
}  // namespace nota_renumerada
