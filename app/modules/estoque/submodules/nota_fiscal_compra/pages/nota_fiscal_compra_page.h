#pragma once

#include "app/modules/estoque/submodules/nota_fiscal_compra/controllers/nota_fiscal_compra_controller.h"
#include "app/shared/components/filtros/filtro_opcoes.h"
#include "app/shared/components/filtros/filtro_periodo_controller.h"
#include "app/shared/components/filtros/filtros_widget.h"
#include "platform/observable/observable.h"

#include <QPointer>
#include <QWidget>

class IDadosEmpresaService;
class LoadWidget;
class LoadingDialogController;
class ProgressRing;
class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

// "Notas fiscais": the purchase invoices of a period with their state, the XML
// import and, for a company with a CNPJ, the query of the tax authority at most
// once an hour with its countdown.
class NotaFiscalCompraPage : public QWidget {
    Q_OBJECT
public:
    explicit NotaFiscalCompraPage(std::shared_ptr<NotaFiscalCompraController> controller, QWidget *parent = nullptr);
    ~NotaFiscalCompraPage() override;

    NotaFiscalCompraController &controller() const { return *controller_; }
    FiltroPeriodoController &periodo() { return periodo_; }
    QPushButton *botaoImportarXml() const { return importarXml_; }
    QPushButton *botaoImportarSefaz() const { return importarSefaz_; }
    // The notice of documents earlier queries could not read, and its "VER".
    QWidget *avisoNaoLidos() const { return avisoNaoLidos_; }
    QToolButton *botaoFiltros() const { return filtros_; }
    QWidget *gavetaFiltros() const { return gaveta_; }
    // The rows: date, state, supplier, number/series, total.
    QList<QStringList> linhas() const;
    QWidget *linha(int i) const;

    void abrirFiltros();
    // The invoice's entry page; refused for one waiting for its XML.
    void abrirNota(const NotaFiscalCompraSimpleDto &nota);
    void importarXml();
    void importarSefaz();
    // The documents kept by earlier queries, with "LIMPAR" to clear them.
    void verDocumentosNaoLidos();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    // The query's cursor behind the progress; a failure is told and the page stays usable.
    void lerCursor();
    void montar();
    void ajustarBotaoSefaz();
    void ajustarAvisoNaoLidos();
    void ajustar();

    std::shared_ptr<NotaFiscalCompraController> controller_;
    FiltroPeriodoController periodo_;
    FiltroVariasOpcoesController status_;
    QToolButton *filtros_ = nullptr;
    QWidget *avisoNaoLidos_ = nullptr;
    QLabel *textoNaoLidos_ = nullptr;
    QStackedWidget *corpo_ = nullptr;
    QVBoxLayout *lista_ = nullptr;
    QList<QWidget *> linhas_;
    LoadWidget *carregando_ = nullptr;
    QPushButton *importarXml_ = nullptr;
    QPushButton *importarSefaz_ = nullptr;
    ProgressRing *anel_ = nullptr;
    QPointer<QWidget> gaveta_;
    observable::Reactions reacoes_;
};

// The documents of the distribution query that could not be read: NSU, key
// when known and reason of each, under `mensagem`. With `descartar`, "LIMPAR"
// runs it and closes the dialog.
class DocumentosNaoLidosDialog {
public:
    static void show(QWidget *ctx, const QString &mensagem, const std::vector<DocumentoDfeNaoLidoDto> &documentos,
                     std::function<void()> descartar = {});
};

// "Ops!" when the DF-e query has no usable certificate: cancel or choose a
// file. The file must be the company's (`empresa`): without it every e-CNPJ
// certificate would be refused as another company's.
class SemCertificadoDfeDialog {
public:
    static std::optional<ostrel::Certificate> show(QWidget *ctx, bool vencido, LoadingDialogController *progresso,
                                                   const IDadosEmpresaService *empresa);
};
