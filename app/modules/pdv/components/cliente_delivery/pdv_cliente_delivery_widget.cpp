/*
 * Page on which the counter picks or types the customer of a delivery or note, with phone, name,
 * documents and addresses. init() fills store_ from the sale's customer, montar() builds the
 * fields over it, and save() writes them back, optionally saves to the register, and produces a
 * VendaClienteStore. Every outcome that answers the caller goes through concluir(), which answers
 * once; null means no customer. abrir() puts the page on the navigator and escolher() waits for
 * its answer.
 */
#include "app/modules/pdv/components/cliente_delivery/pdv_cliente_delivery_widget.h"

#include "app/modules/cidade/services/cidade_service.h"
#include "app/modules/cliente/services/cliente_service.h"
#include "app/modules/cliente/widgets/enderecos/lista_cards_enderecos.h"
#include "app/modules/pdv/components/cliente/cpf_cnpj_nota.h"
#include "app/modules/pdv/components/cliente_delivery/telefone_auto_complete_cliente_form_field.h"
#include "app/shared/api/base_centralizada_api.h"
#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/bottom_sheet/bottom_sheet_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/pop_scope_widget.h"
#include "app/shared/utils/stack_trace.h"
#include "app/shared/utils/teclas_adiantadas.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString textoDe(const std::optional<QString> &t) { return t.value_or(QString()); }

// Keeps "not informed" distinct from text: an empty field becomes nullopt in the store, while a
// single space is kept as typed. textoDe() is the way back.
std::optional<QString> ouNada(const QString &t) { return t.isEmpty() ? std::nullopt : std::optional(t); }

}  // namespace

PdvClienteDeliveryWidget::PdvClienteDeliveryWidget(Params params, QWidget *parent) : QWidget(parent), p_(std::move(params)) {
    setObjectName(QStringLiteral("pdv cliente delivery"));
    // Callers may supply their own progress runner. It has to finish the work before returning,
    // because save() passes a lambda that refers to its local variables and reads them right
    // after.
    if (!p_.emProgresso)
        p_.emProgresso = [](QWidget *ctx, const QString &texto, std::function<void(std::function<void(const QString &)>)> work) {
            LoadingDialog::inProgress<bool>(ctx, texto, [work](LoadingDialogController &c) {
                // The register's save waits for the cloud: answered in seconds, in Portuguese.
                const LimiteDeTempoNuvem limite;
                work([&c](const QString &t) { c.setMessage(t); });
                return true;
            });
        };
    // init() comes first: montar() reads store_ and salvarNoCadastro_ to set up the fields and the
    // switch.
    init();
    montar();
}

void PdvClienteDeliveryWidget::init() {
    try {
        const auto &cv = p_.clienteVenda;
        if (cv) {
            // Without an id the customer exists just on the sale, so its typed data is copied.
            // With an id the data comes from the register, provided there is a service to ask.
            if (!cv->id) {
                store_->fromNovoVendaClienteStore(cv.get());
            } else if (p_.clienteService) {
                store_->fromDto(p_.clienteService->getById(cv->id, false));
            }
            // The sale's delivery address, when the customer has none equal to it.
            if (const auto endereco = cv->endereco.value()) {
                bool existe = false;
                int principais = 0;
                for (const auto &e : store_->enderecos()) {
                    if (e->endereco.value() && *e->endereco.value() == *endereco) existe = true;
                    if (e->nome.value().contains(QStringLiteral("principal"), Qt::CaseInsensitive)) ++principais;
                }
                if (!existe) {
                    // The name is numbered by how many addresses already contain "principal", in
                    // any case: none gives "Principal", one gives "Principal (2)".
                    const QString nome = principais == 0 ? QStringLiteral("Principal")
                                                         : QStringLiteral("Principal (%1)").arg(principais + 1);
                    // Takes the id the sale had selected, or an empty one, so the match by id
                    // below also recognises this address.
                    auto novo = std::make_shared<ClienteEnderecoStore>(BaseStoreFields(cv->idEnderecoSelecionado.value().value_or(QString())),
                                                                       endereco, store_->base.id, nome, false);
                    novo->setSelecionado(true);
                    store_->adicionarEndereco(novo);
                }
            }
            const auto idSelecionado = cv->idEnderecoSelecionado.value();
            bool algum = false;
            for (const auto &e : store_->enderecos()) {
                if (idSelecionado && e->base.value().id == idSelecionado) e->setSelecionado(true);
                algum = algum || e->selecionado();
            }
            // With nothing selected so far, the first address marked as principal is taken; the
            // break keeps it to one.
            if (!algum)
                for (const auto &e : store_->enderecos())
                    if (e->principal.value()) {
                        e->setSelecionado(true);
                        break;
                    }
        }
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e), captureStackTrace());
    }
    // The starting choice depends on the customer. With none, saving is on, but off for a note;
    // with one lacking an id it is off in both modes; with a registered one it is on in both.
    const bool registrado = p_.clienteVenda && p_.clienteVenda->id;
    salvarNoCadastro_ = !p_.clienteVenda || registrado;
    if (p_.modoNotaFiscal && !registrado) salvarNoCadastro_ = false;
}

