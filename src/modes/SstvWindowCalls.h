#pragma once
// The SSTV window's side of the picture protocol (modes/SstvSending.h) as
// every sender binds it: line 1 of the overlay editor, PutPic, XMITIT,
// FakeRX, the transmit mode's length and the stop at the wait's bound.
// `Host` is a sender's host interface that derives from SstvSendHost.
#include "modes/SstvWindow.h"
#include "ui/Form.h"

namespace sstvsend {

template <class Host>
class SstvWindowCalls : public Host
{
public:
    void sstvOverlay(const QString& text) override { ui::form<PictureF>()->Label1->setText(text); }
    bool sstvPutPic() override { return ui::form<QVKSSTVF>()->PutPic(); }
    void sstvTransmit() override { ui::form<QVKSSTVF>()->XMITIT(); }
    void sstvFakeRx() override { ui::form<QVKSSTVF>()->FakeRX(); }
    double sstvModeSeconds() override { return ui::form<QVKSSTVF>()->TransmitSeconds(); }
    void sstvStop() override { ui::form<QVKSSTVF>()->StopSending(); }
};

} // namespace sstvsend
