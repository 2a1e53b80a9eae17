#include "platform/sound/CwTiming.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace platform::cw {

namespace {

// An error counts at most this much (on the log scale: about 50 %).
constexpr double kCap = 0.4;
constexpr double kGridStep = 0.015;
// The biases tried (ms), and what a bias costs.
constexpr std::array<double, 9> kBiases{-10, -7.5, -5, -2.5, 0, 2.5, 5, 7.5, 10};
constexpr double kBiasCost = 0.1;
// Spaces weigh less than marks, word spaces (whose length senders vary) less
// again.
constexpr double kSpaceWeight = 0.6;
constexpr double kWordSpaceWeight = 0.3;
// Marks longer than this are no element; spaces longer than this are pauses.
constexpr double kLongMarkDots = 6;
constexpr double kPauseDots = 10;
constexpr double kCharacterDots = 2;
constexpr double kWordDots = 5;
// The marks a new transmission is held for, and the space (longer than a
// word space) after which the next word is held as well.
constexpr int kHoldMarks = 4;
constexpr double kHoldSpaceDots = 8;
// A mark this much longer than a dash (half again) begins a hold as well.
constexpr double kHoldMarkDots = 4.5;
// A mark or a space within a character shorter than this part of a dot: the
// sender may have sped up, and the waiting character is held with it.
constexpr double kSpeedUpDots = 0.65;
// Marks shorter than a quarter of a dot (at least 8 ms, at most 15) are
// spikes.
constexpr double kSpikeDots = 0.25;
constexpr double kSpikeMinMs = 8;
constexpr double kSpikeMaxMs = 15;
const double kLn3 = std::log(3.0);
const double kLn7 = std::log(7.0);
// A change of speed: the last few marks and spaces (about a character), which
// the speed gone by explains badly and another explains well, at least this
// much faster or slower.
constexpr size_t kRecentItems = 6;
constexpr size_t kFewestRecent = 4;
constexpr double kPoorFit = 0.03;
constexpr double kFitGain = 4;
const double kChangeRatio = std::log(1.4);

// The dot length (its log) of the grid from 60 to 5 words a minute whose
// cost is least, and that cost; `start` when none is below 1e300.
template <class Cost>
std::pair<double, double> bestOnGrid(double start, Cost cost)
{
    double best = 1e300, bestLog = start;
    for (double ld = std::log(MorseTiming::kFastestDotMs); ld <= std::log(MorseTiming::kSlowestDotMs) + 1e-9; ld += kGridStep) {
        const double c = cost(ld);
        if (c < best) {
            best = c;
            bestLog = ld;
        }
    }
    return {best, bestLog};
}

} // namespace

void MorseTiming::setDotMs(double ms)
{
    dot_ = std::clamp(ms, kFastestDotMs, kSlowestDotMs);
    bias_ = 0;
    history_.clear();
}

void MorseTiming::sync() { history_.clear(); }

void MorseTiming::keyDown(double ms)
{
    if (down_)
        return;
    spaceFitted_ = false;
    spaceHeld_ = false;
    if (started_) {
        const double space = ms - edge_;
        if (space > 0 && space < kPauseDots * dot_) {
            heard(space, false);
            if (!holding_ && !held_ && !marks_.isEmpty() && space + bias_ < kSpeedUpDots * dot_)
                // Too short for a space at this speed: the sender may have
                // sped up, and the marks before it may be more than one
                // character at the new speed.
                beginSpeedUpHold();
            if (holding_) {
                heldItems_.push_back({space, false});
                spaceHeld_ = true;
                judgeHeldSpeed();
            } else if (space + bias_ >= kHoldSpaceDots * dot_) {
                // Longer than a word space: the sender may have slowed down.
                beginHold();
            } else if (marks_.isEmpty()) {
                gap_ = space;
            } else {
                waiting_.push_back({space, false});
            }
            spaceFitted_ = true;
        } else if (!holding_) {
            beginHold();
        }
    } else if (!holding_) {
        beginHold();
    }
    spaceStart_ = edge_;
    down_ = true;
    edge_ = ms;
}

