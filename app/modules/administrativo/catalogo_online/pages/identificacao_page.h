#pragma once

#include "app/modules/administrativo/catalogo_online/pages/catalogo_sub_page.h"

#include <QPropertyNotifier>

#include <functional>
#include <vector>

class LogoEmpresaWidget;
class QPlainTextEdit;
class QToolButton;
class SubdominioTextField;

// What the identification page is opened with: the store to edit (a clone
// made by the caller) and the page it came from.
struct IdentificacaoArgsPage {
    ConfiguracaoCatalogoStorePtr configuracaoCatalogo;
    bool isCatalogoOnline = true;
};
Q_DECLARE_METATYPE(IdentificacaoArgsPage)

// The logo, colours, subdomain and served areas, shared by the catalogue and
// the menu.
class IdentificacaoController : public CatalogoSubController {
public:
    using CatalogoSubController::CatalogoSubController;
    QProperty<ConfiguracaoCatalogoStorePtr> &configuracaoCatalogo = config;

    void load(const ConfiguracaoCatalogoStorePtr &store) override;
    // Nothing when the text may be used: the shop's own subdomain at once,
    // any other after the catalogue service's checks (off the UI thread).
    void validarSubdominio(const QString &texto, QObject *contexto, std::function<void(std::optional<QString>)> resposta);

private:
    // The subdomain the page opened with: a refused save writes the typed one
    // into the copy, and that one must still be checked.
    QString proprio_;
};

// "Identificação".
class IdentificacaoPage : public CatalogoSubPage {
    Q_OBJECT
public:
    IdentificacaoPage(std::shared_ptr<IdentificacaoController> controller, const IdentificacaoArgsPage &args,
                      QWidget *parent = nullptr);
    LogoEmpresaWidget *logo() const { return logo_; }
    QToolButton *corPrimaria() const { return cores_[0]; }
    QToolButton *corSecundaria() const { return cores_[1]; }
    SubdominioTextField *subdominio() const { return subdominio_; }
    QPlainTextEdit *areasAtendidas() const { return areas_; }

protected:
    bool antesDeSalvar(bool pelaBarra) override;

private:
    void escolherCor(bool primaria);
    void pintarCores();
    std::shared_ptr<IdentificacaoController> controller_;
    LogoEmpresaWidget *logo_;
    QToolButton *cores_[2];
    SubdominioTextField *subdominio_;
    QPlainTextEdit *areas_;
    QWidget *form_;
    std::vector<QPropertyNotifier> notifiers_;
};
