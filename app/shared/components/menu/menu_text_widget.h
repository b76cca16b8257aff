#pragma once

#include <QFont>
#include <QLabel>
#include <QList>
#include <QStringList>

// A text with every occurrence of the search words highlighted (case and
// accents ignored), on the primary colour at alpha 77.
class MenuTextWidget : public QLabel {
    Q_OBJECT
public:
    MenuTextWidget(const QString &text, const QStringList &words, const QFont &font, QWidget *parent = nullptr);
    MenuTextWidget(const QString &text, const QStringList &words, QWidget *parent = nullptr);

    struct Match {
        int start;
        int end;  // exclusive
        bool operator==(const Match &) const = default;
    };
    // Highlighted stretches of text, merged and sorted, in positions of text.
    static QList<Match> matches(const QString &text, const QStringList &words);
    QString plainText() const { return text_; }

private:
    QString text_;
};
