#pragma once

#include "app/modules/administrativo/configuracao_fiscal/saida/configuracao_fiscal_saida_controller.h"

#include <QWidget>

#include <functional>
#include <memory>

class BuscaWidget;
class FormTextField;
class ScaffoldForm;

// "Configuração fiscal padrão": CSOSN, the two effective percentages for
// CSOSN 500, and the CST of PIS/COFINS.
class ConfiguracaoFiscalSaidaPage : public QWidget {
    Q_OBJECT
public:
    explicit ConfiguracaoFiscalSaidaPage(std::shared_ptr<ConfiguracaoFiscalSaidaController> controller,
                                         QWidget *parent = nullptr);

    ConfiguracaoFiscalSaidaController &controller() const { return *controller_; }
    ScaffoldForm *scaffold() const { return scaffold_; }
    BuscaWidget *csosn() const { return csosn_; }
    BuscaWidget *cstPisCofins() const { return cst_; }
    FormTextField *reducao() const { return reducao_; }
    FormTextField *aliquota() const { return aliquota_; }

    // The search pages; replaced in tests (the callback gets the chosen code or nothing).
    std::function<void(std::function<void(const std::optional<QString> &)>)> buscarIcms;
    std::function<void(std::function<void(const std::optional<QString> &)>)> buscarPisCofins;

private:
    void atualizar(bool preencherPercentuais);
    std::shared_ptr<ConfiguracaoFiscalSaidaController> controller_;
    ScaffoldForm *scaffold_ = nullptr;
    BuscaWidget *csosn_ = nullptr;
    BuscaWidget *cst_ = nullptr;
    FormTextField *reducao_ = nullptr;
    FormTextField *aliquota_ = nullptr;
};
