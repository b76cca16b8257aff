#pragma once

#include "app/modules/cliente/widgets/enderecos/cliente_endereco_widget.h"

#include <QWidget>

class QMenu;
class QVBoxLayout;

// "Endereço": the customer's visible addresses as cards, with an add button
// and a menu per card (make main, edit, delete). Works on the stores in
// memory; the owner saves the customer.
class ListaCardsEnderecos : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::shared_ptr<ClienteStore> clienteStore;
        std::shared_ptr<IEnderecoCidadeService> cidadeService;
        bool selecionavel = false;
        bool podeExcluir = true;
        std::function<void(bool)> onChanged;
        std::function<std::shared_ptr<CidadeDto>()> cidadeEmpresa;
    };
    explicit ListaCardsEnderecos(Params params, QWidget *parent = nullptr);

    void setClienteStore(std::shared_ptr<ClienteStore> store);
    // Opens the editor (none: a new address) and merges its answer.
    void adicionarOuAtualizarEndereco(const ClienteEnderecoPtr &endereco);
    // Merges an address answered by the editor.
    void aplicarEndereco(const ClienteEnderecoPtr &resposta);
    void usarComoPrincipal(const ClienteEnderecoPtr &endereco);
    void excluir(const ClienteEnderecoPtr &endereco);
    void selecionar(const ClienteEnderecoPtr &endereco);
    // The card menu of an address (owned by the caller).
    QMenu *menuPara(const ClienteEnderecoPtr &endereco, QWidget *parent);
    void rebuild();

    // The editor, replaceable by tests (answers the confirmed address or none).
    using Editor = std::function<ClienteEnderecoPtr(QWidget *, ClienteEnderecoWidget::Params)>;
    void setEditor(Editor editor) { editor_ = std::move(editor); }

private:
    QWidget *card(const ClienteEnderecoPtr &endereco);
    void changed();

    Params params_;
    QVBoxLayout *cards_;
    Editor editor_;
};
