#pragma once
// The ASCII form of a text, for the fields of an .ADI file: ADIF keeps that
// file to ASCII, so that a reader that counts bytes and one that counts
// characters read the same values. The log keeps the text as it was typed
// or imported; only the file gets this form.
//
// Each character beyond ASCII becomes its nearest ASCII form: a letter with
// marks its bare letter (é e, Ř R, ü u, ñ n), a letter ADIF readers know by
// another spelling that spelling (Ł L, ß ss, Æ AE, Ø O), Cyrillic and Greek
// letters their usual Latin transliteration (Ж Zh, Щ Shch, Θ Th), dashes,
// quotation marks and other signs their ASCII look-alikes (– -, “ ", … ...,
// a no-break blank a blank). A character that has no such form (Japanese,
// Chinese, symbols) is left out, and so is a blank that it would leave
// doubled. ASCII characters are kept as they are.
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace adif {

// True when the text holds nothing beyond ASCII.
bool isAscii(QStringView text);

// The text's ASCII form ("Łukasz Żółć" gives "Lukasz Zolc", "山田 Taro"
// gives " Taro" with one blank); the text itself when it is ASCII.
QString asciiForm(QStringView text);

// The same form of UTF-8 bytes that hold only ASCII and the Latin letters
// with marks whose form is one bare letter ("José"), written at `out` (room
// for as many bytes as the text has): the number of bytes written, or -1
// for any other bytes, whose form asciiForm gives.
qsizetype bareLatinAscii(QByteArrayView utf8, char* out);

} // namespace adif
