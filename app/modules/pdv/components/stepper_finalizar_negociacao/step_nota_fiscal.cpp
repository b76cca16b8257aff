/*
 * Turns a failed fiscal note step into choices the operator can act on. The NFC-e step derives a
 * repair menu and an offline button from its stored exception, and the NF-e step derives a row of
 * buttons from its own. A menu choice reaches escolher, which calls the fitting repair of the
 * trail; the trail opens a screen through replaceable callbacks, stores the answer and runs a
 * continuation, which in most repairs restarts the steps through the controller. The exception
 * property is the state they share, read anew for the menu, the button and the choice, so clearing
 * it early would remove the repairs. Callbacks hold the step weakly and do nothing once it is
 * gone.
 */
#include "app/modules/pdv/components/stepper_finalizar_negociacao/step_nota_fiscal.h"

#include "app/modules/administrativo/nfe_config/repositories/nfe_config_repository_local.h"
#include "app/modules/cliente/dtos/cliente_dto.h"
#include "app/modules/nota_fiscal/exceptions/nota_fiscal_exceptions.h"
#include "app/modules/pdv/components/cliente_delivery/pdv_cliente_delivery_widget.h"
#include "app/modules/pdv/submodules/venda/services/venda_nota_fiscal_exceptions.h"
#include "app/modules/pdv/submodules/venda/services/venda_service.h"
#include "app/modules/pdv/submodules/venda/stores/venda_cliente_store.h"
#include "app/modules/produto/components/editar_ncm_cest_dialog.h"
#include "app/modules/produto/services/produto_service.h"
#include "app/shared/components/dialogs/dialog_action.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_controller.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/services/export_utils.h"
#include "app/shared/utils/stack_trace.h"
#include "libs/tessaly/src/shared/campo_exceptions.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"
#include "platform/modular/route_data.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include <typeinfo>

namespace {

// Calls f with the error when it is an E.
template <class E, class F>
bool com(const std::exception_ptr &p, F &&f) {
    // Rethrowing a null exception_ptr is undefined behaviour, so null is answered with false
    // before the try.
    if (!p) return false;
    try {
        std::rethrow_exception(p);
    } catch (const E &e) {
        // f runs inside the handler, so callers copy what they need out of e rather than keep the
        // reference. Whatever f throws leaves com, because the catch-all beside this handler does
        // not cover it.
        f(e);
        return true;
    } catch (...) {
    }
    return false;
}

// Matches subclasses of E too, since the handler catches by reference; exatamente is the strict
// counterpart.
template <class E>
bool eh(const std::exception_ptr &p) {
    return com<E>(p, [](const E &) {});
}

// Of exactly one of the kinds (not a subclass).
template <class... E>
bool exatamente(const std::exception_ptr &p) {
    // typeid on the caught reference gives the dynamic type, so an error derived from a listed
    // kind yields false. Null, and anything not derived from std::exception, also stay false.
    bool r = false;
    com<std::exception>(p, [&](const std::exception &e) { r = ((typeid(e) == typeid(E)) || ...); });
    return r;
}

// These texts are both the menu labels and the keys that escolher compares, so opcoes and escolher
// must use the same constants. An entry added to one without a branch in the other would do
// nothing when pressed.
const QString kConfig = QStringLiteral("CONFIG. NFC-e");
const QString kEditarProduto = QStringLiteral("EDITAR PRODUTO");
const QString kEditarNcm = QStringLiteral("EDITAR NCM");
const QString kCompartilhar = QStringLiteral("COMPARTILHAR XML");
const QString kBuscarCliente = QStringLiteral("BUSCAR CLIENTE");
const QString kEditarCliente = QStringLiteral("EDITAR CLIENTE");
const QString kDadosEmpresa = QStringLiteral("EDITAR DADOS DA EMPRESA");

// Empty for an error that is no rejection and for a rejection without a code, so comparing the
// result with a literal code is simply false in both cases.
QString codigoRejeicao(const std::exception_ptr &p) {
    QString codigo;
    com<ExcRejeicao>(p, [&](const ExcRejeicao &r) { codigo = r.codigo.value_or(QString()); });
    return codigo;
}

}  // namespace

