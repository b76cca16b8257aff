#pragma once

#include "app/modules/nota_fiscal_inutilizacao/pages/busca/nota_fiscal_inutilizacao_busca_controller.h"
#include "app/shared/components/list/pagina_lista_cadastro.h"

// "Inutilização de nota fiscal": the stored voided ranges, newest first.
class NotaFiscalInutilizacaoBuscaPage : public PaginaListaCadastro {
    Q_OBJECT
public:
    explicit NotaFiscalInutilizacaoBuscaPage(std::shared_ptr<NotaFiscalInutilizacaoBuscaController> controller, QWidget *parent = nullptr);
    static DefaultListItem item(const RecordPtr &record);
};
