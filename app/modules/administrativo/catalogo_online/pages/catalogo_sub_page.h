#pragma once

#include "app/modules/administrativo/catalogo_online/services/i_configuracao_catalogo_service.h"
#include "app/modules/administrativo/catalogo_online/stores/configuracao_catalogo_store.h"

#include <QMetaType>
#include <QProperty>
#include <QWidget>

#include <memory>

class QFrame;
class QToolButton;
class QVBoxLayout;

Q_DECLARE_METATYPE(ConfiguracaoCatalogoStorePtr)

// The thin line between the rows of the catalogue's settings pages.
QFrame *divisoriaCatalogo();

// What every option page of the catalogue settings edits: a private copy of
// the caller's store, saved whole; the caller gets the saved record's store.
class CatalogoSubController {
public:
    explicit CatalogoSubController(std::shared_ptr<IConfiguracaoCatalogoService> service) : service_(std::move(service)) {}
    virtual ~CatalogoSubController() = default;

    QProperty<ConfiguracaoCatalogoStorePtr> config;
    QProperty<bool> changed{false};

    // A copy of the caller's store; without one, of the stored settings (or
    // the defaults of a new record).
    virtual void load(const ConfiguracaoCatalogoStorePtr &store);
    bool setChanged() { return changed = true, true; }
    // Blocking (database, catalogue service, cloud base): any thread.
    ConfiguracaoCatalogoDto gravar(const ConfiguracaoCatalogoDto &record) const { return service_->saveOrUpdate(record); }
    // UI thread: the saved record becomes the copy.
    void aplicar(const ConfiguracaoCatalogoDto &salvo);
    // Whether saving the copy would leave a shop that blocks orders outside
    // its hours without any interval.
    virtual bool exibirMensagemLojaFechadaCatalogoOnline() const;
    const std::shared_ptr<IConfiguracaoCatalogoService> &service() const { return service_; }

private:
    std::shared_ptr<IConfiguracaoCatalogoService> service_;
};

// The frame of those pages: the title bar with the check-mark that saves, the
// body, and leaving, which asks while something changed. A save shows the
// service's refusal and keeps the edits.
class CatalogoSubPage : public QWidget {
    Q_OBJECT
public:
    CatalogoSubPage(const QString &titulo, QString textoSalvando, std::shared_ptr<CatalogoSubController> controller,
                    QWidget *parent = nullptr);

    QToolButton *salvarButton() const { return salvar_; }
    // The check-mark: saves and closes with the saved store.
    void salvar();
    // Esc or back: closes at once without changes, else asks. True when left.
    bool requestBack();

signals:
    void left();

protected:
    QVBoxLayout *corpo() const { return corpo_; }
    // Before the record is written, on the UI thread: false stops the save
    // without a message; an exception is shown. `pelaBarra` tells the
    // check-mark from the leave question's "Salvar".
    virtual bool antesDeSalvar(bool pelaBarra) {
        (void)pelaBarra;
        return true;
    }
    // The closed-shop question when the copy would leave the catalogue closed.
    bool confirmarLojaFechada();

private:
    bool salvarRegistro(bool pelaBarra);
    void fechar(const QVariant &resultado);
    QString textoSalvando_;
    std::shared_ptr<CatalogoSubController> controller_;
    QToolButton *salvar_;
    QVBoxLayout *corpo_;
};