void PdvClienteDeliveryWidget::montar() {
    auto *fora = new QVBoxLayout(this);
    fora->setContentsMargins(0, 0, 0, 0);
    // Esc and the title bar's arrow leave by the back action: it asks before
    // anything typed is lost, and whoever waits for the page hears an answer.
    auto *pagina = new QWidget;
    // voltar() is put off to the next turn of the event loop, so the pop callback has returned
    // before a dialog opens or the page is removed. With this as context, the timer does nothing
    // if the page is gone by then.
    fora->addWidget(new PopScopeWidget(false, [this](bool saiu) {
        if (!saiu) QTimer::singleShot(0, this, [this] { voltar(); });
    }, pagina));
    auto *topo = new QVBoxLayout(pagina);
    topo->setContentsMargins(0, 0, 0, 0);
    topo->setSpacing(0);
    QList<QWidget *> acoes;
    // A note for an already registered customer keeps that customer, so the search button is not
    // created, and later code must test busca_ before using it.
    if (!(p_.modoNotaFiscal && p_.clienteVenda && p_.clienteVenda->id)) {
        busca_ = new QToolButton;
        busca_->setObjectName(QStringLiteral("Btn search"));
        busca_->setToolTip(QStringLiteral("Buscar cliente cadastrado"));
        busca_->setIcon(app_icons::icon(AppIcon::search, QColor(0x42, 0x42, 0x42)));
        busca_->setAutoRaise(true);
        connect(busca_, &QToolButton::clicked, this, [this] { buscarCliente(); });
        acoes << busca_;
    }
    auto *selecionar = new QToolButton;
    selecionar->setObjectName(QStringLiteral("Btn selecionar"));
    selecionar->setToolTip(QStringLiteral("Selecionar"));
    selecionar->setIcon(app_icons::icon(AppIcon::check, QColor(0x42, 0x42, 0x42)));
    selecionar->setAutoRaise(true);
    connect(selecionar, &QToolButton::clicked, this, [this] { save(); });
    acoes << selecionar;
    topo->addWidget(new AppBarWidget(QStringLiteral("Cliente"), acoes));
    auto *corpo = new QWidget;
    topo->addWidget(corpo, 1);
    auto *col = new QVBoxLayout(corpo);

    auto *linha = new QHBoxLayout;
    salvar_ = new QCheckBox(QStringLiteral("Salvar cliente"));
    salvar_->setObjectName(QStringLiteral("Switch salvar cliente"));
    salvar_->setChecked(salvarNoCadastro_);
    // Hidden for a note but still in use: trocarCliente() changes its checked state, and the
    // toggled handler carries that into salvarNoCadastro_.
    salvar_->setVisible(!p_.modoNotaFiscal);
    connect(salvar_, &QCheckBox::toggled, this, [this](bool v) { salvarNoCadastro_ = v; });
    linha->addWidget(salvar_);
    linha->addStretch(1);
    if (p_.permitirPular) {
        auto *pular = new QPushButton(QStringLiteral("PULAR"));
        pular->setObjectName(QStringLiteral("Btn pular"));
        pular->setFlat(true);
        connect(pular, &QPushButton::clicked, this, [this] { pularCliente(); });
        linha->addWidget(pular);
    }
    col->addLayout(linha);

    form_ = new QWidget;
    auto *campos = new QVBoxLayout(form_);
    campos->setContentsMargins(0, 0, 0, 0);
    auto marcar = [this](const QString &) { alterado_ = true; };

    TelefoneAutoCompleteClienteFormField::Params tp;
    tp.clienteService = p_.clienteService;
    tp.obrigatorio = requerido(CampoRequerido::telefone);
    tp.onClienteSelecionado = [this](const ClienteDto &c) { trocarCliente(c); };
    // The field callbacks reach the store through this, not through a captured pointer, so they
    // write to the current one after store_ is replaced.
    tp.onSaved = [this](const QString &t) { store_->setFone(ouNada(t)); };
    tp.texto = textoDe(store_->fone.value());
    telefone_ = new TelefoneAutoCompleteClienteFormField(tp);
    // textEdited fires for typing and not for setText(), so filling the field from the store does
    // not count as a change.
    connect(telefone_->edit(), &QLineEdit::textEdited, this, [this] { alterado_ = true; });
    campos->addWidget(telefone_);
    // A phone typed and Tab, Enter or a click right behind it act on what the
    // look-up of that phone shows, as typed slowly: the digits go on (they
    // make the phone), anything else waits for the look-up.
    teclas_adiantadas::esperarPorTecla(this, [this](const QKeyEvent &k) {
        // Returning true makes the key wait. The text of Tab or Enter is not a digit, so they are
        // held while a look-up is pending; "7" goes straight through.
        const bool digito = k.text().size() == 1 && k.text().at(0).isDigit();
        return !digito && telefone_->buscaPendente();
    });

    FormTextField::Options no;
    no.label = QStringLiteral("Nome");
    no.required = true;
    no.objectName = QStringLiteral("TextForm nome");
    no.onSaved = [this](const QString &t) { store_->setNome(ouNada(t)); };
    no.onChanged = marcar;
    nome_ = new FormTextField(no);
    campos->addWidget(nome_);

    // Unlike the neighbouring fields this one gets no save callback, so save() copies its text
    // into the store itself.
    cpfCnpj_ = cpf_cnpj::campo(requerido(CampoRequerido::cpfCnpj), QString());
    connect(cpfCnpj_->edit(), &QLineEdit::textEdited, this, [this] { alterado_ = true; });
    campos->addWidget(cpfCnpj_);

    FormTextField::Options io;
    io.label = QStringLiteral("IE");
    io.objectName = QStringLiteral("TextForm IE");
    io.onSaved = [this](const QString &t) { store_->setInscricaoEstadual(ouNada(t)); };
    io.onChanged = marcar;
    io.formatters = {InputMasked::custom(QStringLiteral("##############"))};
    io.validator = [](const QString &t) -> std::optional<QString> {
        if (!t.isEmpty() && t.toDouble() > 99999999999999.0) return QString::fromUtf8("O valor máximo é 99.999.999.999.999");
        return std::nullopt;
    };
    ie_ = new FormTextField(io);
    ie_->edit()->setMaxLength(14);
    campos->addWidget(ie_);

    ListaCardsEnderecos::Params lp;
    lp.clienteStore = store_;
    lp.cidadeService = p_.cidadeService;
    lp.selecionavel = true;
    lp.podeExcluir = false;
    // Any change in the address cards counts as an edit, so leaving the page then asks for
    // confirmation.
    lp.onChanged = [this](bool) { alterado_ = true; };
    cards_ = new ListaCardsEnderecos(lp);
    campos->addWidget(cards_);
    campos->addStretch(1);

    auto *rolagem = new QScrollArea;
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidget(form_);
    col->addWidget(rolagem, 1);
    preencherCampos();
    // Must follow preencherCampos(): whatever the filling marked as changed is cleared, and from
    // here on the flag stands for changes made on the page.
    alterado_ = false;
}

