#pragma once

#include "app/modules/administrativo/config_comprovantes/controllers/config_comprovantes_controller.h"

#include <QPropertyNotifier>
#include <QWidget>

#include <vector>

class QCheckBox;

// "Comprovantes": which receipts print by themselves, and the logo.
class ConfigComprovantesPage : public QWidget {
    Q_OBJECT
public:
    explicit ConfigComprovantesPage(std::shared_ptr<ConfigComprovantesController> controller, QWidget *parent = nullptr);
    ScaffoldForm *scaffold() const { return scaffold_; }
    // The switch of a row by its title ("Venda", "Logomarca", ...).
    QCheckBox *chave(const QString &titulo) const;

private:
    void mostrarStore();
    std::shared_ptr<ConfigComprovantesController> controller_;
    ScaffoldForm *scaffold_;
    struct Linha {
        QCheckBox *chave;
        QProperty<bool> ConfigComprovantesStore::*flag;
    };
    std::vector<Linha> linhas_;
    QPropertyNotifier carregado_;
};
