#include "app/modules/cliente/widgets/enderecos/lista_cards_enderecos.h"

#include "app/shared/components/widgets/layout_pieces.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/tap_filter.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/modular/modular.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
class CardFrame : public QFrame {
public:
    std::function<void()> onClick;
    CardFrame() {
        // The address lines are the customer's text: one that reads as rich text keeps the release.
        TapFilter::install(this, [this] {
            if (onClick) onClick();
        });
    }
};
}  // namespace

ListaCardsEnderecos::ListaCardsEnderecos(Params params, QWidget *parent)
    : QWidget(parent), params_(std::move(params)), editor_(&ClienteEnderecoWidget::show) {
    setObjectName(QStringLiteral("ListaCardsEnderecos"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 8, 0, 8);
    auto *cabecalho = new QHBoxLayout;
    auto *titulo = new QLabel(QStringLiteral("Endereço"));
    QFont f = titulo->font();
    f.setBold(true);
    f.setPixelSize(16);
    titulo->setFont(f);
    cabecalho->addWidget(titulo);
    auto *add = new QToolButton;
    add->setObjectName(QStringLiteral("btn adicionar endereco"));
    app_icons::setButtonIcon(add, AppIcon::add);
    add->setToolTip(QStringLiteral("Adicionar endereço"));
    add->setFixedSize(28, 28);
    add->setStyleSheet(QStringLiteral("QToolButton { border-radius: 14px; color: white; background: %1; font-weight: bold; }")
                           .arg(AppTheme::primary().name()));
    connect(add, &QToolButton::clicked, this, [this] { adicionarOuAtualizarEndereco(nullptr); });
    cabecalho->addWidget(add);
    cabecalho->addStretch(1);
    col->addLayout(cabecalho);
    cards_ = new QVBoxLayout;
    cards_->setSpacing(8);
    col->addLayout(cards_);
    col->addStretch(1);
    rebuild();
}

void ListaCardsEnderecos::setClienteStore(std::shared_ptr<ClienteStore> store) {
    params_.clienteStore = std::move(store);
    rebuild();
}

void ListaCardsEnderecos::changed() {
    rebuild();
    if (params_.onChanged) params_.onChanged(true);
}

void ListaCardsEnderecos::adicionarOuAtualizarEndereco(const ClienteEnderecoPtr &endereco) {
    ClienteEnderecoWidget::Params p;
    p.enderecoStore = endereco;
    p.onChanged = params_.onChanged;
    p.cidadeService = params_.cidadeService;
    p.idCliente = params_.clienteStore->base.id;
    p.cidadeEmpresa = params_.cidadeEmpresa ? params_.cidadeEmpresa() : nullptr;
    aplicarEndereco(editor_(this, p));
}

void ListaCardsEnderecos::aplicarEndereco(const ClienteEnderecoPtr &resposta) {
    if (!resposta) return;
    auto &cliente = *params_.clienteStore;
    const auto visiveis = cliente.enderecos();
    if (!resposta->principal.value()) resposta->principal = visiveis.isEmpty();
    const bool algumSelecionado = std::any_of(visiveis.begin(), visiveis.end(), [](const auto &e) { return e->selecionado(); });
    resposta->setSelecionado(params_.selecionavel && !algumSelecionado);
    const auto id = resposta->base.value().id;
    auto existente = std::find_if(visiveis.begin(), visiveis.end(), [&](const auto &e) { return e->base.value().id == id; });
    if (existente == visiveis.end())
        cliente.adicionarEndereco(resposta);
    else
        (*existente)->atualizarInstanciaEndereco(*resposta);
    rebuild();
}

void ListaCardsEnderecos::usarComoPrincipal(const ClienteEnderecoPtr &endereco) {
    if (endereco->principal.value() || endereco->deletado()) return;
    for (const auto &e : params_.clienteStore->enderecos()) e->principal = false;
    endereco->principal = true;
    changed();
}

void ListaCardsEnderecos::excluir(const ClienteEnderecoPtr &endereco) {
    if (!params_.podeExcluir) return;
    params_.clienteStore->deleteEndereco(endereco);
    changed();
}

void ListaCardsEnderecos::selecionar(const ClienteEnderecoPtr &endereco) {
    if (!params_.selecionavel) return;
    for (const auto &e : params_.clienteStore->enderecos())
        if (e->selecionado()) e->setSelecionado(false);
    endereco->setSelecionado(true);
    rebuild();
}

QMenu *ListaCardsEnderecos::menuPara(const ClienteEnderecoPtr &endereco, QWidget *parent) {
    auto *menu = new QMenu(parent);
    auto *principal = menu->addAction(QStringLiteral("Usar como principal"), this, [this, endereco] { usarComoPrincipal(endereco); });
    principal->setEnabled(!endereco->principal.value() && !endereco->deletado());
    menu->addAction(QStringLiteral("Editar endereço"), this, [this, endereco] { adicionarOuAtualizarEndereco(endereco); });
    auto *excluirAcao = menu->addAction(QStringLiteral("Excluir endereço"), this, [this, endereco] { excluir(endereco); });
    excluirAcao->setEnabled(params_.podeExcluir);
    return menu;
}

QWidget *ListaCardsEnderecos::card(const ClienteEnderecoPtr &e) {
    auto *frame = new CardFrame;
    frame->setObjectName(QStringLiteral("card endereco"));
    const bool marcado = params_.selecionavel && e->selecionado();
    const QColor primaria = AppTheme::primary();
    frame->setStyleSheet(marcado ? QStringLiteral("#card\\ endereco { border: 2px solid rgba(%1,%2,%3,77); border-radius: 8px; }")
                                       .arg(primaria.red()).arg(primaria.green()).arg(primaria.blue())
                                 : QStringLiteral("#card\\ endereco { border: 1px solid #DDDDDD; border-radius: 8px; }"));
    frame->onClick = [this, e] { selecionar(e); };
    auto *row = new QHBoxLayout(frame);
    auto *textos = new QVBoxLayout;
    auto *linha1 = new QHBoxLayout;
    auto *nome = new QLabel(e->nome.value());
    nome->setObjectName(QStringLiteral("nome endereco"));
    QFont f = nome->font();
    f.setBold(true);
    nome->setFont(f);
    linha1->addWidget(nome);
    if (e->principal.value() && !e->deletado()) {
        auto *tag = new QLabel(QStringLiteral("Principal"));
        tag->setObjectName(QStringLiteral("tag principal"));
        tag->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        tag->setStyleSheet(QStringLiteral("QLabel { color: %1; background: rgba(%2,%3,%4,51); border-radius: 6px; padding: 1px 6px; }")
                               .arg(primaria.name()).arg(primaria.red()).arg(primaria.green()).arg(primaria.blue()));
        linha1->addWidget(tag);
    }
    linha1->addStretch(1);
    textos->addLayout(linha1);
    auto *completo = new QLabel(e->enderecoCompleto());
    completo->setObjectName(QStringLiteral("endereco completo"));
    QFont pequeno = completo->font();
    pequeno.setPixelSize(12);
    completo->setFont(pequeno);
    textos->addWidget(completo);
    row->addLayout(textos, 1);
    if (marcado) {
        auto *check = new QLabel;
        check->setObjectName(QStringLiteral("endereco selecionado"));
        check->setPixmap(app_icons::pixmap(AppIcon::check, 20, primaria));
        row->addWidget(check);
    }
    auto *mais = new QToolButton;
    mais->setObjectName(QStringLiteral("menu endereco"));
    app_icons::setButtonIcon(mais, AppIcon::moreVert);
    mais->setAutoRaise(true);
    connect(mais, &QToolButton::clicked, this, [this, e, mais] {
        QMenu *menu = menuPara(e, this);
        modular::Modular::discardOnClose(menu);
        menu->popup(mais->mapToGlobal(QPoint(0, mais->height())));
    });
    row->addWidget(mais);
    return frame;
}

void ListaCardsEnderecos::rebuild() {
    limparLista(cards_);
    if (!params_.clienteStore) return;
    for (const auto &e : params_.clienteStore->enderecos()) cards_->addWidget(card(e));
}