void PdvClienteDeliveryWidget::preencherCampos() {
    telefone_->setText(textoDe(store_->fone.value()));
    nome_->setText(textoDe(store_->nome.value()));
    // The mask is renewed from the new value before the text is set, so a CNPJ replacing a CPF is
    // not forced through the mask of the previous document.
    cpfCnpj_->edit()->setFormatters({InputMasked::cnpjCpf(textoDe(store_->cnpjOuCpf.value()))});
    cpfCnpj_->setText(textoDe(store_->cnpjOuCpf.value()));
    ie_->setText(textoDe(store_->inscricaoEstadual.value()));
}

void PdvClienteDeliveryWidget::trocarCliente(const ClienteDto &cliente) {
    auto novo = std::make_shared<ClienteStore>();
    novo->fromDto(cliente);
    // The old store is replaced, not overwritten, so nothing of the previous customer lingers.
    // updateState() then hands the new one to the address cards, which hold their own reference.
    store_ = novo;
    // For a note the switch is hidden: a registered customer chosen here is
    // kept up to date in the register (an IE typed for the note stays there),
    // one not registered is never registered.
    if (p_.modoNotaFiscal) salvar_->setChecked(cliente.fields.id && !cliente.fields.id->isEmpty());
    updateState();
}

void PdvClienteDeliveryWidget::updateState() {
    // Refilling the fields may set alterado_ through their change callbacks, so the earlier value
    // is put back at the end.
    const bool alteradoAntes = alterado_;
    preencherCampos();
    const auto enderecos = store_->enderecos();
    if (!enderecos.isEmpty()) {
        enderecos.first()->setSelecionado(true);
        enderecos.first()->principal = true;
    }
    cards_->setClienteStore(store_);
    alterado_ = alteradoAntes;
    if (busca_) busca_->setFocus();
}

