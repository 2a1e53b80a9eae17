#pragma once
// The CW decoders' timing, shared by the spectrum window's decoder and the
// decoder program: key edges in, the sending speed and the characters' dots
// and dashes out.
//
// The speed is the dot length that best explains the last 24 marks and
// spaces: marks of one or three dots, spaces of one, three or seven, each
// compared on a log scale with its nearest length (an error counts at most
// 0.4, so a noise spike or a broken dash cannot pull the speed far), and
// with a bias that keying and filters add to every mark and take from every
// space. The fit looks at 5 to 60 words a minute (dots of 240 to 20 ms) and
// leans a little to the speed it went by before, less the more it has heard.
// Spaces longer than ten dots are pauses and are not looked at.
//
// The marks of a character are kept until the character ends and classed
// then, with the speed as it stands after them: the first characters of a
// new signal come through although the speed is being learnt on them. A mark
// shorter than two dots (less the bias) is a dot, a longer one a dash; a space
// of two dots ends the character. A mark longer than six dots (a carrier, a
// held key) is no element: it ends the character before it and is dropped.
// More than 14 marks without a character's end (the speed far off) are
// taken as a character when the 15th comes.
// A change of speed (another station, or the same at another speed) shows in
// the last six marks and spaces, about a character: when the speed gone by
// explains them poorly and one at least 1.4 times faster or slower explains
// them four times better, what was heard before is dropped and the speed
// learnt afresh from them, so that the new speed holds from the second
// character on.
// A mark shorter than a quarter of a dot (8 to 15 ms) is a spike: neither an
// element nor heard, and the space it broke goes on.
//
// A new transmission (the first marks heard, or the first after a pause of
// more than ten dots) may come at any speed, and so may the word after a
// space longer than a word space (more than eight dots) or a mark half again
// as long as a dash and short for a carrier (the sender may have slowed down):
// a station three times slower keys dots as long as the dashes of the speed
// gone by. Its marks and spaces
// are held until four marks and a character's end (or a word's end) have
// shown its speed, and its first characters are classed with that speed.
// A speed-up without a pause shows the other way: a mark, or a space within
// a character, shorter than 0.65 of a dot (the dashes of a station twice as
// fast are about as long as the dots gone by, its character spaces shorter
// than two dots). The waiting character is then held with what follows, so
// that marks the old speed ran together are split into characters at the
// new speed, and a space before them that is a word space at the new speed
// ends the word (wordEndsBefore) although it was short for the old one.
//
// Times are ms on the caller's clock; a space is timed from the last key-up.
#include <QList>
#include <QString>
#include <deque>
#include <vector>

namespace platform::cw {

class MorseTiming
{
public:
    static constexpr double kSlowestDotMs = 240; // 5 words a minute
    static constexpr double kFastestDotMs = 20;  // 60 words a minute
    static constexpr double kStartDotMs = 60;    // 20 words a minute
    static constexpr int kHistory = 24;
    // The most marks a character waits with (two characters of seven).
    static constexpr int kMostMarks = 14;

    // The dot length it goes by, and as words a minute (1200 / dot).
    double dotMs() const { return dot_; }
    double wpm() const { return 1200.0 / dot_; }
    // What keying adds to every mark and takes from every space (ms).
    double biasMs() const { return bias_; }
    // The operator's speed: taken as it is, and what was heard before goes.
    void setDotMs(double ms);
    // Held: the speed stays as it is whatever comes.
    void setHeld(bool held) { held_ = held; }
    bool held() const { return held_; }
    // Forgets what was heard: the next marks set the speed afresh.
    void sync();

    void keyDown(double ms);
    void keyUp(double ms);
    bool keyIsDown() const { return down_; }
    // The last mark's length, and the time of the last edge counted (a
    // spike's are not): the start of the space while the key is up.
    double lastMarkMs() const { return lastMark_; }
    double edgeMs() const { return edge_; }
    // The space since the last key-up at `ms`, corrected by the bias; 0
    // while the key is down.
    double spaceMs(double ms) const;
    // True while marks wait for their character's end.
    bool pending() const { return !marks_.isEmpty() || ended_ || holding_ || !ready_.empty(); }
    // The waiting character's dots and dashes once it has ended at `ms` (a
    // space of two dots, or a long mark), and it is taken; "" otherwise.
    // After a held first word, its characters come one a call.
    QString characterAt(double ms);
    // True when a word ended before the character characterAt gave last
    // (a word space that only a speed-up heard after it showed): the
    // decoder ends the word before it prints the character.
    bool wordEndsBefore() const { return wordBefore_; }
    // True once the space at `ms` has lasted `dots` dot lengths.
    bool spaceReached(double ms, double dots) const;

private:
    struct Heard
    {
        double ms;
        bool mark;
    };
    void heard(double ms, bool mark);
    // What a mark or space costs the fit at a dot length (its log) and bias.
    static double itemCost(const Heard& h, double logDot, double bias);
    // A change of speed seen in the last marks and spaces: the history is
    // cut to them.
    void followChange();
    void fit();
    QString classed(const QList<double>& marks) const;
    // The first marks after a pause are held until their speed is known.
    void beginHold();
    // A mark or space too short for the speed: the waiting character is held
    // with what follows.
    void beginSpeedUpHold();
    void clearWaiting();
    bool holdEndsAt(double ms) const;
    void releaseHold();
    // The speed the held marks and spaces show (heldDot_), and whether it is
    // another than the one gone by (heldChanged_).
    void judgeHeldSpeed();

    double dot_ = kStartDotMs;
    double bias_ = 0;
    bool held_ = false;
    bool down_ = false;
    // A mark has been heard (spaces are timed from its end).
    bool started_ = false;
    double edge_ = 0;
    // The start of the space a mark ended, and whether that space was
    // fitted: a spike takes both back.
    double spaceStart_ = 0;
    bool spaceFitted_ = false;
    double lastMark_ = 0;
    // The marks of the waiting character, as measured; with its spaces, and
    // the space before it.
    QList<double> marks_;
    std::vector<Heard> waiting_;
    double gap_ = 0;
    // A long mark ended the waiting character.
    bool ended_ = false;
    QString endedElements_;
    // A new transmission (the first marks, or the first after a pause): its
    // marks and spaces are kept as heard until its first characters have
    // shown the speed, and classed then; its characters wait in ready_.
    bool holding_ = false;
    bool spaceHeld_ = false;
    std::vector<Heard> heldItems_;
    int heldMarks_ = 0;
    double heldDot_ = kStartDotMs;
    bool heldChanged_ = false;
    // The space before a hold a speed-up began.
    double holdGap_ = 0;
    struct Ready
    {
        QString elements;
        bool wordBefore;
    };
    std::deque<Ready> ready_;
    bool wordBefore_ = false;
    std::deque<Heard> history_;
};

} // namespace platform::cw
