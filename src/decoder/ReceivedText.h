#pragma once
// The received-text box of the decoder window as the engine changes it: text
// is only ever added or removed through a selection, in black (reliably
// decoded characters) or grey (what the decoder added on its own).
#include <QColor>
#include <QString>

class QTextDocument;

namespace quenodel {

class ReceivedText
{
public:
    explicit ReceivedText(QTextDocument* document) : document_(document) {}
    QTextDocument* document() const { return document_; }

    static QColor black() { return QColor(0, 0, 0); }
    static QColor grey() { return QColor(192, 192, 192); }

    int length() const;
    // The character at a 0-based position; a null character outside the text.
    QChar at(int position) const;
    QString text() const;
    void append(const QString& text, const QColor& colour);
    void insert(int position, const QString& text, const QColor& colour);
    // Replaces `count` characters from `position` by the text; a range
    // outside the text changes nothing.
    void replace(int position, int count, const QString& text, const QColor& colour);

private:
    QTextDocument* document_;
};

} // namespace quenodel
