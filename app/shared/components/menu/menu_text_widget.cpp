/*
 * Shows a text with the searched words highlighted. matches finds the stretches without regard to
 * case or accents and returns them as ranges of the original text, end excluded. The constructor
 * then walks them from left to right, which works only because they come sorted and do not
 * overlap.
 */
#include "app/shared/components/menu/menu_text_widget.h"

#include "app/shared/components/menu/menu_grupo.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/values/styles/app_theme.h"

#include <algorithm>

QList<MenuTextWidget::Match> MenuTextWidget::matches(const QString &text, const QStringList &words) {
    // Normalised copy with a map back to the positions of the text as written,
    // so that a letter whose plain form is longer or shorter stays aligned.
    QString norm;
    // Holds one entry per character of norm: the index in text it came from.
    QList<int> origin;
    for (int i = 0; i < text.size(); ++i) {
        const QString n = menu_search::normalize(QString(text.at(i)));
        for (QChar c : n) {
            norm.append(c);
            origin.append(i);
        }
    }
    QList<Match> found;
    for (const QString &word : words) {
        if (ext::isNullOrWhiteSpace(word)) continue;
        const QString w = menu_search::normalize(word);
        // An empty word would be found at the same place over and over, as from would not advance.
        if (w.isEmpty()) continue;
        int from = 0;
        while (true) {
            const int at = norm.indexOf(w, from);
            if (at < 0) break;
            // Both ends go back through the map: "fe" in "Café" is found at 2 and gives the range
            // 2 to 4.
            found.append({origin.at(at), origin.at(at + w.size() - 1) + 1});
            from = at + w.size();
        }
    }
    if (found.isEmpty()) return {};
    std::sort(found.begin(), found.end(), [](const Match &a, const Match &b) { return a.start < b.start; });
    QList<Match> kept{found.first()};
    for (int i = 1; i < found.size(); ++i) {
        Match &last = kept.last();
        // Ranges that touch are joined as well: 0 to 2 and 2 to 4 become 0 to 4. The max keeps the
        // longer end when one range lies inside another, as 1 to 3 does in 0 to 5.
        if (last.end < found[i].start) kept.append(found[i]);
        else last.end = std::max(last.end, found[i].end);
    }
    return kept;
}

MenuTextWidget::MenuTextWidget(const QString &text, const QStringList &words, QWidget *parent)
    : MenuTextWidget(text, words, AppTheme::font(TextStyle::bodyMedium), parent) {}

MenuTextWidget::MenuTextWidget(const QString &text, const QStringList &words, const QFont &font, QWidget *parent)
    : QLabel(parent), text_(text) {
    setFont(font);
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    QColor bg = AppTheme::primary();
    bg.setAlpha(77);
    const QString css = QStringLiteral("background-color:rgba(%1,%2,%3,%4);")
                            .arg(bg.red())
                            .arg(bg.green())
                            .arg(bg.blue())
                            .arg(bg.alphaF(), 0, 'f', 3);
    QString html;
    int pos = 0;
    for (const Match &m : matches(text, words)) {
        // Each piece is cut from the raw text first and escaped afterwards, since escaping
        // lengthens the text and would shift the positions.
        html += text.mid(pos, m.start - pos).toHtmlEscaped();
        html += QStringLiteral("<span style=\"%1\">").arg(css) + text.mid(m.start, m.end - m.start).toHtmlEscaped() +
                QStringLiteral("</span>");
        pos = m.end;
    }
    // Adds what follows the last match, or the whole text when nothing matched.
    html += text.mid(pos).toHtmlEscaped();
    // Keep runs of blanks (the subtitles are joined by "  •  ").
    setText(QStringLiteral("<span style=\"white-space:pre-wrap\">") + html + QStringLiteral("</span>"));
}
