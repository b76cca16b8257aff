#pragma once

#include "app/modules/administrativo/config_comprovantes/dtos/config_comprovantes_dto.h"
#include "app/modules/administrativo/dados_empresa/dtos/dados_empresa_dto.h"
#include "app/modules/nota_fiscal/dtos/nota_fiscal_dto.h"
#include "app/modules/pdv/submodules/venda/dtos/venda_auxiliares_dto.h"
#include "app/modules/pdv/submodules/venda/dtos/venda_dto.h"
#include "app/shared/components/dialogs/default_dialog.h"

#include <QProperty>
#include <QPropertyNotifier>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AppController;
class IComprovanteService;
class QCheckBox;

// One receipt the reprint dialog offers.
class ImpressaoComprovanteStore {
public:
    ImpressaoComprovanteStore(QString nome, std::function<void()> imprimir)
        : nomeComprovante(std::move(nome)), imprimir(std::move(imprimir)) {}
    QString nomeComprovante;
    std::function<void()> imprimir;
    QProperty<bool> selecionado{false};
    void setSelecionado(std::optional<bool> v) { selecionado = v.value_or(false); }
};
using ImpressaoComprovantePtr = std::shared_ptr<ImpressaoComprovanteStore>;

// "Impressão de comprovantes": the receipts of one sale printed again; a
// single receipt prints at once.
class ImpressaoComprovantesDialog : public DefaultDialog {
    Q_OBJECT
public:
    struct Dependencias {
        std::shared_ptr<IComprovanteService> comprovantes{};
        ConfigComprovantesDto config{};
        std::optional<DadosEmpresaDto> empresa{};
        std::vector<ContaPagarReceberDto> contas{};
        std::optional<VendaDto> venda{};
        std::optional<NotaFiscalDto> notaFiscal{};
        // The sale's NFC-e receipt (DANFE) printed again.
        std::function<void(const VendaDto &)> reimprimirVenda{};
        // The ticket reprint right; none: no check.
        std::shared_ptr<AppController> app{};
        // The administrator's grant when the operator may not reprint the ticket.
        std::function<bool(QWidget *ctx)> autorizarTicket{};
        // A failed print: shown with a retry (default: the printer error dialog).
        std::function<void(QWidget *ctx, std::exception_ptr erro, std::function<void()> repetir)> falha{};
    };

    explicit ImpressaoComprovantesDialog(Dependencias d, QWidget *parent = nullptr);
    using DefaultDialog::show;

    // The receipts the sale offers, in order.
    static std::vector<ImpressaoComprovantePtr> comprovantesOferecidos(QWidget *ctx, const Dependencias &d);
    // Opens the dialog and returns when it closes.
    static void show(QWidget *ctx, Dependencias d);

    const std::vector<ImpressaoComprovantePtr> &comprovantes() const { return comprovantes_; }
    QCheckBox *selecionarTodos() const { return todos_; }
    QCheckBox *marcador(const QString &nome) const;
    // Prints the ticked receipts in order; stops at the first failure.
    void imprimir();

protected:
    void showEvent(QShowEvent *e) override;
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    struct Preparo {
        Dependencias d;
        std::vector<ImpressaoComprovantePtr> lista;
    };
    static Preparo preparar(QWidget *ctx, Dependencias d);
    static std::vector<ImpressaoComprovantePtr> comprovantesDaVenda(QWidget *ctx, const Dependencias &d,
                                                                    std::shared_ptr<const VendaDto> venda);
    ImpressaoComprovantesDialog(Preparo p, QWidget *parent);
    static QWidget *conteudo(const std::vector<ImpressaoComprovantePtr> &lista);
    void atualizarAcoes();
    Dependencias d_;
    std::vector<ImpressaoComprovantePtr> comprovantes_;
    QCheckBox *todos_ = nullptr;
    std::vector<QCheckBox *> marcadores_;
    bool unico_ = false;
    void imprimirUnico();
    static constexpr int kEsperaPrimeiroQuadroMs = 250;
    bool iniciado_ = false;
    bool impresso_ = false;
    std::vector<QPropertyNotifier> notificadores_;
};