// Unwraps a single level: an emission error that holds a rejection yields the rejection, one that
// holds nothing yields itself, and null stays null.
std::exception_ptr erroSubjacente(std::exception_ptr erro) {
    std::exception_ptr r = erro;
    com<ExcEmissaoNotaFiscal>(erro, [&](const ExcEmissaoNotaFiscal &e) {
        if (e.erro()) r = e.erro();
    });
    return r;
}

// ---- helper ---------------------------------------------------------------

QWidget *StepNotaFiscalHelper::button(bool enabled, std::function<void()> action, const QString &text, const QString &objectName) {
    // The step's row is redrawn while the press is handled: the action runs after it.
    auto *b = new TextButton(text, [enabled, action] {
        // enabled is the value from when the button was built, so enabling the widget later does
        // not revive the action. The timer has no context object: the action runs even if the
        // button was deleted meanwhile, and must not depend on it.
        if (enabled && action) QTimer::singleShot(0, action);
    });
    b->setEnabled(enabled);
    b->setObjectName(objectName.isEmpty() ? QStringLiteral("Btn ") + text : objectName);
    return b;
}

void StepNotaFiscalHelper::compartilharXml(const ExcRejeicao &rejeicao) {
    XmlUtils::shareXML(QString::fromUtf8(rejeicao.xml.value_or(QByteArray())));
}

// ---- trail ----------------------------------------------------------------

StepNotaFiscalTrail::StepNotaFiscalTrail(QWidget *context, Servicos servicos, Telas telas)
    : context_(context), servicos_(std::move(servicos)), telas_(std::move(telas)) {
    // Each screen is filled in only when the caller left it empty, so a caller can replace one and
    // keep the defaults for the others.
    if (!telas_.abrirRota)
        telas_.abrirRota = [](const QString &rota, std::function<void(const QVariant &)> cb) {
            modular::Modular::to().push(rota, {}, [cb](const QVariant &r) {
                // noNcmProducts passes an empty callback, and calling an empty std::function would
                // throw.
                if (cb) cb(r);
            });
        };
    if (!telas_.editarNcm) telas_.editarNcm = &EditarNcmDialog::show;
    if (!telas_.editarCest) telas_.editarCest = &EditarCestDialog::show;
    if (!telas_.compartilharXml) telas_.compartilharXml = &XmlUtils::shareXML;
    if (!telas_.editarCliente)
        telas_.editarCliente = [s = servicos_](QWidget *, const VendaDto &venda, std::function<void(std::optional<VendaClienteDto>)> cb) {
            PdvClienteDeliveryWidget::Params p;
            p.cidadeService = s.cidades;
            p.clienteService = s.clientes;
            p.camposRequeridos = {CampoRequerido::cpfCnpj, CampoRequerido::endereco};
            // A sale without a customer opens the panel with a null store instead of a converted
            // one.
            p.clienteVenda = venda.cliente ? VendaClienteStoreFactory::fromDto(venda.cliente) : nullptr;
            p.modoNotaFiscal = true;
            p.concluido = [cb](std::shared_ptr<VendaClienteStore> c) {
                // A null store becomes nullopt, which editarCliente takes as backing out.
                if (cb) cb(c ? std::optional(c->toDto()) : std::nullopt);
            };
            PdvClienteDeliveryWidget::abrir(std::move(p));
        };
}

void StepNotaFiscalTrail::mostrarErro(const std::exception &e) const {
    ErrorDialog::show(context_, exceptionText(e), captureStackTrace());
}

void StepNotaFiscalTrail::salvarVenda(VendaDto venda) {
    // The listener gets the record the service returned, not the one handed in. When saving
    // throws, the listener is not called and the error goes on to the repair's own catch.
    const VendaDto salva = servicos_.vendas->saveOrUpdate(std::move(venda));
    if (onVendaSalva) onVendaSalva(salva);
}

// When the page cannot be opened the error is shown and depois does not run, unlike in
// dadosEmpresa. The continuation passed by escolher reads the settings and may end the step
// without a note, which must not follow from a page that never opened.
void StepNotaFiscalTrail::configNfce(std::function<void()> depois) {
    try {
        telas_.abrirRota(QStringLiteral("/nfe_config/"), [depois](const QVariant &) {
            if (depois) depois();
        });
    } catch (const std::exception &e) {
        mostrarErro(e);
    }
}