void MorseTiming::keyUp(double ms)
{
    if (!down_)
        return;
    const double mark = std::max(0.0, ms - edge_);
    down_ = false;
    if (mark < std::clamp(kSpikeDots * dot_, kSpikeMinMs, kSpikeMaxMs)) {
        // A spike: the space before it goes on as if it had not come.
        edge_ = spaceStart_;
        if (spaceHeld_ && !heldItems_.empty()) {
            heldItems_.pop_back();
            judgeHeldSpeed();
        }
        if (holding_ && heldItems_.empty() && !started_)
            holding_ = false;
        if (!holding_ && !waiting_.empty() && !waiting_.back().mark)
            waiting_.pop_back();
        if (spaceFitted_ && !history_.empty()) {
            history_.pop_back();
            fit();
        }
        return;
    }
    started_ = true;
    edge_ = ms;
    lastMark_ = mark;
    if (holding_ && mark <= kLongMarkDots * kSlowestDotMs) {
        heldItems_.push_back({mark, true});
        ++heldMarks_;
        if (mark < 12 * kSlowestDotMs)
            heard(mark, true);
        judgeHeldSpeed();
        return;
    }
    // A carrier ends a hold: what was held before it is classed.
    if (holding_)
        releaseHold();
    if (mark < 12 * kSlowestDotMs)
        heard(mark, true);
    if (!held_ && mark - bias_ < kSpeedUpDots * dot_) {
        // Too short for a dot at this speed: the sender may have sped up.
        beginSpeedUpHold();
        heldItems_.push_back({mark, true});
        ++heldMarks_;
        judgeHeldSpeed();
        return;
    }
    if (!held_ && mark - bias_ > kHoldMarkDots * dot_ && mark <= kLongMarkDots * kSlowestDotMs) {
        // Too long for a dash at this speed, short for a carrier: the sender
        // may have slowed down. What waits is a character of its own; this
        // mark begins a hold that shows the speed.
        beginHold();
        heldItems_.push_back({mark, true});
        heldMarks_ = 1;
        judgeHeldSpeed();
        return;
    }
    if (mark - bias_ > kLongMarkDots * dot_) {
        if (!marks_.isEmpty()) {
            endedElements_ = classed(marks_);
            ended_ = true;
            clearWaiting();
        }
        return;
    }
    // More marks than two characters hold without a character's end: the
    // speed is far off; what waits is taken as a character of its own.
    if (marks_.size() >= kMostMarks && !ended_) {
        endedElements_ = classed(marks_);
        ended_ = true;
        clearWaiting();
    }
    marks_.append(mark);
    waiting_.push_back({mark, true});
}

double MorseTiming::spaceMs(double ms) const { return down_ || !started_ ? 0 : std::max(0.0, ms - edge_ + bias_); }

bool MorseTiming::spaceReached(double ms, double dots) const
{
    return !down_ && started_ && spaceMs(ms) >= dots * dot_;
}

void MorseTiming::beginHold()
{
    if (held_)
        return;
    // What waits from before the pause is a character of its own.
    if (!marks_.isEmpty()) {
        ready_.push_back({classed(marks_), false});
        clearWaiting();
    }
    holding_ = true;
    heldItems_.clear();
    heldMarks_ = 0;
    heldDot_ = dot_;
    heldChanged_ = false;
    holdGap_ = 0;
}

void MorseTiming::beginSpeedUpHold()
{
    if (held_ || holding_)
        return;
    // The waiting character's marks and spaces are held with what follows,
    // and classed together at the speed they show; the space before them
    // may turn out to be a word space at that speed.
    const std::vector<Heard> waiting = std::move(waiting_);
    const double gap = gap_;
    clearWaiting();
    beginHold();
    heldItems_ = waiting;
    heldMarks_ = static_cast<int>(std::count_if(waiting.begin(), waiting.end(), [](const Heard& h) { return h.mark; }));
    holdGap_ = gap;
}

