#pragma once

#include "app/modules/administrativo/operadores/services/i_operador_service.h"
#include "app/modules/cliente/controlador_lista_cadastro.h"
#include "app/shared/components/list/pagina_lista_cadastro.h"

#include <functional>
#include <optional>

// "Usuários": every active operator by name; the one logged in on this
// terminal carries the "Logado" tag.
class OperadorBuscaController : public ControladorListaCadastro<OperadorDto, IOperadorService> {
public:
    using OperadorLogado = std::function<std::optional<QString>()>;  // the logged operator's key
    OperadorBuscaController(std::shared_ptr<IOperadorService> service, OperadorLogado logado);

    Records fetch() override;
    Records where(const Records &all, const QString &search) override;
    // The registration form learns whether caixa and atendente may be chosen.
    void onTap(const RecordPtr &record) override;
    void addItem() override;

private:
    OperadorLogado logado_;
    bool vazia_ = true;
};

// In choosing mode a tapped operator closes the page answering its OperadorDto.
class OperadorBuscaPage : public PaginaListaCadastro {
public:
    OperadorBuscaPage(std::shared_ptr<OperadorBuscaController> controller, bool modoSelecao, QWidget *parent = nullptr);
    static DefaultListItem item(const RecordPtr &r);
};
