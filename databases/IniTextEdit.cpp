#include "databases/IniTextEdit.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTextBlock>

class LineNumberArea : public QWidget
{
public:
    explicit LineNumberArea(IniTextEdit* editor) : QWidget(editor), m_editor(editor) {}
    QSize sizeHint() const override { return {m_editor->LineNumberWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent* event) override { m_editor->paintLineNumbers(event); }

private:
    IniTextEdit* m_editor;
};

IniTextEdit::IniTextEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    m_numberArea = new LineNumberArea(this);
    m_numberArea->hide();
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { updateMargin(); });
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        if (!m_lineNumbers) return;
        if (dy)
            m_numberArea->scroll(0, dy);
        else
            m_numberArea->update(0, rect.y(), m_numberArea->width(), rect.height());
    });
    setLineWrapMode(QPlainTextEdit::NoWrap); // scrolling past the line end
    setAcceptDrops(true);
}

void IniTextEdit::SetLineNumbers(bool on)
{
    m_lineNumbers = on;
    m_numberArea->setVisible(on);
    updateMargin();
}

int IniTextEdit::LineNumberWidth() const
{
    if (!m_lineNumbers) return 0;
    int digits = 1;
    for (int n = std::max(1, blockCount()); n >= 10; n /= 10)
        ++digits;
    return 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(3, digits);
}

void IniTextEdit::updateMargin()
{
    setViewportMargins(LineNumberWidth(), 0, 0, 0);
    const QRect r = contentsRect();
    m_numberArea->setGeometry(QRect(r.left(), r.top(), LineNumberWidth(), r.height()));
}

void IniTextEdit::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    updateMargin();
}

void IniTextEdit::paintLineNumbers(QPaintEvent* event)
{
    QPainter painter(m_numberArea);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::PlaceholderText));
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid() && top <= event->rect().bottom()) {
        const int height = qRound(blockBoundingRect(block).height());
        if (block.isVisible())
            painter.drawText(0, top, m_numberArea->width() - 4, fontMetrics().height(), Qt::AlignRight,
                             QString::number(block.blockNumber() + 1));
        top += height;
        block = block.next();
    }
}

void IniTextEdit::newLineWithIndent()
{
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    // Trailing blanks of the line being ended are dropped.
    const QString line = cursor.block().text();
    qsizetype end = line.size();
    while (end > 0 && line[end - 1].isSpace())
        --end;
    if (cursor.positionInBlock() >= end && end < line.size()) {
        QTextCursor trim(cursor.block());
        trim.setPosition(cursor.block().position() + static_cast<int>(end));
        trim.setPosition(cursor.block().position() + static_cast<int>(line.size()), QTextCursor::KeepAnchor);
        trim.removeSelectedText();
        cursor = textCursor();
    }
    qsizetype indent = 0;
    while (indent < line.size() && (line[indent] == ' ' || line[indent] == '\t'))
        ++indent;
    indent = std::min<qsizetype>(indent, cursor.positionInBlock());
    cursor.insertBlock();
    cursor.insertText(line.left(indent));
    cursor.endEditBlock();
    setTextCursor(cursor);
}

void IniTextEdit::keyPressEvent(QKeyEvent* event)
{
    const auto mods = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    if (mods == (Qt::ControlModifier | Qt::ShiftModifier) && event->key() == Qt::Key_R) {
        m_recording = !m_recording;
        if (m_recording) m_recorded.clear();
        emit RecorderChanged(m_recording ? "Recording..." : "Ready...");
        return;
    }
    if (mods == (Qt::ControlModifier | Qt::ShiftModifier) && event->key() == Qt::Key_P) {
        if (!m_recording) PlayBack();
        return;
    }
    if (m_recording && !m_playing)
        m_recorded.push_back(RecordedKey{event->key(), event->modifiers(), event->text()});
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
        newLineWithIndent();
        return;
    }
    if (event->key() == Qt::Key_Tab && mods == Qt::NoModifier) {
        const int column = textCursor().positionInBlock();
        insertPlainText(QString(kTabWidth - column % kTabWidth, ' '));
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void IniTextEdit::PlayBack()
{
    m_playing = true;
    for (const RecordedKey& k : m_recorded) {
        QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, k.text);
        keyPressEvent(&press);
    }
    m_playing = false;
}

void IniTextEdit::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        QPlainTextEdit::dragEnterEvent(event);
}

void IniTextEdit::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        QPlainTextEdit::dragMoveEvent(event);
}

void IniTextEdit::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile()) {
        QPlainTextEdit::dropEvent(event);
        return;
    }
    event->acceptProposedAction();
    emit FileDropped(urls.first().toLocalFile());
}
