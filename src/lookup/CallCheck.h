#pragma once
// Whether a typed or imported text is a call sign at all: letters A to Z,
// digits and "/" between its parts, the main part with a letter and a
// digit ("W1AW", "DL1ABC/P", "VP2E/K1ABC", "4U1ITU"), at most 20 characters.
// Texts such as "///", "ABC" or "DL1ÄÖ" are none: a save or an import
// refuses them with the reason instead of storing them or cutting them down.
#include <QString>

namespace callcheck {

// Why the text (blanks at its ends ignored, any letter case) is not a call
// sign; empty when it is one.
QString problem(const QString& call);

// The message of a contact refused for its call.
QString refusal(const QString& call, const QString& problem);

} // namespace callcheck
