#include "app/modules/pesagem_automatica/pesagem_automatica_controller.h"

#include "app/shared/exceptions/app_exception.h"
#include "app/shared/components/list/on_data_changed_controller.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "platform/modular/modular.h"

#include <QRegularExpression>

namespace {
void abrirBuscaProdutos(std::function<void(std::optional<ProdutoDto>)> resposta) {
    // The product list answers the tapped product itself.
    modular::Modular::to().push(QStringLiteral("/produto/buscar"), {}, [resposta](const QVariant &r) {
        resposta(r.canConvert<ProdutoDto>() ? std::optional<ProdutoDto>(r.value<ProdutoDto>()) : std::nullopt);
    });
}
}  // namespace

PesagemAutomaticaController::PesagemAutomaticaController(std::shared_ptr<IPesagemAutomaticaService> vinculacao,
                                                         std::shared_ptr<IPesagemAutomaticaConfigService> config,
                                                         SeletorProduto seletor, std::function<void()> fechar)
    : vinculacao_(std::move(vinculacao)), config_(std::move(config)),
      seletor_(seletor ? std::move(seletor) : SeletorProduto(&abrirBuscaProdutos)),
      fechar_(std::move(fechar)) {}

void PesagemAutomaticaController::load() {
    struct Fim {
        QProperty<bool> &p;
        ~Fim() { p = false; }
    } fim{loading};
    loading = true;
    std::vector<std::shared_ptr<PesagemAutomaticaVinculacaoStore>> lista;
    for (const auto &d : vinculacao_->getAll()) lista.push_back(PesagemAutomaticaVinculacaoStoreFactory::fromDto(d));
    dispositivos = lista;
    if (auto c = config_->getFirst()) configStore = PesagemAutomaticaConfigStoreFactory::fromDto(*c);
}

void PesagemAutomaticaController::save() {
    struct Fim {
        QProperty<bool> &p;
        ~Fim() { p = false; }
    } fim{loading};
    loading = true;
    gravarConfig(configParaGravar());
    fecharAposGravar();
}

PesagemAutomaticaConfigDto PesagemAutomaticaController::configParaGravar() const {
    if (configStore->produtos.value().empty())
        throw AppException(QStringLiteral("Selecione um produto para salvar a configuração."));
    return configStore->toDto();
}

PesagemAutomaticaVinculacaoDto PesagemAutomaticaController::gravarVinculacao(PesagemAutomaticaVinculacaoDto vinculacao) {
    return vinculacao_->saveOrUpdate(std::move(vinculacao));
}

void PesagemAutomaticaController::adicionarDispositivo(const PesagemAutomaticaVinculacaoDto &salvo) {
    auto lista = dispositivos.value();
    lista.push_back(PesagemAutomaticaVinculacaoStoreFactory::fromDto(salvo));
    dispositivos = lista;
}

void PesagemAutomaticaController::desvincularPesagemAutomatica(const std::shared_ptr<PesagemAutomaticaVinculacaoStore> &store) {
    excluirVinculacao(store->toDto());
    retirarDispositivo(store);
}

void PesagemAutomaticaController::retirarDispositivo(const std::shared_ptr<PesagemAutomaticaVinculacaoStore> &store) {
    auto lista = dispositivos.value();
    std::erase(lista, store);
    dispositivos = lista;
}

void PesagemAutomaticaController::selecionarProduto(bool principal, std::function<void(const QString &)> erro,
                                                    std::function<void()> feito) {
    seletor_([this, principal, erro, feito](std::optional<ProdutoDto> produto) {
        if (produto) {
            try {
                aplicarProduto(principal, *produto);
            } catch (const AppException &e) {
                if (erro) erro(e.message());
            }
        }
        if (feito) feito();
    });
}

void PesagemAutomaticaController::aplicarProduto(bool principal, const ProdutoDto &produto) {
    const int casas = produto.prodUnidade.numeroCasasDecimais.value_or(0);
    if (principal && casas == 0) throw AppException(QStringLiteral("O produto selecionado deverá ser do tipo \"Kg\"."));
    if (!principal && casas > 0) throw AppException(QStringLiteral("O produto selecionado deverá ser do tipo \"Unidade\"."));

    const QString id = produto.fields.id.value_or(QString());
    std::vector<std::shared_ptr<PesagemAutomaticaProdutoStore>> copia;
    for (const auto &p : configStore->produtos.value()) {
        if (p->produtoPrincipal == principal) {
            if (p->idProdutoVendido == id) {
                p->base.dataHoraDeletado.reset();  // the slot's product again
            } else if (p->base.dataHoraCriado) {
                p->base.dataHoraDeletado = QDateTime::currentDateTime();
            } else {
                continue;  // chosen in this visit, never stored
            }
        }
        copia.push_back(p);
    }
    if (std::none_of(copia.begin(), copia.end(), [&](const auto &p) { return p->idProdutoVendido == id; })) {
        auto novo = std::make_shared<PesagemAutomaticaProdutoStore>();
        novo->base = BaseStoreFields(generateUuidV1());
        novo->idProdutoVendido = id;
        novo->descricaoProduto = produto.descricao;
        novo->produtoPrincipal = principal;
        novo->idPesagemAutomaticaConfig = configStore->base.id.value_or(QString());
        copia.push_back(novo);
    }
    configStore->produtos = copia;
    formChanged = true;
}

std::optional<QString> PesagemAutomaticaController::validarSenha(const QString &senha) {
    if (ext::isNullOrWhiteSpace(senha)) return QStringLiteral("Campo obrigatório");
    static const QRegularExpression quatroDigitos(QStringLiteral("^[0-9]{4}$"));
    if (!quatroDigitos.match(senha).hasMatch()) return QStringLiteral("Senha deve ter de 4 digítos numéricos");
    return std::nullopt;
}
