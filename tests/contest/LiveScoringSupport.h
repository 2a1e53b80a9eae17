#pragma once
// A small stand-in for the windows behind the live scoring: the main
// window's boxes in a map, the contest box, the country tests by lists of
// calls, and what the procedures asked of the entry screen.
#include "contest/rules/LiveChecks.h"

#include "platform/Errors.h"

#include <QStringList>

#include <map>

namespace livescoretest {

class FakeHost : public livechecks::Host
{
public:
    QString contest;
    std::map<Box, QString> boxes;
    std::map<Country, QStringList> countries;
    std::map<int, QString> captions;
    QStringList fracap;
    QStringList knownPrefixes;
    QString call;
    QString date = QStringLiteral("03-15-2024");
    QStringList adjMults;
    QStringList errors;
    int ownLookups = 0;
    bool countryTestsFail = false;  // the country tests raise an error

    QString box(Box b) override { return boxes[b]; }
    void setBox(Box b, const QString& text) override { boxes[b] = text; }
    QString contestText() override { return contest; }
    bool isIn(Country c, const QString& text) override
    {
        if (countryTestsFail)
            throw platform::RuntimeError(platform::err::InvalidProcedureCall, QStringLiteral("country test failed"));
        return countries[c].contains(text);
    }
    void adjMult(const QString& band) override { adjMults << band; }
    QString today() override { return date; }
    QString callBox() override { return call; }
    QString caption(int column) override { return captions[column]; }
    bool isFracap(const QString& entity) override { return fracap.contains(entity); }
    void lookUpOwnEntity() override { ++ownLookups; }
    bool prefixFound(const QString& text) override { return knownPrefixes.contains(text); }
    void showError(const QString& text) override { errors << text; }
};

} // namespace livescoretest
