#pragma once

#include "app/modules/administrativo/base_centralizada/services/i_dispositivo_cliente_service.h"

#include <QPointer>
#include <QProperty>
#include <QWidget>
#include <QVariantMap>

#include <functional>
#include <memory>

// The device choice of "Totais em caixa": the company's devices while cloud
// sync shares one base among several, else straight to this terminal's till.
class FechamentoCaixaBuscaController {
public:
    // How the page moves on: replace itself, or push a page over it.
    struct Navegacao {
        std::function<void(const QString &path, const QVariantMap &args)> replace;
        std::function<void(const QString &path, const QVariantMap &args)> push;
    };
    FechamentoCaixaBuscaController(std::shared_ptr<IDispositivoClienteService> dispositivoClienteService,
                                   Navegacao navegacao = {});

    QProperty<QList<DispositivoClienteDto>> dispositivos;

    void load();
    void totaisEmCaixa(const QString &idDispositivo, const QString &nomeDispositivo);
    // This terminal's device id.
    QString idDispositivoAtual() const;
    // The page it serves: the one its replace takes the place of.
    void servirPagina(QWidget *pagina) { pagina_ = pagina; }

private:
    std::shared_ptr<IDispositivoClienteService> service_;
    Navegacao navegacao_;
    QPointer<QWidget> pagina_;
};
