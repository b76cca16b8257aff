#pragma once

#include <QDialog>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <optional>

// A modal sheet anchored at the bottom of the window it rises from, with
// rounded top corners. It answers the value it closes with; Esc closes it with
// no value.
class BottomSheetDialog : public QDialog {
    Q_OBJECT
public:
    BottomSheetDialog(QWidget *content, QWidget *parent = nullptr, int cornerRadius = 25);
    void closeWith(const QVariant &value);
    void reject() override;
    QVariant answer() const { return answer_; }
    QVariant execAnswer();

protected:
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void anchor();
    QVariant answer_;
    QPointer<QWidget> host_;  // the window the sheet stands at the bottom of
};

// One choice of a sheet: a text button.
struct SheetChoice {
    QString label;
    std::function<void(BottomSheetDialog &sheet)> onPressed;
    QString objectName = {};
    // A choice that closes the sheet with a value.
    static SheetChoice closing(const QString &label, const QVariant &value, const QString &objectName = {});
};

// The generic sheet: a title and a row of choices spread evenly, thin lines between.
class ModalBottomSheetConfiguration {
public:
    static QWidget *body(BottomSheetDialog *sheet, const QString &title, const QList<SheetChoice> &choices);
    static QVariant show(QWidget *ctx, const QList<SheetChoice> &choices, const QString &title);
};

// "Suas alterações não foram salvas.": Cancelar, Descartar, Salvar. True only
// after "Descartar"; "Salvar" runs onSave behind "Salvando..." and answers false.
class FormConfirmationWidget {
public:
    static bool show(QWidget *ctx, std::function<void()> onSave, std::function<void()> onDiscard = {},
                     std::function<void()> onCancel = {});
};

// "Deletar cadastro?": true only after "Deletar".
class DeleteConfirmationWidget {
public:
    static bool show(QWidget *ctx);
};

// "Descartar alterações?": true only after "Descartar".
class DiscardConfirmationWidget {
public:
    static bool show(QWidget *ctx);
};

enum class EnumSharingMode { SO, AWS };
QString toString(EnumSharingMode mode);

// Sheet body with a drag handle on top.
class DefaultBottomSheet : public QWidget {
    Q_OBJECT
public:
    explicit DefaultBottomSheet(QList<QWidget *> children, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *e) override;
};

// How to share a file: "Compartilhar" (SO) or "Link de download" (AWS).
class ChooseShareDialog {
public:
    static std::optional<EnumSharingMode> show(QWidget *ctx);
};