void StepNotaFiscalTrail::dadosEmpresa(std::function<void()> depois) {
    try {
        telas_.abrirRota(QStringLiteral("/dados_empresa/"), [depois](const QVariant &) {
            if (depois) depois();
        });
    } catch (const std::exception &e) {
        mostrarErro(e);
        // A page that failed to open still ends this repair, so the caller's continuation runs and
        // the step is tried again.
        if (depois) depois();
    }
}

// Takes no continuation: the step stays failed after this page closes, until it is run again by
// other means.
void StepNotaFiscalTrail::noNcmProducts() {
    try {
        telas_.abrirRota(QStringLiteral("/configuracoes/ncm_produtos_invalidos"), {});
    } catch (const std::exception &e) {
        mostrarErro(e);
    }
}

void StepNotaFiscalTrail::buscarCliente(const VendaDto &venda, std::function<void()> depois) {
    QPointer<QWidget> guarda = context_;
    try {
        telas_.abrirRota(QStringLiteral("/cliente/buscar"), [this, venda, depois](const QVariant &r) {
            // Backed out: the sale and its note stay as they were.
            const auto cliente = modular::routeData<ClienteDto>(r);
            if (!cliente) return;
            try {
                // Works on a copy of the sale as it was when the repair started and replaces only
                // the customer, so the record is written whole with its other fields unchanged.
                VendaDto v = venda;
                v.cliente = VendaClienteStoreFactory::fromClienteDto(*cliente)->toDto();
                salvarVenda(v);
            } catch (const std::exception &e) {
                // A failed save is shown and then falls through to depois, whereas an abandoned
                // search has already returned above without it.
                mostrarErro(e);
            }
            if (depois) depois();
        });
    } catch (const std::exception &e) {
        mostrarErro(e);
        if (depois) depois();
    }
}

void StepNotaFiscalTrail::editarCliente(const VendaDto &venda, std::function<void()> depois) {
    try {
        if (!telas_.editarCliente) throw AppException(QString::fromUtf8("Edição do cliente indisponível."));
        telas_.editarCliente(context_, venda, [this, venda, depois](std::optional<VendaClienteDto> cliente) {
            // No customer means the panel was left without saving, so nothing is written and the
            // step is not restarted.
            if (!cliente) return;
            try {
                VendaDto v = venda;
                v.cliente = cliente;
                salvarVenda(v);
            } catch (const std::exception &e) {
                mostrarErro(e);
            }
            if (depois) depois();
        });
    } catch (const std::exception &e) {
        mostrarErro(e);
        if (depois) depois();
    }
}

void StepNotaFiscalTrail::compartilharXml(const ExcRejeicao &rejeicao) {
    try {
        // A rejection that carries no XML is shared as an empty text; otherwise the bytes are read
        // as UTF-8.
        telas_.compartilharXml(QString::fromUtf8(rejeicao.xml.value_or(QByteArray())));
    } catch (const std::exception &e) {
        mostrarErro(e);
    }
}

// Shared body of the NCM and CEST repairs: reads the product anew, lets the user edit one of the
// two values, and writes that value alone through its own update call.
void StepNotaFiscalTrail::editarProduto(const QString &idProduto, bool ncm, std::function<void()> depois) {
    try {
        const auto lidos = servicos_.produtos->getByListIds({idProduto});
        // Thrown inside the try so that an unknown id ends in the error dialog like any other
        // failure, and depois still runs.
        if (lidos.empty()) throw AppException(QStringLiteral("Nenhum produto encontrado com o id ") + idProduto + QStringLiteral("."));
        ProdutoDto produto = lidos.front();
        // The editor answers through its return value, so this line waits for the user. An empty
        // answer means no change and skips the update.
        const auto valor = ncm ? telas_.editarNcm(context_, produto.ncm) : telas_.editarCest(context_, produto.cest);
        if (valor) {
            if (ncm) {
                produto.ncm = *valor;
                servicos_.produtos->updateNcm({produto});
            } else {
                produto.cest = *valor;
                servicos_.produtos->updateCest({produto});
            }
        }
    } catch (const std::exception &e) {
        mostrarErro(e);
    }
    // Stands outside the try: it runs after a save, a cancelled edit and a failure alike, and an
    // exception thrown by depois is not shown as if the repair had failed. The customer repairs
    // differ, as cancelling those skips depois.
    if (depois) depois();
}

