// Keystroke filtering, range checking and the focus life cycle of the formatted edit.
#include "base/KvError.h"
#include "base/NumText.h"
#include "base/NumberText.h"
#include "controls/Feedback.h"
#include "controls/TxCustomEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

using kv::EditKind;

void TxCustomEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Paste) ||
        event->matches(QKeySequence::Cut) || event->matches(QKeySequence::SelectAll)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const int key = event->key();
    if (key == Qt::Key_Escape) {
        // While modified, Esc belongs to the edit so a dialog's cancel does not fire.
        if (isModified()) {
            UndoEdit();
            event->accept();
        } else {
            event->ignore();
        }
        return;
    }
    const QString typed = event->text();
    const bool isChar = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Backspace ||
                        (!typed.isEmpty() && typed.at(0).isPrint());
    if (!isChar) {
        // Caret movement, Delete, Home/End and the like: the platform edit handles them.
        if (event->modifiers() & Qt::ControlModifier)
            event->accept();
        else
            QLineEdit::keyPressEvent(event);
        return;
    }
    if (isReadOnly() || !CanEdit()) {
        event->ignore();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        ValidateEdit();
        event->ignore(); // the default button of a dialog still sees Enter
        return;
    }
    if (key == Qt::Key_Backspace)
        backspace();
    else
        typeChar(typed);
    event->accept();
}

void TxCustomEdit::backspace()
{
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    if (start <= 0) return;
    QString t = text();
    t.remove(start - 1, 1);
    m_heldValid = false;
    setText(t);
    setCursorPosition(start - 1);
    setModified(true);
}

bool TxCustomEdit::acceptsChar(QChar c) const
{
    const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
    switch (Kind()) {
    case EditKind::Pair:
        return digit || c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char('/');
    case EditKind::Integer:
        return digit || c == QLatin1Char('-');
    case EditKind::Real:
        if (digit || c == QLatin1Char('-') || c == QLatin1Char('.')) return true;
        return (c == QLatin1Char('e') || c == QLatin1Char('E')) &&
               (m_formatStr.contains(QLatin1Char('g')) || m_formatStr.contains(QLatin1Char('G')));
    case EditKind::Text:
    case EditKind::Other:
        break;
    }
    return true;
}

void TxCustomEdit::typeChar(const QString& typed)
{
    if (selectedText().size() > 1) del();
    if (!acceptsChar(typed.at(0))) {
        SignalError();
        return;
    }
    insert(typed);
    setModified(true);
}

void TxCustomEdit::UndoEdit()
{
    if (!isModified()) return;
    setText(m_entryText);
    m_heldValid = m_entryHeld;
    setModified(false);
}

void TxCustomEdit::SignalError()
{
    kv::WarningBeep();
}

bool TxCustomEdit::applyPair(const std::string& clean)
{
    const kv::TNumberPair p = kv::ParsePair(clean);
    double a = p.first;
    double b = p.second;
    const double lo = display(m_rangeLo);
    const double hi = display(m_rangeHi);
    bool passed = kv::CheckRange(a, lo, hi);
    const std::string fmt = m_formatStr.toStdString();
    std::string shown;
    if (p.isPair) {
        passed = kv::CheckRange(b, lo, hi) && passed;
        shown = kv::FormatNumbers(fmt, {a, b});
    } else {
        shown = kv::FormatNumbers(kv::PairHead(fmt), {a});
    }
    if (QString::fromStdString(shown) != text()) setText(QString::fromStdString(shown));
    setModified(true);
    return passed;
}

bool TxCustomEdit::ApplyText(const QString& typed)
{
    try {
        const EditKind kind = Kind();
        if (kind == EditKind::Text) {
            const QString shown =
                QString::fromStdString(kv::FormatString(m_formatStr.toStdString(), typed.toStdString()));
            if (shown != text()) setText(shown);
            setModified(true);
            return true;
        }
        const std::string clean = kv::CleanNumberText(typed.toStdString());
        if (kind == EditKind::Pair) return applyPair(clean);
        if (kind == EditKind::Other) return true;
        double x = 0;
        if (!kv::ParseDouble(clean, x)) return true; // not a number: left as typed
        const bool passed = kv::CheckRange(x, display(m_rangeLo), display(m_rangeHi));
        const QString shown =
            QString::fromStdString(kv::FormatForKind(m_formatType, m_formatStr.toStdString(), m_sigDigs, x));
        if (shown != text()) setText(shown);
        setModified(true);
        return passed;
    } catch (const EKvError&) {
        return true; // text that does not read as numbers stays as typed
    }
}

bool TxCustomEdit::ValidateEdit()
{
    if (!isModified()) return true;
    if (ApplyText(text())) return true;
    KeepFocus();
    setModified(true);
    SignalError();
    return false;
}

void TxCustomEdit::KeepFocus()
{
    if (hasFocus()) return;
    m_refocusing = true;
    QPointer<TxCustomEdit> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) self->setFocus(Qt::OtherFocusReason);
    });
}

void TxCustomEdit::CommitEdit(TxCustomEdit* edit)
{
    if (!edit) return;
    edit->ValidateEdit();
    emit edit->OnExit(edit);
    edit->setModified(false);
}

void TxCustomEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (m_refocusing) {
        // Back after a failed check: the text stays modified so leaving checks it again.
        m_refocusing = false;
        return;
    }
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason) return;
    m_entryText = text();
    m_entryHeld = m_heldValid;
    setModified(false);
}

void TxCustomEdit::focusOutEvent(QFocusEvent* event)
{
    const bool modified = isModified();
    QLineEdit::focusOutEvent(event);
    setModified(modified); // QLineEdit may clear it while finishing an input method
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason) return;
    ValidateEdit();
    emit OnExit(this);
}
