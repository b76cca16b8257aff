#pragma once

#include <QPointer>
#include <QPushButton>

#include <functional>

// The export control of the report screens and the counter's listings: a
// round floating button ("Exportar relatório") that, pressed, dims the window
// and unfolds upward "Exportar para PDF" and "Exportar para CSV". Choosing one
// closes the dial and runs its action; a failure of the action is shown in
// the error dialog. With its flag false the control is not drawn at all.
class ExportarButtonWidget : public QPushButton {
    Q_OBJECT
public:
    ExportarButtonWidget(bool visible, std::function<void()> onPdf, std::function<void()> onCsv, QWidget *parent = nullptr);
    ~ExportarButtonWidget() override;

    void setVisivel(bool visible) { setVisible(visible); }
    // The dimmed layer with the two choices while the dial is open, else null.
    QWidget *dial() const { return dial_; }
    // "Exportar para PDF" (0) and "Exportar para CSV" (1) of the open dial.
    QPushButton *opcao(int indice) const;
    void abrir();
    void fechar();

protected:
    void paintEvent(QPaintEvent *e) override;
    void hideEvent(QHideEvent *e) override;

private:
    void escolher(const std::function<void()> &acao);
    std::function<void()> onPdf_, onCsv_;
    QPointer<QWidget> dial_;
};
