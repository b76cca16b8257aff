#pragma once

#include "app/modules/cliente/dtos/cliente_dto.h"
#include "app/shared/components/form/contato_fields.h"

#include <functional>
#include <memory>

class IClienteService;
class QLabel;
class QListWidget;
class QTimer;

// The phone field of the delivery customer panel: registered customers whose
// phone holds the typed digits are offered 200 ms after the last keystroke.
class TelefoneAutoCompleteClienteFormField : public TelefoneFormFieldWidget {
    Q_OBJECT
public:
    static constexpr int kAtrasoMs = 200;

    struct Params {
        std::shared_ptr<IClienteService> clienteService;
        std::function<void(const ClienteDto &)> onClienteSelecionado;
        bool obrigatorio = false;
        std::function<void(const QString &)> onSaved;
        QString texto;
    };
    explicit TelefoneAutoCompleteClienteFormField(Params params, QWidget *parent = nullptr);

    std::vector<ClienteDto> _getSuggestionsClients(const QString &texto) const;
    void _onSelected(const ClienteDto &cliente);
    // The suggestions shown now (name and phone per row), and the empty-list text.
    QStringList sugestoes() const;
    QString textoVazio() const;
    bool sugestoesVisiveis() const;
    // Enter: a single match is chosen.
    void confirmarTexto();
    // The look-up of the phone typed is still to run.
    bool buscaPendente() const;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void buscar();
    Params p_;
    QTimer *timer_;
    QListWidget *lista_;
    QLabel *vazio_;
    std::vector<ClienteDto> encontrados_;
};
