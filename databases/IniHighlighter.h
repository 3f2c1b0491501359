#pragma once
// INI colouring of the text editor: section headers, key names, values and
// comments each in their own colour.
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

class IniHighlighter : public QSyntaxHighlighter
{
public:
    explicit IniHighlighter(QTextDocument* document);

    /// Lines longer than this stay uncoloured, so a file with one huge line opens quickly.
    static constexpr int kLongestColouredLine = 20000;

    const QTextCharFormat& SectionFormat() const { return m_section; }
    const QTextCharFormat& KeyFormat() const { return m_key; }
    const QTextCharFormat& ValueFormat() const { return m_value; }
    const QTextCharFormat& CommentFormat() const { return m_comment; }

protected:
    void highlightBlock(const QString& text) override;

private:
    QTextCharFormat m_section, m_key, m_value, m_comment, m_equals;
};