void PdvClienteDeliveryWidget::buscarCliente() {
    try {
        // One handler serves both routes, the injected search and the "/cliente/buscar" page. A
        // result that is not a ClienteDto counts as nothing chosen.
        auto responder = [this](std::optional<ClienteDto> c) {
            if (c) trocarCliente(*c);
            else updateState();
        };
        if (p_.buscarCadastrado) {
            p_.buscarCadastrado(responder);
        } else {
            modular::Modular::to().push(QStringLiteral("/cliente/buscar"), {}, [responder](const QVariant &r) {
                responder(r.canConvert<ClienteDto>() ? std::optional(r.value<ClienteDto>()) : std::nullopt);
            });
        }
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e), captureStackTrace());
    }
}

void PdvClienteDeliveryWidget::save() {
    if (!form::validate(form_)) {
        form::setValidateAlways(form_, true);
        return;
    }
    // Runs the fields' save callbacks, which move phone, name and IE into store_. It has to come
    // before toDto() below, or the record would carry the old values.
    form::save(form_);
    store_->setCnpjOuCpf(ouNada(cpfCnpj_->text()));
    std::optional<EnderecoDto> endereco;
    std::optional<QString> idEndereco;
    // Remembered now because saving replaces store_ with one built from the returned record, whose
    // addresses need not carry the selection made here.
    if (const auto sel = store_->enderecoClienteSelecionado()) {
        endereco = sel->endereco.value() ? std::optional(sel->endereco.value()->toDto()) : std::nullopt;
        idEndereco = sel->base.value().id;
    }
    try {
        ClienteDto registro = store_->toDto();
        // Copied before the work starts, so the worker and the steps after it follow the same
        // decision.
        const bool salvar = salvarNoCadastro_;
        // On a worker: with sync on the register's save goes to the cloud
        // first. Records only there; the store is made here afterwards.
        p_.emProgresso(this, QStringLiteral("Selecionando cliente..."), [&](std::function<void(const QString &)> texto) {
            if (salvar) {
                texto(QStringLiteral("Salvando cliente..."));
                // Needs a clienteService whenever saving is on. The returned record replaces the
                // one sent, and what follows is built from it.
                registro = p_.clienteService->saveOrUpdate(registro);
                for (auto &e : registro.clienteEnderecos) {
                    // Fills in cities that came back with an id but a blank description. If there
                    // is no city service, or it finds nothing, the address keeps what it had.
                    if (e.cidade && e.cidade->fields.id && (!e.cidade->descricao || e.cidade->descricao->trimmed().isEmpty()) &&
                        p_.cidadeService)
                        if (auto c = p_.cidadeService->getById(e.cidade->fields.id)) e.cidade = std::make_shared<CidadeDto>(*c);
                }
            } else {
                // Not linked to the register.
                registro.fields.id.reset();
            }
            texto(QStringLiteral("Selecionando cliente..."));
        });
        // Stores are made here, back on the caller's side, from the plain record the worker filled
        // in.
        if (salvar) {
            auto novo = std::make_shared<ClienteStore>();
            novo->fromDto(registro);
            store_ = novo;
        }
        // Marks the page as leaving on purpose: the next voltar() clears the flag and returns
        // without asking about unsaved changes.
        saindo_ = true;
        // Addresses carrying a deletion date are dropped from the record before the sale's
        // customer is built.
        std::erase_if(registro.clienteEnderecos, [](const ClienteEnderecoDto &e) { return e.fields.dataHoraDeletado.has_value(); });
        auto cliente = VendaClienteStoreFactory::fromClienteDto(registro, idEndereco);
        // The address chosen on the page is put on the sale's customer explicitly, as a fresh
        // store made from the copy taken before saving.
        if (endereco) {
            auto e = std::make_shared<EnderecoStore>();
            e->fromDto(endereco);
            cliente->setEndereco(e, idEndereco);
        }
        // A customer kept out of the register has no registered address to point to, so the id is
        // cleared while the address itself stays.
        if (!salvarNoCadastro_) cliente->idEnderecoSelecionado = std::nullopt;
        concluir(cliente);
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e), captureStackTrace());
    }
}

