#pragma once
// The daily-quest panel: a snapping row of seven weekday cards. Today's card is unlocked and
// framed and offers the day's quest level (or shows it done once started); tomorrow's card shows
// the countdown. The quest counts as done as soon as it starts.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/Image.h"

namespace hf {
class GameObject;
class RectTransform;
class SnapScrollView;
class Text;
}  // namespace hf

namespace hf::game {

class DailyTimer;

class DailyQuestUIManager : public Behaviour {
public:
    /// The image given to today's card frame.
    SpriteId frameSprite = "DailyFrameToday";
    /// Shown and hidden with the panel.
    std::vector<GameObject*> panel;
    // Seven entries each, index = weekday (0 Sunday).
    std::vector<GameObject*> dayLocked;
    std::vector<Image*> frameImg;
    std::vector<GameObject*> playBtn;
    std::vector<GameObject*> completeText;
    std::vector<Text*> timeTexts;
    std::vector<RectTransform*> rectTransform;
    SnapScrollView* scrollView = nullptr;
    /// Tomorrow's card text that shows the countdown.
    Text* timeTxt = nullptr;
    /// Today's day number, 1 Sunday to 7 Saturday.
    std::int32_t dayId = 0;
    std::string rewardTxt = "AWARD 200 Coin";
    DailyTimer* timer = nullptr;

    void Start() override;
    void Update() override;

    void OpenDailyQuestPanel();
    void CloseDailyQuestPanel();
    /// Bound to today's play button with the quest scene's name.
    void LoadQuestLevel(std::string_view sceneName);

    /// Today's weekday from the wall clock (0 Sunday).
    int TodayIndex() const;

private:
    template <class T>
    static T* Entry(const std::vector<T*>& list, int index);
};

}  // namespace hf::game
