/*
 * Shows the options of a sale item grouped by complement, lets the operator tick them and, on
 * confirmation, turns the ticked ones into rows of the item. The caller's list, the groups and the
 * click handlers all point at the same option objects, so the selection flag on each option is the
 * single state: clicks change it and sincronizar() redraws the buttons from it. Confirming checks
 * the limits first, then rewrites the rows, then recalculates a multi-flavour item. An option
 * created meanwhile joins both the caller's list and its group before the groups are drawn again.
 */
#include "app/modules/pdv/components/complementos/informar_complemento_dialog.h"

#include "app/modules/administrativo/operadores/components/dialogs/solicitar_permissao_admin_dialog.h"
#include "app/modules/pdv/components/complementos/adicionar_complemento_item_dialog.h"
#include "app/modules/pdv/components/dialogs_item/dialogo_pecas.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/widgets/layout_pieces.h"
#include "app/shared/controller/verifica_permissoes.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/values/styles/app_theme.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A missing group name reads as empty, so options without one share a single unnamed group.
QString nomeGrupo(const ComplementoItemPtr &o) { return o->descricaoComplemento.value().value_or(QString()); }

// Compares group name and description exactly, case included. Ids play no part, because aplicar()
// resets the base fields of a clone before comparing it.
bool mesmaOpcao(const VendaItemComplementoItemStore &a, const VendaItemComplementoItemStore &b) {
    return a.descricaoComplemento.value().value_or(QString()) == b.descricaoComplemento.value().value_or(QString()) &&
           a.descricao.value() == b.descricao.value();
}

void ordenarPorDescricao(QList<ComplementoItemPtr> &opcoes) {
    std::stable_sort(opcoes.begin(), opcoes.end(), [](const ComplementoItemPtr &a, const ComplementoItemPtr &b) {
        return a->descricao.value().toLower() < b->descricao.value().toLower();
    });
}

}  // namespace

// The item and the list are kept by reference, so both must outlive the dialog. Ticks go straight
// onto the caller's options, while the item's rows change only in confirmar().
InformarComplementoDialog::InformarComplementoDialog(VendaItemStore &item, QList<ComplementoItemPtr> &opcoes,
                                                     ComplementosContexto contexto, QWidget *parent)
    : DefaultDialog(new QWidget,
                    dialogo_pecas::cancelarConfirmar(
                        QStringLiteral("informar complemento dialog"), QStringLiteral("Selecione os complementos"), 600,
                        [this] { closeWith(false); }, [this] { confirmar(); }),
                    parent),
      item_(item), opcoes_(opcoes), contexto_(std::move(contexto)) {
    // Filled in before montar(), which calls subtitulo without testing it.
    if (!contexto_.subtitulo) contexto_.subtitulo = textoSubtituloComplementos;
    grupos_ = agrupar(opcoes_);
    auto *col = new QVBoxLayout(content());
    col->setContentsMargins(0, 0, 0, 0);
    // lista_ gets its layout from this call, so it has to come before montar().
    col->addWidget(dialogo_pecas::listaRolavel(&lista_, 360));
    lista_->setSpacing(0);
    montar();
}

InformarComplementoDialog::~InformarComplementoDialog() = default;

// Sorts a copy, so the caller's order stays as it was. Names are ordered ignoring case but grouped
// by exact match: "Molhos" and "molhos" become two neighbouring groups. A group is created
// together with its first option, so none is ever empty here; montar() and validarLimites() rely
// on that when they call first().
std::vector<InformarComplementoDialog::Grupo> InformarComplementoDialog::agrupar(const QList<ComplementoItemPtr> &opcoes) {
    QList<ComplementoItemPtr> ordenadas = opcoes;
    std::stable_sort(ordenadas.begin(), ordenadas.end(), [](const ComplementoItemPtr &a, const ComplementoItemPtr &b) {
        return nomeGrupo(a).toLower() < nomeGrupo(b).toLower();
    });
    std::vector<Grupo> grupos;
    for (const auto &o : ordenadas) {
        auto it = std::find_if(grupos.begin(), grupos.end(), [&](const Grupo &g) { return g.nome == nomeGrupo(o); });
        if (it == grupos.end()) grupos.push_back({nomeGrupo(o), {o}});
        else it->opcoes.append(o);
    }
    return grupos;
}