// The first answer wins. After a save, the null sent by abrir() when the page closes arrives here
// and is ignored.
void PdvClienteDeliveryWidget::concluir(std::shared_ptr<VendaClienteStore> cliente) {
    if (concluido_) return;
    concluido_ = true;
    if (p_.concluido) p_.concluido(std::move(cliente));
}

// Hands over to the caller's skip action without answering concluido. If the page is closed later,
// the callback in abrir() answers with no customer.
void PdvClienteDeliveryWidget::pularCliente() {
    saindo_ = true;
    if (p_.pular) p_.pular();
}

void PdvClienteDeliveryWidget::voltar() {
    if (saindo_) {
        saindo_ = false;
        return;
    }
    if (alterado_) {
        bool salvou = false;
        // Saving from the question goes through save(), so a failed validation or an error leaves
        // the page open and unanswered. Discarding answers with no customer.
        const bool descartar = FormConfirmationWidget::show(this, [&] {
            save();
            salvou = concluido_;
        });
        if (descartar) concluir(nullptr);
        (void)salvou;
        return;
    }
    concluir(nullptr);
}

void PdvClienteDeliveryWidget::abrir(Params params) {
    // Copied before params is moved into the page, since the wrapper below still has to call the
    // caller's own callback.
    auto concluido = params.concluido;
    auto *nav = modular::Modular::navigator();
    if (!nav) return;
    auto *pagina = new PdvClienteDeliveryWidget(std::move(params));
    QPointer<PdvClienteDeliveryWidget> guarda(pagina);
    // The caller is answered first and the page popped next. The guarded pointer covers the case
    // where the answer itself already closed and destroyed the page.
    pagina->p_.concluido = [nav, guarda, concluido](std::shared_ptr<VendaClienteStore> c) {
        if (concluido) concluido(c);
        if (guarda) nav->popPage(guarda);
    };
    // Closed any other way (under the counter PULAR opened, say): no customer.
    nav->pushPage(pagina, QStringLiteral("pdv_cliente_delivery"), [guarda](const QVariant &) {
        if (guarda) guarda->concluir(nullptr);
    });
}

std::shared_ptr<VendaClienteStore> PdvClienteDeliveryWidget::escolher(Params params) {
    // Without a navigator abrir() returns without calling anything, and the wait below would have
    // no one to end it.
    if (!modular::Modular::navigator()) return nullptr;
    // Answered by the page, or as it leaves the stack however it leaves.
    auto escolhido = std::make_shared<std::shared_ptr<VendaClienteStore>>();
    modular::Modular::awaitAnswer([&](modular::ResultCallback fim) {
        // The init-capture copies the caller's callback before the assignment replaces it, so the
        // new callback calls the old one and not itself.
        params.concluido = [escolhido, fim, concluido = params.concluido](std::shared_ptr<VendaClienteStore> c) {
            if (concluido) concluido(c);
            *escolhido = std::move(c);
            // Ends the wait, so it comes after the result is stored; the return below reads it
            // straight away.
            fim({});
        };
        abrir(std::move(params));
    });
    return *escolhido;
}
