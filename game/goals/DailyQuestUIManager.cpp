/*
 * Fills the weekday row from the wall clock and the store, and launches the day's quest. Start
 * picks tomorrow's countdown label, and Update copies the timer's text into it. Opening the panel
 * compares DQ_Todo with today's day number to choose between the play button and the complete
 * text. It also sets dayId, which LoadQuestLevel writes to DQ_Todo before it loads the scene.
 */
#include "game/goals/DailyQuestUIManager.h"

#include "game/flow/FlowLinks.h"
#include "game/flow/GameManager.h"
#include "game/flow/Keys.h"
#include "game/flow/SceneKinds.h"
#include "game/goals/DailyTimer.h"
#include "game/services/AdController.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/services/WallClock.h"
#include "platform/ui/SnapScrollView.h"
#include "platform/ui/Text.h"

namespace hf::game {

namespace {

void Show(GameObject* o, bool on) {
    if (o != nullptr) o->SetActive(on);
}

}  // namespace

// Gives null for an index outside the list, so callers skip a card whose list was left short or
// empty instead of reading past its end.
template <class T>
T* DailyQuestUIManager::Entry(const std::vector<T*>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)];
}

int DailyQuestUIManager::TodayIndex() const {
    const WallClock* clock = world().services().clock;
    const int w = clock != nullptr ? clock->Now().weekday : 0;
    return (w >= 0 && w <= 6) ? w : 0;
}

void DailyQuestUIManager::Start() {
    if (timer == nullptr) timer = gameObject().GetComponent<DailyTimer>();
    const int w = TodayIndex();
    if (scrollView != nullptr) scrollView->SetStartItem(w);
    // The modulo wraps the week: on Saturday w is 6, and (6 + 1) % 7 gives 0, Sunday's label.
    timeTxt = Entry(timeTexts, (w + 1) % 7);
}

void DailyQuestUIManager::Update() {
    if (timeTxt != nullptr && timer != nullptr) timeTxt->text = timer->timer;
}

void DailyQuestUIManager::OpenDailyQuestPanel() {
    if (AdPort* ads = FlowLinks::Of(world()).ads()) ads->DestroyBanner();
    if (GameManager* gm = GameManager::instance) {
        gm->attackPermission = AttackPermission::Open;
        gm->leftSidePanel = LeftSidePanel::TheOtherTwo;
    }
    for (GameObject* o : panel) Show(o, true);
    const int w = TodayIndex();
    if (scrollView != nullptr) scrollView->SetStartItem(w);
    // DQ_Todo uses day numbers 1 to 7 while w runs 0 to 6, so on Tuesday (w = 2) the stored value
    // has to be 3 to match.
    if (StoreOf(world()).GetInt(keys::DQ_Todo) == w + 1) {
        Show(Entry(playBtn, w), false);
        Show(Entry(completeText, w), true);
    } else {
        Show(Entry(playBtn, w), true);
        if (Text* t = Entry(timeTexts, w)) t->text = rewardTxt;
    }
    Show(Entry(dayLocked, w), false);
    if (Image* frame = Entry(frameImg, w)) frame->sprite = frameSprite;
    dayId = w + 1;
}

// Sets fixed values instead of restoring what the open replaced, so a panel state set before the
// open is not brought back.
void DailyQuestUIManager::CloseDailyQuestPanel() {
    if (AdController* ads = AdController::instance) ads->LoadBanner(BannerPosition::BOTTOM);
    if (GameManager* gm = GameManager::instance) {
        gm->leftSidePanel = LeftSidePanel::None;
        gm->attackPermission = AttackPermission::Close;
    }
    for (GameObject* o : panel) Show(o, false);
}

void DailyQuestUIManager::LoadQuestLevel(std::string_view sceneName) {
    // Looked up before the first write, so an unknown scene name leaves DQ_Todo and SaveLevel
    // untouched.
    const SceneInfo* quest = world().sceneList().ByName(sceneName);
    if (quest == nullptr) {
        Log::Error("DailyQuestUIManager: no quest scene \"", sceneName, "\"; nothing loaded");
        return;
    }
    KeyValueStore& store = StoreOf(world());
    // Launched without the panel opened first: today's card is the one being played.
    if (dayId < 1 || dayId > 7) dayId = TodayIndex() + 1;
    store.SetInt(keys::DQ_Todo, dayId);
    const SceneInfo& here = world().activeScene();
    if (scenekind::IsSavedLevelTarget(world().sceneList(), here.buildIndex)) {
        store.SetInt(keys::SaveLevel, here.buildIndex);
    } else {
        // From a quest (or a scene that is not a level) the return target stays as it was, so
        // the quest never returns into itself.
        Log::Warning("DailyQuestUIManager: scene \"", here.name,
                     "\" is not a level to return to; SaveLevel kept");
    }
    world().LoadScene(sceneName);
}

}  // namespace hf::game
