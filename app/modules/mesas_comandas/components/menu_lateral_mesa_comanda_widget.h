#pragma once

#include <QFrame>

#include <functional>
#include <memory>

class QPushButton;
class MesasComandasController;

// The board's side menu, a drawer from the right edge: header with full
// screen and close, the sync status with cloud sync on, and the group
// "Atendimento".
class MenuLateralMesaComandaWidget : public QFrame {
    Q_OBJECT
public:
    explicit MenuLateralMesaComandaWidget(std::shared_ptr<MesasComandasController> controller, QWidget *parent = nullptr);

    // Rebuilds the entries for the controller's mode and operator.
    void atualizar();
    bool mostraFinalizarAtendimentos() const;
    std::function<void()> onFechar;
    std::function<void()> onNovoAtendimentoAvulso;
    std::function<void()> onFinalizarAtendimentos;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    std::shared_ptr<MesasComandasController> controller_;
    QWidget *sincronizacao_;
    QPushButton *finalizar_;
};
