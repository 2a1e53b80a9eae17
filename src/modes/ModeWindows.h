#pragma once
// The SSTV window and the digital-mode window.
#include "core/PlaceholderForm.h"

class QVKSSTVF : public PlaceholderForm
{
    Q_OBJECT
public:
    QVKSSTVF() : PlaceholderForm(QStringLiteral("QVKSSTVF"), QStringLiteral("Slow Scan TV")) {}
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
};

class QVKVARIF : public PlaceholderForm
{
    Q_OBJECT
public:
    QVKVARIF() : PlaceholderForm(QStringLiteral("QVKVARIF"), QStringLiteral("PSK and RTTY")) {}
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
};
