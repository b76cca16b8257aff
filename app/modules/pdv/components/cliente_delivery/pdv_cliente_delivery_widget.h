#pragma once

#include "app/modules/cliente/stores/cliente_store.h"
#include "app/modules/nota_fiscal/dtos/nota_fiscal_dto.h"
#include "app/modules/pdv/submodules/venda/stores/venda_cliente_store.h"

#include <QWidget>

#include <functional>
#include <memory>

class ICidadeService;
class IClienteService;
class FormTextField;
class ListaCardsEnderecos;
class QCheckBox;
class QPushButton;
class QToolButton;
class TelefoneAutoCompleteClienteFormField;

// "Cliente": the customer of a sale (and the address it is delivered to) is
// typed, found by phone, chosen from the register or registered.
class PdvClienteDeliveryWidget : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::shared_ptr<ICidadeService> cidadeService;
        std::shared_ptr<IClienteService> clienteService;
        QList<CampoRequerido> camposRequeridos;
        std::shared_ptr<VendaClienteStore> clienteVenda;
        bool permitirPular = false;
        bool modoNotaFiscal = false;
        // The register's search page; answers a customer or none.
        std::function<void(std::function<void(std::optional<ClienteDto>)>)> buscarCadastrado;
        // "PULAR": the counter page in delivery mode without a customer.
        std::function<void()> pular;
        // The page's answer: the sale's customer, or none when it was left otherwise.
        std::function<void(std::shared_ptr<VendaClienteStore>)> concluido;
        // The work of Select behind the progress dialog (tests run it plainly).
        std::function<void(QWidget *, const QString &, std::function<void(std::function<void(const QString &)>)>)> emProgresso;
    };
    explicit PdvClienteDeliveryWidget(Params params, QWidget *parent = nullptr);

    // Pushes the page on the application's navigator; `concluido` hears its answer.
    static void abrir(Params params);
    // Opens the page and waits, with the event loop running, for its answer
    // (none without a navigator).
    static std::shared_ptr<VendaClienteStore> escolher(Params params);

    void buscarCliente();
    void save();
    // The back action.
    void voltar();
    void pularCliente();

    std::shared_ptr<ClienteStore> store() const { return store_; }
    bool salvarNoCadastro() const { return salvarNoCadastro_; }
    bool alterado() const { return alterado_; }
    TelefoneAutoCompleteClienteFormField *telefone() const { return telefone_; }
    FormTextField *nome() const { return nome_; }
    FormTextField *cpfCnpj() const { return cpfCnpj_; }
    FormTextField *ie() const { return ie_; }

private:
    void init();
    void montar();
    void updateState();
    void preencherCampos();
    void trocarCliente(const ClienteDto &cliente);
    void concluir(std::shared_ptr<VendaClienteStore> cliente);
    bool requerido(CampoRequerido c) const { return p_.camposRequeridos.contains(c); }

    Params p_;
    std::shared_ptr<ClienteStore> store_ = std::make_shared<ClienteStore>();
    bool salvarNoCadastro_ = true;
    bool alterado_ = false;
    bool saindo_ = false;
    bool concluido_ = false;
    TelefoneAutoCompleteClienteFormField *telefone_ = nullptr;
    FormTextField *nome_ = nullptr;
    FormTextField *cpfCnpj_ = nullptr;
    FormTextField *ie_ = nullptr;
    QCheckBox *salvar_ = nullptr;
    QToolButton *busca_ = nullptr;
    ListaCardsEnderecos *cards_ = nullptr;
    QWidget *form_ = nullptr;
};
