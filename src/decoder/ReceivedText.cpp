/*
 * Edits a text document as a plain run of characters. Both append and insert end in replace, where
 * the range is checked, so a bad position leaves the text as it was.
 */
#include "decoder/ReceivedText.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace quenodel {

// The document counts its final paragraph separator, so an empty one gives 1 - 1 = 0.
int ReceivedText::length() const { return document_->characterCount() - 1; }

QChar ReceivedText::at(int position) const
{
    if (position < 0 || position >= length())
        return QChar();
    return document_->characterAt(position);
}

QString ReceivedText::text() const { return document_->toPlainText(); }

void ReceivedText::append(const QString& text, const QColor& colour) { insert(length(), text, colour); }

void ReceivedText::insert(int position, const QString& text, const QColor& colour)
{
    replace(position, 0, text, colour);
}

void ReceivedText::replace(int position, int count, const QString& text, const QColor& colour)
{
    const int n = length();
    // Written as n - position because position + count could overflow; at position n only a count
    // of 0 passes, which is an append.
    if (position < 0 || count < 0 || position > n || count > n - position)
        return;
    QTextCursor cursor(document_);
    cursor.setPosition(position);
    cursor.setPosition(position + count, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setForeground(colour);
    if (text.isEmpty())
        cursor.removeSelectedText();
    else
        cursor.insertText(text, format);
}

} // namespace quenodel
