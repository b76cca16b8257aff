#pragma once

#include "app/shared/utils/gravacao_em_etapas.h"

#include <QMargins>
#include <QPointer>
#include <QProperty>
#include <QPropertyNotifier>
#include <QWidget>

#include <functional>
#include <optional>

class LoadWidget;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

// What a registration or settings page's controller offers its form frame.
// The calls run on the UI thread; slow work inside them goes through the
// async layer.
class IScaffoldFormController {
public:
    virtual ~IScaffoldFormController() = default;
    virtual void load() = 0;
    virtual void save() = 0;
    virtual void deleteRecord() = 0;
    // save() and deleteRecord() in steps, taken on the screen's thread right
    // before they run. A form whose record reaches the cloud gives them; one
    // without (nothing but the local file) is saved whole on the screen's thread.
    virtual GravacaoEmEtapas gravacaoEmEtapas() { return {}; }
    virtual GravacaoEmEtapas exclusaoEmEtapas() { return {}; }
    virtual bool canDelete() const = 0;
    virtual QBindable<bool> isLoading() = 0;
    bool formChanged = false;
};

// The frame of every registration or settings form: title bar with delete and
// save, the fields in a scrolling body, a loading state, and the question
// before leaving a form with unsaved changes.
class ScaffoldForm : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QList<QWidget *> extraActions = {};
        std::function<void()> onBack = {};
        std::function<void()> afterLoad = {};
        std::function<void()> onDelete = {};
        std::function<void()> onSave = {};
        // On the screen's thread once the controller's save or delete went through.
        std::function<void()> afterSave = {};
        std::function<void()> afterDelete = {};
        std::optional<QString> bottomButtonText = {};
        Qt::Alignment fieldsAlignment = {};  // empty: stretched across
        QMargins insets = QMargins(16, 16, 16, 16);
    };
    ScaffoldForm(const QString &title, IScaffoldFormController *controller, QList<QWidget *> fields, Options options,
                 QWidget *parent = nullptr);

    // "Deletando na nuvem..." while cloud sync is on, else "Deletando...".
    static QString textoDeletando();
    static QString textoSalvando();
    // Runs a save or delete behind the progress `texto`: its steps' network part
    // on a worker, or `inteira` on the screen's thread when it has no steps.
    static void executar(QWidget *ctx, const QString &texto, GravacaoEmEtapas etapas,
                         const std::function<void()> &inteira);

    // The save procedure: validate, save the fields, then save the record. False
    // when the form was invalid or the save failed (the error was shown).
    bool saveProcedure();
    // The app bar's save (behind the loading dialog) and delete.
    void saveFromAppBar();
    void deleteFromAppBar();
    // A back request (Esc, back arrow): the page never closes by itself; it asks
    // first when the form changed. Answers whether the page was left.
    bool requestBack();
    bool autovalidate() const { return autovalidate_; }
    QToolButton *saveButton() const { return save_; }
    QToolButton *deleteButton() const { return delete_; }
    QWidget *form() const { return form_; }

    // Tells whether cloud synchronisation is on ("Salvando na nuvem...").
    static void setCloudSyncQuery(std::function<bool()> query);

signals:
    // The page was left (after the navigator popped it, or for a host without one).
    void left();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void watchChanges(QWidget *root);
    void refreshLoading();
    void markLoadApplied();
    void validateAll();
    IScaffoldFormController *controller_;
    Options options_;
    QList<QWidget *> fields_;
    bool autovalidate_ = false;
    bool loaded_ = false;
    // The fields show once the first load has been applied to them: a change
    // made before would be overwritten by what the load reads.
    bool loadApplied_ = false;
    QWidget *form_;
    LoadWidget *loading_;
    QToolButton *save_ = nullptr;
    QToolButton *delete_ = nullptr;
    QPropertyNotifier loadingNotifier_;
};
