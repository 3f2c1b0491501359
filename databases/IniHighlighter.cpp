#include "databases/IniHighlighter.h"

IniHighlighter::IniHighlighter(QTextDocument* document) : QSyntaxHighlighter(document)
{
    m_section.setForeground(QColor(0x00, 0x00, 0x80));
    m_section.setFontWeight(QFont::Bold);
    m_key.setForeground(QColor(0x80, 0x00, 0x00));
    m_value.setForeground(QColor(0x00, 0x60, 0x00));
    m_comment.setForeground(QColor(0x80, 0x80, 0x80));
    m_comment.setFontItalic(true);
    m_equals.setForeground(Qt::black);
}

void IniHighlighter::highlightBlock(const QString& text)
{
    if (text.size() > kLongestColouredLine) return;
    qsizetype first = 0;
    while (first < text.size() && text[first].isSpace())
        ++first;
    if (first == text.size()) return;
    const QChar lead = text[first];
    const int length = static_cast<int>(text.size());
    if (lead == ';' || lead == '#') {
        setFormat(static_cast<int>(first), length - static_cast<int>(first), m_comment);
    } else if (lead == '[') {
        setFormat(static_cast<int>(first), length - static_cast<int>(first), m_section);
    } else {
        const int eq = static_cast<int>(text.indexOf('='));
        if (eq < 0) {
            setFormat(static_cast<int>(first), length - static_cast<int>(first), m_key);
            return;
        }
        setFormat(static_cast<int>(first), eq - static_cast<int>(first), m_key);
        setFormat(eq, 1, m_equals);
        setFormat(eq + 1, length - eq - 1, m_value);
    }
}