// The pointer leads into grupos_ and holds only while that vector is not changed.
InformarComplementoDialog::Grupo *InformarComplementoDialog::grupo(const QString &nome) {
    for (auto &g : grupos_)
        if (g.nome == nome) return &g;
    return nullptr;
}

// Rebuilds the whole list from grupos_. It runs at construction and again after an option is
// added, so the control pairs and notifiers of the previous build are dropped before new ones are
// made.
void InformarComplementoDialog::montar() {
    limparLista(lista_);
    controles_.clear();
    notifiers_.clear();
    for (auto &g : grupos_) {
        ordenarPorDescricao(g.opcoes);
        // The limits are repeated on the options; those of the first one, after sorting by
        // description, stand for the whole group.
        const double minimo = g.opcoes.first()->limiteMinimo.value();
        const double maximo = g.opcoes.first()->limiteMaximo.value();
        // A maximum of exactly 1 gives radio buttons; any other value, 0 included, gives check
        // boxes.
        const bool unica = maximo == 1;
        auto *bloco = new QWidget;
        bloco->setObjectName(QStringLiteral("grupo ") + g.nome);
        auto *col = new QVBoxLayout(bloco);
        col->setContentsMargins(0, 8, 0, 8);
        col->setSpacing(2);
        auto *titulo = new QLabel;
        titulo->setFont(AppTheme::font(TextStyle::titleMedium, QFont::Medium));
        titulo->setText(QFontMetrics(titulo->font()).elidedText(g.nome, Qt::ElideRight, 560));
        auto *sub = new QLabel(contexto_.subtitulo(minimo, maximo));
        sub->setObjectName(QStringLiteral("subtitulo"));
        sub->setFont(AppTheme::font(TextStyle::bodySmall));
        col->addWidget(titulo);
        col->addWidget(sub);
        for (const auto &o : g.opcoes) {
            auto *linha = new dialogo_pecas::LinhaClicavel([this, o] { escolher(o); });
            linha->setObjectName(QStringLiteral("opcao ") + o->descricao.value());
            auto *row = new QHBoxLayout(linha);
            row->setContentsMargins(0, 0, 0, 0);
            QAbstractButton *controle = unica ? static_cast<QAbstractButton *>(new QRadioButton)
                                              : static_cast<QAbstractButton *>(new QCheckBox);
            // Exclusivity comes from escolher() and sincronizar() instead of Qt's radio grouping,
            // so a single-choice group can also be shown with nothing chosen.
            controle->setAutoExclusive(false);
            controle->setFocusPolicy(Qt::NoFocus);
            // clicked() is emitted for the user's clicks but not for setChecked(), so the redraw
            // in sincronizar() does not come back here.
            connect(controle, &QAbstractButton::clicked, this, [this, o](bool marcado) {
                // A radio button cannot be unchosen: a click chooses it.
                if (qobject_cast<QRadioButton *>(sender())) escolher(o);
                else o->setSelecionado(marcado);
                sincronizar();
            });
            row->addWidget(controle);
            row->addWidget(new QLabel(o->descricao.value()), 1);
            auto *preco = new QLabel(o->preco.value() ? ext::money(*o->preco.value()) : QString());
            row->addWidget(preco);
            col->addWidget(linha);
            controles_.emplace_back(o, controle);
            // Redraws when a flag changes by any route, not just by a click in this row. A
            // notifier unregisters when destroyed, so it has to be stored in notifiers_ to stay
            // active.
            notifiers_.push_back(o->selecionado.addNotifier([this] { sincronizar(); }));
        }
        auto *adicionar = new QPushButton(QStringLiteral("Adicionar item"));
        adicionar->setObjectName(QStringLiteral("Btn Adicionar item ") + g.nome);
        adicionar->setFlat(true);
        adicionar->setFocusPolicy(Qt::NoFocus);
        adicionar->setStyleSheet(QStringLiteral("color: %1; text-align: left;").arg(AppTheme::primary().name()));
        // Captures the group's name rather than a pointer to it; adicionarItem() looks the group
        // up when clicked.
        connect(adicionar, &QPushButton::clicked, this, [this, nome = g.nome] { adicionarItem(nome); });
        col->addWidget(adicionar, 0, Qt::AlignLeft);
        lista_->addWidget(bloco);
    }
    lista_->addStretch(1);
    sincronizar();
}