void MorseTiming::clearWaiting()
{
    marks_.clear();
    waiting_.clear();
}

bool MorseTiming::holdEndsAt(double ms) const
{
    if (down_ || heldMarks_ == 0)
        return false;
    // Timed by the speed the held marks show.
    const double space = heldChanged_ ? std::max(0.0, ms - edge_) : spaceMs(ms);
    return (heldMarks_ >= kHoldMarks && space >= kCharacterDots * heldDot_) || space >= kWordDots * heldDot_ ||
           heldMarks_ >= kMostMarks;
}

void MorseTiming::judgeHeldSpeed()
{
    // The held marks and spaces alone may show another speed than the one
    // gone by explains: then the hold ends, and they are classed, by it.
    heldDot_ = dot_;
    heldChanged_ = false;
    if (held_)
        return;
    int marks = 0;
    size_t items = 0;
    for (const Heard& h : heldItems_)
        if (!h.mark || h.ms < 12 * kSlowestDotMs) {
            ++items;
            marks += h.mark ? 1 : 0;
        }
    if (marks < 2 || items < 3)
        return;
    const auto meanCost = [&](double logDot, double bias) {
        double c = 0;
        for (const Heard& h : heldItems_)
            if (!h.mark || h.ms < 12 * kSlowestDotMs)
                c += itemCost(h, logDot, bias);
        return c / static_cast<double>(items);
    };
    const double now = meanCost(std::log(dot_), bias_);
    const auto [best, bestLog] = bestOnGrid(std::log(dot_), [&](double ld) { return meanCost(ld, 0); });
    if (now < kPoorFit / 2 || best * kFitGain > now || std::abs(bestLog - std::log(dot_)) < kChangeRatio)
        return;
    heldDot_ = std::exp(bestLog);
    heldChanged_ = true;
}

void MorseTiming::releaseHold()
{
    holding_ = false;
    judgeHeldSpeed();
    if (heldChanged_) {
        // Another station, or the same at another speed: the speed is
        // learnt afresh from what was held.
        history_.clear();
        for (const Heard& h : heldItems_)
            if (!h.mark || h.ms < 12 * kSlowestDotMs)
                history_.push_back(h);
        dot_ = heldDot_;
        bias_ = 0;
        fit();
    }
    // Classed by the speed the held marks and spaces have shown: a space of
    // two dots ends a character, a long mark ends one and is dropped.
    QList<double> marks;
    // After a speed-up, the space before the held marks may be a word space
    // at the new speed, shorter than one at the old.
    // (The speed may have been followed already as the marks came.) Where the
    // word had ended at the old speed too, the decoder has ended it already.
    bool wordBefore = holdGap_ > 0 && holdGap_ + bias_ >= kWordDots * dot_;
    const auto endCharacter = [&] {
        if (!marks.isEmpty())
            ready_.push_back({classed(marks), std::exchange(wordBefore, false)});
        marks.clear();
    };
    for (const Heard& h : heldItems_) {
        if (h.mark) {
            if (h.ms - bias_ > kLongMarkDots * dot_)
                endCharacter();
            else
                marks.append(h.ms);
        } else if (h.ms + bias_ >= kCharacterDots * dot_) {
            endCharacter();
        }
    }
    endCharacter();
    heldItems_.clear();
    heldMarks_ = 0;
}

QString MorseTiming::characterAt(double ms)
{
    if (holding_ && holdEndsAt(ms))
        releaseHold();
    wordBefore_ = false;
    if (!ready_.empty()) {
        Ready next = std::move(ready_.front());
        ready_.pop_front();
        wordBefore_ = next.wordBefore;
        return next.elements;
    }
    if (holding_)
        return {};
    if (ended_) {
        ended_ = false;
        return std::exchange(endedElements_, QString());
    }
    if (marks_.isEmpty() || !spaceReached(ms, kCharacterDots))
        return {};
    const QString elements = classed(marks_);
    clearWaiting();
    return elements;
}

