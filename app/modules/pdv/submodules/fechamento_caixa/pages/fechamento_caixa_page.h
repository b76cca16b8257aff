#pragma once

#include "app/modules/pdv/submodules/fechamento_caixa/controllers/fechamento_caixa_controller.h"

#include <QPropertyNotifier>
#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

// "Totais em caixa": one till of one device, its totals by payment kind, the
// moves between the device's tills and, unless read-only, opening and closing.
class FechamentoCaixaPage : public QWidget {
    Q_OBJECT
public:
    FechamentoCaixaPage(std::shared_ptr<FechamentoCaixaController> controller, std::optional<QString> idDispositivo,
                        std::optional<QString> nomeDispositivo, bool readOnly, QWidget *parent = nullptr);

    FechamentoCaixaController &controller() const { return *controller_; }
    // Runs the load; a failure is shown in the error dialog.
    void iniciar();
    void fecharCaixaPressed();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void redesenhar();
    void atualizarEstado();
    template <class F>
    void comErro(F &&f);

    std::shared_ptr<FechamentoCaixaController> controller_;
    bool readOnly_;
    bool iniciado_ = false;
    QPushButton *compartilhar_;
    QPushButton *imprimir_;
    QStackedWidget *stack_;
    QWidget *conteudo_;
    QVBoxLayout *lista_;
    QPushButton *anterior_;
    QPushButton *proximo_;
    QPushButton *acao_;
    std::vector<QPropertyNotifier> notifiers_;
};
