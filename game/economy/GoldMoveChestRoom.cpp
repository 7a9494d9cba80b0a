/*
 * Plays an opened chest as flying coins, a rising counter and confetti. The room hands a chest
 * over through flags that Update polls each frame, and the bursts clear them so that one opening
 * plays once. GoldCheck asks for the show; ItemChecked set along with it leaves out the coins and
 * keeps the confetti. The counter is display only: it is read from the store, counted up locally
 * and read again when a burst ends.
 */
#include "game/economy/GoldMoveChestRoom.h"

#include <string>

#include "game/economy/ChestRoomManager.h"
#include "game/flow/FlowLinks.h"
#include "game/flow/Keys.h"
#include "game/flow/Tags.h"
#include "game/presentation/VibrationControl.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/TimedSequence.h"
#include "platform/services/Haptics.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hf::game {

namespace {

constexpr Vec3 kCounterAt{134.0f, 1060.0f, -1.0f};
// Longer than the gap between coins, so one coin is still in the air when the next leaves.
constexpr float kCoinFlight = 0.3f;
constexpr float kCoinGap = 0.2f;
constexpr float kConfettiSeconds = 2.0f;

Prefab PlainCoin() {
    // Built on the first call and shared by later ones.
    static const Prefab prefab("ChestCoin", [](World& world) -> GameObject& {
        GameObject& o = world.CreateObject("ChestCoin");
        o.AddComponent<RectTransform>().sizeDelta = Vec2(60.0f);
        return o;
    });
    return prefab;
}

Prefab PlainConfetti() {
    static const Prefab prefab("ChestConfetti", [](World& world) -> GameObject& {
        GameObject& o = world.CreateObject("ChestConfetti");
        o.AddComponent<ParticleSystem>(ParticleKind::Confetti, kConfettiSeconds);
        return o;
    });
    return prefab;
}

}  // namespace

void GoldMoveChestRoom::Start() {
    if (!ChestText) {
        GameObject* tagged = world().FindWithTag(tags::ChestCoinText);
        if (Text* text = tagged != nullptr ? tagged->GetComponent<Text>() : nullptr)
            ChestText = text;
    }
    if (!ChestRmMngr) {
        ChestRoomManager* room = gameObject().GetComponentInParent<ChestRoomManager>();
        if (room == nullptr) room = world().FindObjectOfType<ChestRoomManager>(true);
        ChestRmMngr = room;
    }
    // An enable that came before the text was found could not write to it, so the balance is shown
    // again here.
    ShowBalance();
}

void GoldMoveChestRoom::OnEnable() {
    // The balance may have moved since the level was built (a purchase in the shop, a rewarded
    // claim), so counting on from an older figure would overshoot and then drop.
    ShowBalance();
}

void GoldMoveChestRoom::ShowBalance() {
    coinnumber = keys::GetCoin(StoreOf(world()));
    WriteCounter(coinnumber);
}

void GoldMoveChestRoom::Update() {
    // The remainder is dropped: a chest of 12 gives 2 per coin and counts up 10, and the closing
    // ShowBalance corrects the figure.
    number = coin / kSteps;
    ChestRoomManager* room = ChestRmMngr.get();
    if (room == nullptr || !room->GoldCheck) return;
    Transform* chestAt = room->chestTransform.get();
    if (chestAt == nullptr) {
        // With no chest position there is nothing to play. Both flags are cleared so the request
        // is not retried every frame and a leftover ItemChecked cannot suppress the next chest's
        // coins.
        room->GoldCheck = false;
        room->ItemChecked = false;
        return;
    }
    GoldInstantTransform = chestAt;
    // ItemChecked has to be read before ConfettiBurst, which clears it.
    if (!room->ItemChecked) CoinBurst(*chestAt);
    ConfettiBurst(*chestAt);
}

void GoldMoveChestRoom::CoinBurst(Transform& chestAt) {
    if (ChestRoomManager* room = ChestRmMngr.get()) room->GoldCheck = false;
    // Each burst keeps its own step, so a chest opened while another still pays out cannot
    // change how far the earlier one counts.
    const std::int32_t step = number;
    // Taken once at the opening: the last coin leaves about 0.8 s later and still starts from this
    // point if the chest has moved.
    const Vec3 from = chestAt.position();
    auto fly = [this, step, from] {
        // The conditional yields a temporary Prefab; binding it to a const reference keeps it
        // alive until the step ends.
        const Prefab& coinPrefab = coinTemplate ? coinTemplate : PlainCoin();
        if (GameObject* c = Instantiate(world(), coinPrefab, from, Quat(1.0f, 0.0f, 0.0f, 0.0f),
                                        &transform())) {
            Tweens::LocalMove(c->transform(), kCounterAt, kCoinFlight);
            world().Destroy(*c, kCoinFlight);
        }
        coinnumber = keys::SaturatingAdd(coinnumber, step);
        WriteCounter(coinnumber);
        if (Transform* particle = CoinParticle.get()) particle->gameObject().SetActive(true);
        if (VibrationControl::IsOn() && services().haptics != nullptr) {
            services().haptics->SelectionPulse();
        }
    };
    SequenceBuilder burst = StartSequence();
    for (int i = 0; i < kSteps; ++i) burst.Then(fly).Wait(kCoinGap);
    burst.Then([this] {
        // The counter settles on the balance itself, whatever the bursts added up to.
        ShowBalance();
        if (Transform* particle = CoinParticle.get()) particle->gameObject().SetActive(false);
    });
}

void GoldMoveChestRoom::ConfettiBurst(Transform& chestAt) {
    if (ChestRoomManager* room = ChestRmMngr.get()) {
        room->ItemChecked = false;
        // When the coins were skipped, CoinBurst has not cleared this flag; left set, it would
        // make Update start new confetti every frame.
        room->GoldCheck = false;
    }
    const Prefab& confetti = Confetti ? Confetti : PlainConfetti();
    if (GameObject* c = Instantiate(world(), confetti, chestAt.position(),
                                    Quat(1.0f, 0.0f, 0.0f, 0.0f), &transform())) {
        world().Destroy(*c, kConfettiSeconds);
    }
}

void GoldMoveChestRoom::WriteCounter(std::int32_t value) {
    if (Text* text = ChestText.get()) text->text = std::to_string(value);
}

}  // namespace hf::game
