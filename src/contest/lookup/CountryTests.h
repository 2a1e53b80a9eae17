#pragma once
// Country membership tests by the leading characters of a call sign. They are
// plain functions of the call, the upper-cased contest name and the call of
// the contact at hand; the main window wraps them and applies the entity
// write they ask for.
#include <QString>

namespace country {

struct Context
{
    QString contestUpper;  // contest name, upper case
    QString qsoCall;       // call of the contact at hand (QsoCols entry 4)
    bool spotTestActive = false;
};

struct Answer
{
    QString answer;  // "Yes", "No" (or "NO" for isFRACAP)
    QString entity;  // entity to write into the contact's entity column; empty: none
};

Answer checkK(const QString& call, const Context& c);
Answer checkVe(const QString& call, const Context& c);
Answer checkJA(const QString& call);
Answer checkVK(const QString& call, const Context& c);
Answer checkTA(const QString& call);
Answer checkXE(const QString& call);
Answer checkPY(const QString& call);
Answer checkZS(const QString& call);
// Compares the whole argument, an entity code; answers "Yes" or "NO".
Answer isFRACAP(const QString& entity);

}  // namespace country
