#pragma once
// The chat window of the station network, which holds the relay link to the
// other stations. Built by the station network work; for now its link is
// never connected, so saves send nothing.
#include "core/PlaceholderForm.h"

#include <QFrame>

class Chatfrm : public PlaceholderForm
{
    Q_OBJECT
public:
    Chatfrm() : PlaceholderForm(QStringLiteral("Chatfrm"), QStringLiteral("Chat"))
    {
        Shape2 = new QFrame(this);
        Shape2->setObjectName(QStringLiteral("Shape2"));
        Shape2->setAccessibleName(QStringLiteral("Networked"));
        Shape2->hide();
        Body->addWidget(Shape2);
    }

    // The "Networked" indicator.
    QFrame* Shape2;

    // The TCP link to the relay server: state 7 is connected.
    struct RelayLink
    {
        int State() const { return 0; }
        void SendData(const QString& text) { (void)text; }
    };
    RelayLink Winsock3;
    // Opens the relay link (arrives with the station network; does nothing
    // yet).
    void ConnectChat() {}
};
