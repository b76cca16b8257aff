#pragma once

#include "app/modules/administrativo/operadores/dtos/operador_dto.h"
#include "app/modules/administrativo/operadores/submodules/log_autenticacao/log_autenticacao_dto.h"
#include "app/modules/pdv/submodules/venda/stores/venda_item_store.h"
#include "app/modules/produto/dtos/produto_dto.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#if __has_include("app/modules/pdv/components/desconto/desconto_dto.h")
#include "app/modules/pdv/components/desconto/desconto_dto.h"
#else
// Until the discount dialog's own record lands: the same fields.
enum class TipoDesconto { ValorTotal = 0, DescontoReais = 1, DescontoPercentual = 2 };
struct DescontoDto {
    double valorTotal = 0;
    double descontoReais = 0;
    double descontoPercentual = 0;
    TipoDesconto tipoDesconto = TipoDesconto::DescontoPercentual;
};
#endif

class QWidget;
class PdvController;

// What the scale-failure dialog ("Ops!") answered.
enum class RespostaFalhaBalanca { preencherManualmente, lerNovamente, fechado };

// Every dialog the counter opens, behind one seam: the counter's own logic
// calls these and never builds a dialog itself, so tests answer them without
// a screen. PdvDialogosPadrao opens the real ones.
class PdvDialogos {
public:
    virtual ~PdvDialogos() = default;

    // "Ops!" with the error's text (beeps).
    virtual void erro(QWidget *ctx, const QString &mensagem) = 0;
    // The shared quantity dialog; `validar` refuses a value by raising.
    virtual std::optional<double> informarQuantidade(QWidget *ctx, double inicial, int casasDecimais, QWidget *conteudo,
                                                     std::function<void(double)> aoAlterar,
                                                     std::function<void(double)> validar) = 0;
    // The confirmation of a quantity above 999 typed before "*".
    virtual std::optional<double> confirmarQuantidade(QWidget *ctx, double quantidade) = 0;
    // The sale-price dialog on a new item: edits its unit price; answers it or none.
    virtual std::optional<double> informarPrecoVenda(QWidget *ctx, const VendaItemPtr &item) = 0;
    // The add-on dialog; true when the operator confirmed.
    virtual bool informarComplementos(QWidget *ctx, const VendaItemPtr &item, const QList<ComplementoItemPtr> &complementos) = 0;
    // The multi-flavour dialog: lets the operator choose among the flavour items
    // and appends the chosen ones to the sale.
    virtual void informarMultissabor(QWidget *ctx, const ProdutoDto &produto, const QList<VendaItemPtr> &sabores) = 0;
    // The attendant of the new items; none when no one was chosen.
    virtual std::optional<OperadorDto> selecionarAtendente(QWidget *ctx) = 0;
    // The discount dialog; none when closed.
    virtual std::optional<DescontoDto> desconto(QWidget *ctx, const DescontoDto &inicial) = 0;
    // The observation dialog; none when closed.
    virtual std::optional<QString> observacao(QWidget *ctx, const QString &titulo, const std::optional<QString> &inicial) = 0;
    // An administrator's authorisation; true only when granted.
    virtual bool solicitarPermissaoAdmin(QWidget *ctx, const QString &descricao, const QString &mensagem,
                                         EnumTipoAutenticacao tipo) = 0;
    // Runs blocking work behind the progress dialog with the loop free; the
    // work's failure is raised again here.
    virtual double progresso(QWidget *ctx, const QString &mensagem, std::function<double()> trabalho) = 0;
    // The scale failure ("Ops!", "PREENCHER MANUALMENTE", "LER NOVAMENTE").
    virtual RespostaFalhaBalanca falhaBalanca(QWidget *ctx, const QString &mensagem) = 0;
};

// The dialogs of the application, over the counter they open for.
class PdvDialogosPadrao : public PdvDialogos {
public:
    // The counter whose sale, services and settings the dialogs work with.
    void vincular(PdvController *controller) { controller_ = controller; }

    void erro(QWidget *ctx, const QString &mensagem) override;
    std::optional<double> informarQuantidade(QWidget *ctx, double inicial, int casasDecimais, QWidget *conteudo,
                                             std::function<void(double)> aoAlterar,
                                             std::function<void(double)> validar) override;
    std::optional<double> confirmarQuantidade(QWidget *ctx, double quantidade) override;
    std::optional<double> informarPrecoVenda(QWidget *ctx, const VendaItemPtr &item) override;
    bool informarComplementos(QWidget *ctx, const VendaItemPtr &item, const QList<ComplementoItemPtr> &complementos) override;
    void informarMultissabor(QWidget *ctx, const ProdutoDto &produto, const QList<VendaItemPtr> &sabores) override;
    std::optional<OperadorDto> selecionarAtendente(QWidget *ctx) override;
    std::optional<DescontoDto> desconto(QWidget *ctx, const DescontoDto &inicial) override;
    std::optional<QString> observacao(QWidget *ctx, const QString &titulo, const std::optional<QString> &inicial) override;
    bool solicitarPermissaoAdmin(QWidget *ctx, const QString &descricao, const QString &mensagem,
                                 EnumTipoAutenticacao tipo) override;
    double progresso(QWidget *ctx, const QString &mensagem, std::function<double()> trabalho) override;
    RespostaFalhaBalanca falhaBalanca(QWidget *ctx, const QString &mensagem) override;

private:
    PdvController *controller_ = nullptr;
};