// Copies the flags to the buttons and never the other way round, so it can be run at any moment,
// even between the flag changes made by escolher().
void InformarComplementoDialog::sincronizar() {
    for (const auto &g : grupos_) {
        const bool unica = !g.opcoes.isEmpty() && g.opcoes.first()->limiteMaximo.value() == 1;
        // A single-choice group shows its first chosen option only.
        ComplementoItemPtr primeiro;
        if (unica)
            for (const auto &o : g.opcoes)
                if (o->selecionado.value()) {
                    primeiro = o;
                    break;
                }
        for (auto &[o, controle] : controles_) {
            // Options are matched by pointer, so two with the same text keep separate buttons.
            if (!g.opcoes.contains(o)) continue;
            const QSignalBlocker b(controle);
            controle->setChecked(unica ? o == primeiro : o->selecionado.value());
        }
    }
}

// In a single-choice group the clicked option replaces the earlier choice, and clicking it again
// keeps it chosen. In other groups the click toggles the option without looking at the maximum,
// which validarLimites() checks on confirmation.
void InformarComplementoDialog::escolher(const ComplementoItemPtr &opcao) {
    Grupo *g = grupo(nomeGrupo(opcao));
    if (!g) return;
    if (g->opcoes.first()->limiteMaximo.value() == 1) {
        for (const auto &o : g->opcoes) o->setSelecionado(false);
        opcao->setSelecionado(true);
    } else {
        opcao->setSelecionado(!opcao->selecionado.value());
    }
    sincronizar();
}

// Sorts the options in place, hence the non-const parameter, so that the limits come from the same
// first option that montar() uses.
void InformarComplementoDialog::validarLimites(std::vector<Grupo> &grupos) {
    for (auto &g : grupos) {
        ordenarPorDescricao(g.opcoes);
        const double minimo = g.opcoes.first()->limiteMinimo.value();
        const double maximo = g.opcoes.first()->limiteMaximo.value();
        const auto n = std::count_if(g.opcoes.begin(), g.opcoes.end(), [](const auto &o) { return o->selecionado.value(); });
        // With limits 1 and 3, no choice fails here, four choices fail at the next test, and one
        // to three pass.
        if (n < minimo)
            throw AppException(QStringLiteral("Número de complementos selecionados em '") + g.nome +
                               QStringLiteral("' é menor que o mínimo obrigatório."));
        // A maximum of 0 means no upper limit.
        if (maximo > 0 && n > maximo)
            throw AppException(QStringLiteral("Número de complementos selecionados em '") + g.nome +
                               QStringLiteral("' é maior que o máximo permitido."));
    }
}

// Works out the new rows separately for each target. If A and B are stored and B and C are now
// chosen, the result is B with its stored base fields, C as a new row, and A kept but marked as
// deleted.
void InformarComplementoDialog::aplicar(VendaItemStore &item, const QList<ComplementoItemPtr> &opcoes,
                                        const QDateTime &agora) {
    QList<ComplementoItemPtr> escolhidas;
    for (const auto &o : opcoes)
        if (o->selecionado.value()) escolhidas.append(o);
    QList<VendaItemStore *> alvos;
    // With a composition the rows go to its inner items, not to the outer item itself.
    if (item.composicao) alvos = item.composicao->itens.value();
    else alvos.append(&item);
    for (VendaItemStore *alvo : alvos) {
        QList<ComplementoItemPtr> novas;
        for (const auto &o : escolhidas) {
            // Each target needs its own clones, since every row carries the id of the item it
            // belongs to.
            auto c = o->clone();
            c->base = BaseStoreFields();
            c->idVendaItem = alvo->base.value().id;
            novas.append(c);
        }
        QList<ComplementoItemPtr> mantidas;
        if (!alvo->complementoItens().isEmpty()) {
            for (const auto &linha : alvo->complementoItensAll()) {
                // Rows deleted earlier pass through untouched and are not matched, so choosing the
                // same option again creates a new row beside them.
                if (linha->deletado()) {
                    mantidas.append(linha);
                    continue;
                }
                // A creation time is what marks a row as stored.
                const bool salva = linha->base.value().dataHoraCriado.has_value();
                auto igual = std::find_if(novas.begin(), novas.end(), [&](const auto &n) { return mesmaOpcao(*n, *linha); });
                if (igual != novas.end()) {
                    // A stored row stays the same row: no deletion, no new id.
                    if (salva) (*igual)->base = linha->base.value();
                } else if (salva) {
                    // A stored row that is no longer chosen stays in the list with a deletion
                    // time. One that was never stored is simply left out.
                    BaseStoreFields b = linha->base.value();
                    b.dataHoraDeletado = agora;
                    linha->base = b;
                    mantidas.append(linha);
                }
            }
        }
        alvo->setComplementoItens(novas + mantidas);
    }
}

