#pragma once

#include "app/modules/primeiros_passos/primeiros_passos_controller.h"

#include <QPropertyNotifier>
#include <QWidget>

#include <memory>

class QLabel;

// The first page of every start: the logo and a status line while the local
// state loads, then the first screen.
class PrimeirosPassosPage : public QWidget {
    Q_OBJECT
public:
    static constexpr const char *kRotaErro = "/erro_inicializacao_app/";
    static constexpr const char *kRotaApresentacao = "/apresentacao_aplicativo/";
    static constexpr const char *kRotaLogin = "/operador/login";
    static constexpr const char *kRotaDashboard = "/dashboard/";
    static constexpr const char *kRotaBaseCentralizada = "/base_centralizada/";

    explicit PrimeirosPassosPage(std::shared_ptr<PrimeirosPassosController> controller, QWidget *parent = nullptr);

    QLabel *statusLabel() const { return status_; }
    // Loads, then chooses; runs once, after the page is first shown.
    void runInitTasks();

signals:
    void decisaoTomada();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void decidir();
    // Resumes an interrupted first cloud load; false when the start goes on
    // only once the cloud-sync screen is left.
    bool retomarCargaInicial();
    void continuar();
    void abrirErro(std::exception_ptr erro);

    std::shared_ptr<PrimeirosPassosController> controller_;
    QLabel *status_;
    QPropertyNotifier statusNotifier_;
    bool started_ = false;
};