void StepNotaFiscalTrail::editarProdutoNcm(const QString &idProduto, std::function<void()> depois) {
    editarProduto(idProduto, true, std::move(depois));
}

void StepNotaFiscalTrail::editarProdutoCest(const QString &idProduto, std::function<void()> depois) {
    editarProduto(idProduto, false, std::move(depois));
}

// ---- NFC-e step -----------------------------------------------------------

StepNotaFiscal::StepNotaFiscal(std::function<void()> emitirNotaOffline, StepNotaFiscalHelper helper, Emitir emitir,
                               std::shared_ptr<StepNotaFiscalTrail> trail, std::shared_ptr<INfeConfigRepositoryLocal> nfeConfigRepositoryLocal)
    : StepStore(QStringLiteral("Emitir NFC-e"), QStringLiteral("Emitindo NFC-e..."), std::move(emitir), QStringLiteral("Emitir NFC-e"), true),
      emitirNotaOffline_(std::move(emitirNotaOffline)), helper_(helper), trail_(std::move(trail)),
      nfeConfig_(std::move(nfeConfigRepositoryLocal)) {
    labelError = label;
}

// A rejection is decided by its code alone. Any other cause allows the offline issue unless it is
// exactly an expired certificate or invalid company data. An emission error without a cause
// therefore allows it, since null matches neither kind.
bool StepNotaFiscal::podeHabilitarEmissaoOffline(const ExcEmissaoNotaFiscal &erro) {
    const std::exception_ptr u = erro.erro();
    if (eh<ExcRejeicao>(u)) return ExcRejeicao::podeEmitirOfflineByCodigo(codigoRejeicao(u));
    return !exatamente<ExpiredCertificateException, ExcDadosEmpresaInvalido>(u);
}

bool StepNotaFiscal::ofereceEmissaoOffline() const {
    const std::exception_ptr e = exception.value();
    if (!e) return false;
    bool pode = false;
    // com returns true for any emission error, even when pode stays false. A refusal is thus final
    // here and does not fall through to the list below, which is for errors thrown without the
    // wrapper.
    if (com<ExcEmissaoNotaFiscal>(e, [&](const ExcEmissaoNotaFiscal &x) { pode = podeHabilitarEmissaoOffline(x); })) return pode;
    // The offline build does not stop at a blank NCM or CEST.
    return exatamente<NoNcmException, NoCestException, ProdutoSemNcmException, ProdutoSemCestException,
                      tessaly::CampoObrigatorioException>(e);
}

// Builds the entries in a fixed order from the unwrapped error. A rejection with code 778, for
// example, gives CONFIG. NFC-e, EDITAR NCM and COMPARTILHAR XML, while one with another code gives
// only the first and the last.
QStringList StepNotaFiscal::opcoes() const {
    const std::exception_ptr u = erroSubjacente(exception.value());
    if (!u) return {};
    const bool rejeicao = eh<ExcRejeicao>(u);
    const bool semNcm = eh<NoNcmException>(u);
    const bool semCest = eh<NoCestException>(u);
    QStringList r;
    if (rejeicao || eh<ExpiredCertificateException>(u) || semNcm || semCest) r << kConfig;
    if (semNcm || semCest) r << kEditarProduto;
    if (rejeicao && codigoRejeicao(u) == u"778") r << kEditarNcm;
    if (rejeicao) r << kCompartilhar;
    com<ClienteVendaNotaFiscalException>(u, [&](const ClienteVendaNotaFiscalException &c) {
        const bool temCliente = c.venda && c.venda->cliente.has_value();
        // Without a customer the search is offered whatever permiteBuscarCliente says, as there is
        // nobody to edit. With a customer each flag governs its own entry, so both, one or neither
        // may appear.
        if (!temCliente || c.permiteBuscarCliente) r << kBuscarCliente;
        if (temCliente && c.permiteEditarCliente) r << kEditarCliente;
    });
    if (exatamente<ExcDadosEmpresaInvalido>(u)) r << kDadosEmpresa;
    return r;
}

void StepNotaFiscal::executarNovamente() {
    if (controller) controller->init(false);
}

