#pragma once
// The rig window's player of audio streams: it plays the address it is
// given and stops on an empty one. The program plays through QMediaPlayer;
// tests install a recorder.
#include <QString>

namespace rigstream {

class Player
{
public:
    virtual ~Player() = default;
    // Plays the stream at url; "" stops whatever plays.
    virtual void setUrl(const QString& url) = 0;
    virtual QString url() const = 0;
};

// The player in use: the installed one, else the media player (made on
// first use).
Player& player();
// Installs a player (not owned); nullptr returns to the media player.
void installPlayer(Player* p);

} // namespace rigstream
