#pragma once
// Sound devices and the level meter, and the CAT hex-text converter.
#include <QByteArray>
#include <QString>
#include <optional>

class QWidget;

namespace SoundMeter {
// Lists the sound output devices and selects the saved one (PgmInIndex). The
// device lists arrive with the sound device dialog; the sound layer already
// plays on the system's default output.
void FillCmbDevices(QWidget* window);

// Hex text of a CAT command to bytes. For the KENWOOD family (any letter
// case) the text itself comes back, untouched. Otherwise a text holding "."
// or ";" gives no value; the text is trimmed, blanks are removed and an odd
// length gets a "0" in front, and the caller's variable then holds that form;
// the pairs are read from the end, so the last pair becomes the first byte. A
// pair that is not hexadecimal gives no value.
std::optional<QByteArray> HexToBytes(QString& text, const QString& rigType);
// The same for the family of the rig definition in use.
std::optional<QByteArray> HexToBytes(QString& text);
} // namespace SoundMeter