void StepNotaFiscal::emitirOffline() {
    // Drops a second press that arrives while the step is already working.
    if (statusLoading()) return;
    const std::exception_ptr anterior = exception.value();
    // Set before the call so that the check above, and the buttons built from statusLoading, hold
    // off other actions while the offline issue runs.
    setStatus(EnumStepStatus::loading);
    try {
        if (emitirNotaOffline_) emitirNotaOffline_();
    } catch (...) {
        // The earlier error stays the one shown.
        exception = anterior;
        setStatus(EnumStepStatus::error);
        return;
    }
    // The error is cleared first, then the status changes, and the restart comes last, so the
    // controller finds this step already at success and without an old error.
    setException();
    setStatus(EnumStepStatus::success);
    executarNovamente();
}

void StepNotaFiscal::escolher(const QString &opcao) {
    // The choice arrives through a timer after the menu closed, so the step may have started
    // working since the entry was pressed.
    if (statusLoading()) return;
    // Read at the time of the choice, not when the menu was built, so the repair acts on the error
    // the step holds now.
    const std::exception_ptr u = erroSubjacente(exception.value());
    std::weak_ptr<StepStore> fraco = weak_from_this();
    auto novamente = [fraco] {
        if (auto s = std::static_pointer_cast<StepNotaFiscal>(fraco.lock())) s->executarNovamente();
    };
    if (opcao == kConfig) {
        trail_->configNfce([fraco] {
            auto s = std::static_pointer_cast<StepNotaFiscal>(fraco.lock());
            if (!s) return;
            // Starts as on: with no source to ask, or when the callback throws, the step keeps its
            // error instead of being passed as done without a note.
            bool habilitada = true;
            if (s->nfeConfig_) {
                const auto c = s->nfeConfig_->getFirst();
                // A missing settings record and an unset flag both count as switched off.
                habilitada = c && c->isNfcHabilitada.value_or(false);
            } else if (s->nfcHabilitadaAposConfig) {
                try {
                    habilitada = s->nfcHabilitadaAposConfig();
                } catch (const std::exception &e) {
                    qWarning("%s", qPrintable(exceptionText(e)));
                }
            }
            // With issuing still on, the step is left in error and is not restarted; the operator
            // decides when to try again.
            if (habilitada) return;
            // Issuing was switched off: the sale goes on without a note.
            s->setException();
            s->setStatus(EnumStepStatus::success);
            s->executarNovamente();
        });
    } else if (opcao == kEditarProduto) {
        // The error names the product and shows which value is lacking: ProdutoSemNcmException
        // supplies the id and selects the NCM editor, ProdutoSemCestException supplies the id and
        // leaves ncm false for the CEST editor.
        QString id;
        bool ncm = false;
        com<ProdutoSemNcmException>(u, [&](const ProdutoSemNcmException &e) {
            id = e.idProduto;
            ncm = true;
        });
        com<ProdutoSemCestException>(u, [&](const ProdutoSemCestException &e) { id = e.idProduto; });
        if (ncm) trail_->editarProdutoNcm(id, novamente);
        else trail_->editarProdutoCest(id, novamente);
    } else if (opcao == kEditarNcm) {
        trail_->noNcmProducts();
    } else if (opcao == kCompartilhar) {
        com<ExcRejeicao>(u, [&](const ExcRejeicao &r) { trail_->compartilharXml(r); });
    } else if (opcao == kBuscarCliente || opcao == kEditarCliente) {
        std::optional<VendaDto> venda;
        com<ClienteVendaNotaFiscalException>(u, [&](const ClienteVendaNotaFiscalException &c) {
            // Copied out because the error may only be used within the callback, while the repair
            // needs the sale afterwards. An error without a sale leaves nothing to attach a
            // customer to, and the branch returns.
            if (c.venda) venda = *c.venda;
        });
        if (!venda) return;
        if (opcao == kBuscarCliente) trail_->buscarCliente(*venda, novamente);
        else trail_->editarCliente(*venda, novamente);
    } else if (opcao == kDadosEmpresa) {
        trail_->dadosEmpresa(novamente);
    }
}