QString MorseTiming::classed(const QList<double>& marks) const
{
    QString out;
    for (double m : marks)
        out += m - bias_ < kCharacterDots * dot_ ? u'.' : u'-';
    return out;
}

void MorseTiming::heard(double ms, bool mark)
{
    history_.push_back({ms, mark});
    while (history_.size() > static_cast<size_t>(kHistory))
        history_.pop_front();
    if (!held_)
        followChange();
    fit();
}

double MorseTiming::itemCost(const Heard& h, double logDot, double bias)
{
    const double t = h.mark ? h.ms - bias : h.ms + bias;
    const double r = (t > 0 ? std::log(t) : -1e9) - logDot;
    double e = std::min(std::abs(r), std::abs(r - kLn3));
    double w = 1;
    if (!h.mark) {
        e = std::min(e, std::abs(r - kLn7));
        w = r > std::log(5.0) ? kWordSpaceWeight : kSpaceWeight;
    }
    e = std::min(e, kCap);
    return w * e * e;
}

void MorseTiming::followChange()
{
    // The last marks and spaces since the first mark of the run: they must
    // hold two marks and a space at least.
    const size_t n = std::min(kRecentItems, history_.size());
    if (n < kFewestRecent)
        return;
    const auto from = history_.end() - static_cast<long>(n);
    int marks = 0;
    for (auto it = from; it != history_.end(); ++it)
        marks += it->mark ? 1 : 0;
    if (marks < 2 || marks == static_cast<int>(n))
        return;
    const auto meanCost = [&](double logDot, double bias) {
        double c = 0;
        for (auto it = from; it != history_.end(); ++it)
            c += itemCost(*it, logDot, bias);
        return c / static_cast<double>(n);
    };
    const double now = meanCost(std::log(dot_), bias_);
    if (now < kPoorFit)
        return;
    const auto [best, bestLog] = bestOnGrid(std::log(dot_), [&](double ld) { return meanCost(ld, 0); });
    if (best * kFitGain > now || std::abs(bestLog - std::log(dot_)) < kChangeRatio)
        return;
    // Another station, or the same at another speed: what was heard before
    // goes, and the speed is learnt afresh from the new marks and spaces.
    history_.erase(history_.begin(), from);
    dot_ = std::exp(bestLog);
    bias_ = 0;
}

void MorseTiming::fit()
{
    if (held_ || history_.empty())
        return;
    const double lowest = std::log(kFastestDotMs);
    const double highest = std::log(kSlowestDotMs);
    const double before = std::log(dot_);
    const double n = static_cast<double>(history_.size());
    const double lean = 0.15 / (1 + n / 4);
    std::vector<double> logs(history_.size());
    double bestCost = 1e300;
    double bestDot = dot_;
    double bestBias = bias_;
    for (double bias : kBiases) {
        for (size_t i = 0; i < history_.size(); ++i) {
            const Heard& h = history_[i];
            const double t = h.mark ? h.ms - bias : h.ms + bias;
            logs[i] = t > 0 ? std::log(t) : -1e9;
        }
        const double biasCost = kBiasCost * (bias / 10) * (bias / 10);
        for (double ld = lowest; ld <= highest + 1e-9; ld += kGridStep) {
            double cost = biasCost + lean * (ld - before) * (ld - before);
            for (size_t i = 0; i < history_.size() && cost < bestCost; ++i) {
                const double r = logs[i] - ld;
                double e = std::min(std::abs(r), std::abs(r - kLn3));
                double w = 1;
                if (!history_[i].mark) {
                    e = std::min(e, std::abs(r - kLn7));
                    w = r > std::log(5.0) ? kWordSpaceWeight : kSpaceWeight;
                }
                e = std::min(e, kCap);
                cost += w * e * e;
            }
            if (cost < bestCost) {
                bestCost = cost;
                bestDot = std::exp(ld);
                bestBias = bias;
            }
        }
    }
    dot_ = std::clamp(bestDot, kFastestDotMs, kSlowestDotMs);
    bias_ = bestBias;
}

} // namespace platform::cw
