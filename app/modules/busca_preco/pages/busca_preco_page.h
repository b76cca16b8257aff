/*
 * Declares the page widget, which shares ownership of its controller and gives callers access to
 * its main child widgets. vincularDispositivo and remover change the controller's device list, and
 * preencherLista then redraws it.
 */
#pragma once

#include "app/modules/busca_preco/busca_preco_controller.h"

#include <QVariantMap>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QToolButton;
class QVBoxLayout;
class ScaffoldForm;
class SenhaFormFieldWidget;

// "Ulvista": the app's settings password and the linked devices.
class BuscaPrecoPage : public QWidget {
    Q_OBJECT
public:
    explicit BuscaPrecoPage(std::shared_ptr<BuscaPrecoController> controller, QWidget *parent = nullptr);

    ScaffoldForm *scaffold() const { return scaffold_; }
    SenhaFormFieldWidget *senha() const { return senha_; }
    QToolButton *adicionar() const { return adicionar_; }
    QWidget *lista() const { return lista_; }

    void vincularDispositivo();
    // {"codigo", "nome"}, or nothing when cancelled.
    static std::optional<QVariantMap> dialogoVinculacao(QWidget *ctx);

private:
    void preencherLista();
    void remover(const std::shared_ptr<BuscaPrecoVinculacaoStore> &store);

    std::shared_ptr<BuscaPrecoController> controller_;
    // The constructor creates the scaffold itself, while the four pointers after it are filled by
    // the vinculacao_app card builders. They are null until then.
    ScaffoldForm *scaffold_ = nullptr;
    SenhaFormFieldWidget *senha_ = nullptr;
    QToolButton *adicionar_ = nullptr;
    QWidget *lista_ = nullptr;
    QVBoxLayout *listaLayout_ = nullptr;
};
