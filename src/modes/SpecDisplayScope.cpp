// The spectrum window's transform, levels and traces, the scope background
// and the keying strip, on the window's pictures and the rig panel's copy.
#include "modes/SpecDisplay.h"

#include "core/Module.h"
#include "modes/ModesState.h"
#include "modes/SpecCapture.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "rig/cat/RigState.h"
#include "rig/window/RIGform.h"
#include "ui/Dialogs.h"
#include "ui/Accessibility.h"

#include <cmath>

namespace {

// The end mark of the points of one scan.
constexpr double ScanEnd = 9999;
// The keying strip's height in its own units.
constexpr double StripUnits = 64;
// The rows of the strip that the rig panel's copy shows (the strip draws at
// 45 to 48).
constexpr double StripBandTop = 40;
constexpr double StripBandHeight = 12;

QColor oleColour(uint32_t c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// A picture's user scale: what its left and top edges and its width and
// height are in the drawing's own units.
struct PictureScale
{
    double left;
    double top;
    double width;
    double height;
};

void scaledLine(ui::PictureBox* box, const PictureScale& s, double x1, double y1, double x2, double y2,
                const QColor& colour)
{
    const double kx = box->ScaleWidth() / s.width;
    const double ky = box->ScaleHeight() / s.height;
    box->Line((x1 - s.left) * kx, (y1 - s.top) * ky, (x2 - s.left) * kx, (y2 - s.top) * ky, colour);
}

// The strip's units across: one a pixel of the window's strip.
double stripWidth(const ui::PictureBox* strip) { return std::max(1.0, strip->ScaleWidth() / ui::TwipsPerPixel); }

ui::PictureBox* panelPicture()
{
    if (!PanelSpectrumOn)
        return nullptr;
    RIGform* rig = ui::ifLoaded<RIGform>();
    return rig ? rig->Picture9 : nullptr;
}

} // namespace

void SpecDisplay::scopeLine(double x1, double y1, double x2, double y2, uint32_t colour, bool onPanel)
{
    const PictureScale scope{-100, -100, scopeScale_, scopeScale_};
    const QColor c = oleColour(colour);
    scaledLine(Picture1, scope, x1, y1, x2, y2, c);
    if (onPanel)
        if (ui::PictureBox* panel = panelPicture())
            scaledLine(panel, scope, x1, y1, x2, y2, c);
}

void SpecDisplay::GetAudio()
{
    TraceColour = 0x10FF10;
    const int n = static_cast<int>(std::clamp(Bins, 0.0, 16384.0));
    // Never more samples than the block holds: the rest of the transform's
    // input is silence.
    const int have = std::min(n, static_cast<int>(Module3::BlockFrames()));
    for (int i = 0; i < have; ++i) {
        Module3::GetSample(i, SampleValue);
        FftRe[static_cast<size_t>(i)] = SampleValue;
        FftIm[static_cast<size_t>(i)] = 0;
    }
    for (int i = std::max(0, have); i < n; ++i) {
        FftRe[static_cast<size_t>(i)] = 0;
        FftIm[static_cast<size_t>(i)] = 0;
    }
    Module3::FFT(static_cast<int16_t>(n), FftRe.data(), FftIm.data());
}

void SpecDisplay::DrawSpectrum()
{
    const int last = static_cast<int>(std::clamp(Bins / 2, 0.0, 8192.0));
    const bool normal = optNormal->isChecked();
    const bool maxHold = optMaxhold->isChecked();
    const bool average = optAverage->isChecked();
    const double count = std::max(1, scrAVG->Value());
    for (int k = 0; k <= last; ++k) {
        const auto i = static_cast<size_t>(k);
        const double magnitude = std::sqrt(FftRe[i] * FftRe[i] + FftIm[i] * FftIm[i]);
        const double level = 20 * std::log10(magnitude + 0.0000001);
        if (normal)
            TraceDb[i] = level;
        if (maxHold && level > TraceDb[i])
            TraceDb[i] = level;
        if (average)
            TraceDb[i] += (level - TraceDb[i]) / count;
    }
    ScanBins(static_cast<int32_t>(std::nearbyint(Bins / 2)));
    DrawTraces(TraceColour);
}

void SpecDisplay::ScanBins(int32_t lastBin)
{
    if (const RIGform* rig = ui::ifLoaded<RIGform>(); Module::IsFormVisible(rig) && !rig->XmitDot1->isHidden())
        return;
    const double fMinHz = conv::Val(txtFMin->text());
    const double fMaxHz = conv::Val(txtFMax->text());
    if (fMaxHz <= fMinHz)
        return;
    const int last = std::clamp(lastBin, 0, 8192);
    size_t i = 0;
    for (int k = 0; k <= last; ++k) {
        const auto bin = static_cast<size_t>(k);
        const double v = TraceMathOn ? RefLevel + (Trace2Db[bin] - TraceDb[bin]) : (RefLevel + 50) - TraceDb[bin];
        const double y = std::clamp(v / DbPerDiv * 125, -50.0, 1000.0);
        TraceY[i] = y;
        if (Trace2On)
            Trace2Y[i] = std::clamp(((RefLevel + 50) - Trace2Db[bin] + T2Offset) / DbPerDiv * 125, -50.0, 1000.0);
        if (Bins == 0 || SampleRate == 0)
            return;
        BinFreq = static_cast<float>(k / Bins * SampleRate);
        const double hz = BinFreq;
        double x = 0;
        if (hz > fMaxHz)
            break;
        if (hz >= fMinHz)
            x = (hz - fMinHz) * 1000 / (fMaxHz - fMinHz);
        TraceX[i] = x;
        TraceX[i + 1] = ScanEnd;
        Trace2X[i] = x;
        Trace2X[i + 1] = ScanEnd;
        if (fMinHz <= hz && hz <= fMaxHz)
            ++i;
    }
}

void SpecDisplay::DrawTraces(uint32_t colour)
{
    if (Picture1->isHidden() && !PanelSpectrumOn)
        return;
    uint32_t first = colour;
    uint32_t second = 0x1080FF;
    if (chkBW->Value() == 1) {
        first = scrGridBrightness->Value() > 127 ? 0xFFFFFF : 0;
        second = first;
    }
    DrawScope();
    const PictureScale scope{-100, -100, scopeScale_, scopeScale_};
    const QColor c1 = oleColour(first);
    const QColor c2 = oleColour(second);
    ui::PictureBox* panel = panelPicture();
    const size_t points = TraceX.size(); // 8194
    for (size_t i = 1; i <= 16384; ++i) {
        if (Trace2On && i < points) {
            if (Trace2X[i] == ScanEnd) {
                if (i + 1 < points)
                    Trace2X[i + 1] = ScanEnd;
            } else {
                scaledLine(Picture1, scope, Trace2X[i - 1], Trace2Y[i - 1], Trace2X[i], Trace2Y[i], c2);
                if (panel)
                    scaledLine(panel, scope, Trace2X[i - 1], Trace2Y[i - 1], Trace2X[i], Trace2Y[i], c2);
            }
        }
        if (i >= 8193 || TraceX[i] == ScanEnd)
            break;
        scaledLine(Picture1, scope, TraceX[i - 1], TraceY[i - 1], TraceX[i], TraceY[i], c1);
        if (panel)
            scaledLine(panel, scope, TraceX[i - 1], TraceY[i - 1], TraceX[i], TraceY[i], c1);
    }
}

void SpecDisplay::DrawScope()
{
    if ((Picture1->isHidden() && !PanelSpectrumOn) || chkOverWrite->Value() == 1)
        return;
    scopeScale_ = chkSmall->Value() == 1 ? 2400 : 1200;
    const PictureScale scope{-100, -100, scopeScale_, scopeScale_};
    const QColor grid = oleColour(GridColour);
    const QColor red = oleColour(255);
    auto background = [&](ui::PictureBox* box, int rowStep) {
        box->setBackColor(oleColour(BackColour));
        for (int x = 0; x <= 1000; x += 100)
            scaledLine(box, scope, x, 0, x, 1000, grid);
        for (int y = 0; y <= 1000; y += rowStep)
            scaledLine(box, scope, 0, y, 1000, y, grid);
        scaledLine(box, scope, 500, -20, 500, 1020, grid);
        scaledLine(box, scope, -20, 500, 1020, 500, grid);
        scaledLine(box, scope, 0, Thresh->Value(), 1000, Thresh->Value(), red);
        scaledLine(box, scope, Crossit->Value(), 0, Crossit->Value(), 1000, red);
    };
    background(Picture1, 125);
    if (ui::PictureBox* panel = panelPicture())
        background(panel, 250);
}

void SpecDisplay::WaterFall(int16_t& level)
{
    if (CmdSwitch->text() == QLatin1String("Start"))
        return;
    const int every = SlowCPU->Value() == 1 ? 1 : 2;
    if (level == 0)
        level = 1;
    ++StripCount;
    if (StripCount < every)
        return;
    StripCount = 0;
    level = static_cast<int16_t>(std::nearbyint(6 * std::log(static_cast<double>(level))));
    const double width = stripWidth(Picture2);
    const PictureScale strip{0, 0, width, StripUnits};
    ui::PictureBox* panel = panelPicture();
    if (!StripStarted) {
        // The pen starts below the strip's bottom edge.
        stripPenX_ = StripX;
        stripPenY_ = StripUnits + 1;
        StripStarted = 1;
        return;
    }
    if (StripX < width - 2) {
        StripX += 2;
    } else {
        // Scroll: the strip moves two units to the left.
        Picture3->setPicture(Picture2->image());
        const QImage& copy = Picture3->image();
        const double shown = copy.width() - 2;
        Picture2->PaintPicture(copy, 0, 0, shown * ui::TwipsPerPixel, Picture2->ScaleHeight(), 2, 0, shown,
                               copy.height());
        if (panel) {
            const double rowsFrom = copy.height() * StripBandTop / StripUnits;
            const double rows = copy.height() * StripBandHeight / StripUnits;
            panel->PaintPicture(copy, 0, panel->ScaleHeight() * StripBandTop / StripUnits,
                                panel->ScaleWidth() * shown / copy.width(),
                                panel->ScaleHeight() * StripBandHeight / StripUnits, 2, rowsFrom, shown, rows);
        }
    }
    const int grey = std::min(255, 8 + 12 * level);
    const QColor g(grey, grey, grey);
    const double h = StripUnits;
    scaledLine(Picture2, strip, stripPenX_, stripPenY_, StripX, h - 19, g);
    scaledLine(Picture2, strip, StripX, h - 19, StripX, h - 16, g);
    if (panel) {
        scaledLine(panel, strip, stripPenX_, stripPenY_, StripX, h - 19, g);
        scaledLine(panel, strip, StripX, h - 19, StripX, h - 16, g);
    }
    stripPenX_ = StripX;
    stripPenY_ = h - 16;
}

void SpecDisplay::frequencyBoxChanged(QLineEdit* box)
{
    try {
        const double v = conv::Val(box->text());
        // Setting the text raises the change again, which does the rest.
        if (v > 9000) {
            box->setText(QStringLiteral("9000"));
            return;
        }
        if (v < -9000) {
            box->setText(QStringLiteral("-9000"));
            return;
        }
        const double fMinHz = conv::Val(txtFMin->text());
        const double fMaxHz = conv::Val(txtFMax->text());
        // The axis reads the frequencies the trace's points are drawn at,
        // with the decoder as without it.
        for (int i = 0; i <= 10; ++i) {
            const int16_t value = conv::CInt((fMaxHz - fMinHz) / 10 * i + fMinHz);
            Label9[static_cast<size_t>(i)]->setCaption(QString::number(value));
        }
        DrawScope();
    } catch (const platform::RuntimeError& e) {
        ui::msgBox(e.description());
    }
}

void SpecDisplay::txtFMax_Change() { frequencyBoxChanged(txtFMax); }

void SpecDisplay::txtFMin_Change() { frequencyBoxChanged(txtFMin); }
