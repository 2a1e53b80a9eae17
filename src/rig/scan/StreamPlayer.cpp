#include "rig/scan/StreamPlayer.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>
#include <memory>

namespace rigstream {

namespace {

class MediaPlayer : public Player
{
public:
    void setUrl(const QString& url) override
    {
        url_ = url;
        if (url.isEmpty()) {
            if (player_)
                player_->stop();
            return;
        }
        if (!player_) {
            player_ = std::make_unique<QMediaPlayer>();
            output_ = std::make_unique<QAudioOutput>();
            player_->setAudioOutput(output_.get());
        }
        player_->setSource(QUrl::fromUserInput(url));
        player_->play();
    }
    QString url() const override { return url_; }

private:
    QString url_;
    std::unique_ptr<QAudioOutput> output_;
    std::unique_ptr<QMediaPlayer> player_;
};

Player* installed = nullptr;

} // namespace

Player& player()
{
    if (installed)
        return *installed;
    // Kept to the end of the run: the media player must not outlive the
    // application object in a static destructor.
    static MediaPlayer* media = new MediaPlayer;
    return *media;
}

void installPlayer(Player* p) { installed = p; }

} // namespace rigstream