// The limits are checked before anything is written, so a group outside them leaves the item's
// rows unchanged. On an error the message is shown and the dialog stays open.
void InformarComplementoDialog::confirmar() {
    try {
        validarLimites(grupos_);
        aplicar(item_, opcoes_, QDateTime::currentDateTime());
        if (item_.composicao && item_.composicao->tipoProdutoComposicao == EnumTipoProdutoComposicao::multissabor &&
            contexto_.recalcularItensMultissabor)
            contexto_.recalcularItensMultissabor(*item_.composicao);
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
        return;
    }
    closeWith(true);
}

// Checks the operator's permission, asks for the new option in a second dialog and redraws the
// groups. Refusal or cancelling at either stage leaves the lists as they were.
void InformarComplementoDialog::adicionarItem(const QString &nome) {
    Grupo *g = grupo(nome);
    if (!g || g->opcoes.isEmpty()) return;
    try {
        if (contexto_.verificaPodeCadastrar) contexto_.verificaPodeCadastrar();
        else verificaOperadorPodeCadastrarItemComplemento();
    } catch (const OperadorNaoPodeCadastrarItemComplementoException &) {
        // Only the missing permission can be lifted by an administrator; other errors are shown
        // and end the attempt.
        const QString detalhe =
            QStringLiteral("Permissão concedida para cadastrar item do complemento ") + nome + QStringLiteral(".");
        const QString mensagem = QStringLiteral("Usuário sem permissão para adicionar um novo complemento.");
        const bool permitido = contexto_.solicitarPermissao
                                   ? contexto_.solicitarPermissao(this, detalhe, mensagem)
                                   : SolicitarPermissaoAdminDialog::show(this, detalhe, mensagem,
                                                                         EnumTipoAutenticacao::cadastrarItemComplemento);
        if (!permitido) return;
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
        return;
    }
    const auto &primeira = g->opcoes.first();
    AdicionarComplementoItemDialog::Entrada entrada;
    entrada.idProduto = item_.idProduto;
    entrada.opcoes = opcoes_;
    entrada.limiteMinimo = primeira->limiteMinimo.value();
    entrada.limiteMaximo = primeira->limiteMaximo.value();
    entrada.idComplemento = primeira->idComplemento;
    entrada.nomeComplemento = nome;
    const auto nova = AdicionarComplementoItemDialog::show(this, entrada, contexto_);
    if (!nova) return;
    // Both lists need the option: aplicar() reads opcoes_, while montar() and validarLimites()
    // work on the group.
    opcoes_.append(*nova);
    g = grupo(nome);
    g->opcoes.append(*nova);
    // A single-choice group loses its earlier choice as well, so the operator has to pick again.
    if (entrada.limiteMaximo == 1)
        for (const auto &o : g->opcoes) o->setSelecionado(false);
    montar();
}

// An answer that is not a boolean true, such as an empty one, counts as not confirmed.
bool InformarComplementoDialog::show(QWidget *ctx, VendaItemStore &item, QList<ComplementoItemPtr> &opcoes,
                                     ComplementosContexto contexto) {
    InformarComplementoDialog d(item, opcoes, std::move(contexto), DefaultDialog::hostFor(ctx));
    return d.execAnswer().toBool();
}
