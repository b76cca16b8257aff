#pragma once

#include "app/modules/cidade/services/cidade_service.h"
#include "app/modules/cliente/stores/cliente_store.h"

#include <QWidget>

#include <functional>
#include <memory>

class DefaultDialog;
class EnderecoWidget;
class FormTextField;

// "Dados do endereço": edits one address of a customer (a copy, so leaving
// without confirming changes nothing) and answers the confirmed one.
class ClienteEnderecoWidget : public QWidget {
    Q_OBJECT
public:
    struct Params {
        ClienteEnderecoPtr enderecoStore;  // none: a new address
        std::function<void(bool)> onChanged;
        std::shared_ptr<IEnderecoCidadeService> cidadeService;
        std::optional<QString> idCliente;
        // The company's city, which a new address starts with (none without one).
        std::shared_ptr<CidadeDto> cidadeEmpresa;
    };

    // Opens the editor modally; the confirmed address, or none.
    static ClienteEnderecoPtr show(QWidget *parent, Params params);

    ClienteEnderecoWidget(Params params, QWidget *parent = nullptr);
    ~ClienteEnderecoWidget() override;

    // ADICIONAR: validates, saves the fields and closes answering the address.
    void salvar();
    // CANCELAR: leaves at once when nothing changed, else asks first.
    void cancelar();
    bool semAlteracao() const { return semAlteracao_; }
    FormTextField *nomeField() const { return nome_; }
    EnderecoWidget *enderecoWidget() const { return enderecoWidget_; }
    void setDialog(DefaultDialog *dialog) { dialog_ = dialog; }
    ClienteEnderecoPtr resultado() const { return resultado_; }

private:
    Params params_;
    std::shared_ptr<EnderecoStore> endereco_;
    std::unique_ptr<EnderecoController> controller_;
    FormTextField *nome_;
    EnderecoWidget *enderecoWidget_;
    DefaultDialog *dialog_ = nullptr;
    ClienteEnderecoPtr resultado_;
    bool semAlteracao_ = true;
    QPropertyNotifier cidadeNotifier_;
};