QWidget *StepNotaFiscal::errorDetails() {
    if (!statusError() || !ofereceEmissaoOffline()) return nullptr;
    std::weak_ptr<StepStore> fraco = weak_from_this();
    return StepNotaFiscalHelper::button(
        !statusLoading(),
        [fraco] {
            if (auto s = std::static_pointer_cast<StepNotaFiscal>(fraco.lock())) s->emitirOffline();
        },
        QStringLiteral("EMITIR OFFLINE"), QStringLiteral("Btn emitir offline"));
}

QWidget *StepNotaFiscal::trailOptions() {
    const QStringList lista = opcoes();
    // Only success hides the menu. While the step is loading the button stays, with its entries
    // disabled below.
    if (lista.isEmpty() || statusSuccess()) return nullptr;
    auto *b = new QToolButton;
    b->setObjectName(QStringLiteral("Btn opcoes nota fiscal"));
    app_icons::setButtonIcon(b, AppIcon::moreVert);
    b->setAutoRaise(true);
    b->setPopupMode(QToolButton::InstantPopup);
    // setMenu does not take ownership, so the button is made the parent and the menu is deleted
    // with it.
    auto *menu = new QMenu(b);
    menu->setObjectName(QStringLiteral("menu opcoes nota fiscal"));
    std::weak_ptr<StepStore> fraco = weak_from_this();
    for (const QString &opcao : lista) {
        QAction *a = menu->addAction(opcao);
        a->setEnabled(!statusLoading());
        // With b as context the connection ends with the button. The inner timer has no context,
        // so a choice already made is still carried out if the row is redrawn and the button
        // deleted.
        QObject::connect(a, &QAction::triggered, b, [fraco, opcao] {
            // Not awaited: the repair runs after the menu closed.
            QTimer::singleShot(0, [fraco, opcao] {
                if (auto s = std::static_pointer_cast<StepNotaFiscal>(fraco.lock())) s->escolher(opcao);
            });
        });
    }
    b->setMenu(menu);
    return b;
}

// ---- NF-e step ------------------------------------------------------------

StepNFe::StepNFe(EditarCliente editarCliente, StepNotaFiscalHelper helper, Action emitir)
    : StepStore(QStringLiteral("Emitir NF-e"), QStringLiteral("Emitindo NF-e..."), std::move(emitir), QStringLiteral("NF-e emitida"), true),
      editarCliente_(std::move(editarCliente)), helper_(helper) {}

// Looks at the exception as stored, without unwrapping it through erroSubjacente.
QWidget *StepNFe::errorDetails() {
    const std::exception_ptr e = exception.value();
    if (!statusError() || !e) return nullptr;
    const bool rejeicao = eh<ExcRejeicao>(e);
    // Code 232 is both a rejection and a customer problem, so it gets both buttons. Another code
    // gets only the XML button, and VendaClienteNotaFiscalException by itself only the customer
    // button.
    const bool cliente = eh<VendaClienteNotaFiscalException>(e) || (rejeicao && codigoRejeicao(e) == u"232");
    if (!rejeicao && !cliente) return nullptr;
    auto *w = new QWidget;
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    std::weak_ptr<StepStore> fraco = weak_from_this();
    const bool livre = !statusLoading();
    if (cliente)
        row->addWidget(StepNotaFiscalHelper::button(
            livre,
            [fraco] {
                // The strong pointer keeps the step alive while the customer page is open, because
                // editarCliente_ returns only when the user is done there.
                auto s = std::static_pointer_cast<StepNFe>(fraco.lock());
                if (!s || !s->editarCliente_) return;
                // Left without saving: nothing is sent, the step shows its failure as before.
                if (s->editarCliente_() && s->controller) s->controller->init(false);
            },
            kEditarCliente, QStringLiteral("Btn editar cliente")));
    if (rejeicao) {
        // The bytes are copied into the button's action, so sharing does not depend on the step
        // still holding this error.
        QByteArray xml;
        com<ExcRejeicao>(e, [&](const ExcRejeicao &r) { xml = r.xml.value_or(QByteArray()); });
        row->addWidget(StepNotaFiscalHelper::button(
            livre, [xml] { XmlUtils::shareXML(QString::fromUtf8(xml)); }, kCompartilhar, QStringLiteral("Btn compartilhar xml")));
    }
    row->addStretch(1);
    return w;
}
