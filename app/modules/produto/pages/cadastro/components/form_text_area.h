#pragma once

#include "app/shared/components/form/form_field.h"

#include <functional>

class QPlainTextEdit;

// A labelled multi-line text field of a form (4 lines high, scrolling past 9).
class FormTextArea : public FormFieldWidget {
    Q_OBJECT
public:
    struct Options {
        QString label;
        std::function<void(const QString &)> onSaved = {};
        std::function<void(const QString &)> onChanged = {};
        int minLinhas = 4;
        int maxLinhas = 9;
    };
    explicit FormTextArea(Options options, QWidget *parent = nullptr);
    QString text() const;
    void setText(const QString &text);
    QPlainTextEdit *edit() const { return edit_; }
    bool validate() override { return true; }
    void save() override;

private:
    void ajustarAltura();
    Options options_;
    QPlainTextEdit *edit_;
    bool escrevendo_ = false;
};
