#include "app/modules/administrativo/operadores/pages/operador_busca_page.h"

#include "app/modules/cliente/pages/cliente_busca/cliente_busca_page.h"

OperadorBuscaController::OperadorBuscaController(std::shared_ptr<IOperadorService> service, OperadorLogado logado)
    : ControladorListaCadastro(std::move(service), [](const OperadorDto &o) { return o.nome; }), logado_(std::move(logado)) {}

Records OperadorBuscaController::fetch() {
    Records lista = ControladorListaCadastro::fetch();
    const std::optional<QString> logado = logado_ ? logado_() : std::nullopt;
    if (logado)
        for (auto &r : lista)
            if (auto *o = dynamic_cast<OperadorDto *>(r.get()); o && o->fields.id == logado) o->logado = true;
    vazia_ = lista.isEmpty();
    return lista;
}

Records OperadorBuscaController::where(const Records &all, const QString &search) {
    return porPalavras(all, search, [](const OperadorDto &o, const QString &palavra) {
        return ext::removerAcentos(o.nome).toLower().contains(palavra.toLower());
    });
}

void OperadorBuscaController::onTap(const RecordPtr &record) {
    const auto *o = dynamic_cast<const OperadorDto *>(record.get());
    if (!o) return;
    OperadorDto copia = *o;
    copia.logado = false;
    modular::Modular::to().push(route().page(QStringLiteral("atualizar")).to(),
                                QVariantMap{{"operador", QVariant::fromValue(copia)},
                                            {"pode_salvar_usuario_como_caixa_ou_atendente", !vazia_}});
}

void OperadorBuscaController::addItem() {
    modular::Modular::to().push(route().page(QStringLiteral("adicionar")).to(),
                                QVariantMap{{"pode_salvar_usuario_como_caixa_ou_atendente", !vazia_}});
}

DefaultListItem OperadorBuscaPage::item(const RecordPtr &r) {
    DefaultListItem i;
    if (const auto *o = dynamic_cast<const OperadorDto *>(r.get())) {
        i.title = o->nome;
        i.leading = ClienteBuscaPage::inicial(o->nome);
        i.subtitle = enumDescricao(o->funcao);
        i.trailing = o->logado ? QStringLiteral("Logado") : QString();
        i.key = o->fields.id.value_or(QString());
    }
    return i;
}

OperadorBuscaPage::OperadorBuscaPage(std::shared_ptr<OperadorBuscaController> controller, bool modoSelecao, QWidget *parent)
    : PaginaListaCadastro(std::move(controller), &OperadorBuscaPage::item, modoSelecao, QStringLiteral("Usuários"), {},
                          &PaginaListaCadastro::como<OperadorDto>, parent) {
    setObjectName(QStringLiteral("OperadorBuscaPage"));
}
