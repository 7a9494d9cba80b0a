#include "game/presentation/CameraFollow.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "game/flow/GameManager.h"
#include "game/flow/ObjectNames.h"
#include "game/flow/Tags.h"
#include "game/opponents/Opponent.h"
#include "game/player/PlayerController.h"
#include "game/presentation/CameraSight.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/GameTime.h"
#include "platform/physics/Collider.h"

namespace hf::game {

namespace {

/// Interpolation factors are clamped to 0..1, so a long frame lands on the target, never past.
float Clamp01(float t) { return std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f; }

Quat Toward(const Transform& from, Vec3 point, Quat fallback) {
    const Vec3 d = point - from.position();
    return glm::dot(d, d) > 1e-12f ? LookRotation(d) : fallback;
}

/// How fast a rise over cover and a release from a wall ease in, per game second.
constexpr float kSightEase = 6.0f;

}  // namespace

void CameraFollow::Awake() {
    if (GameObject* panel = world().FindWithTag(tags::WinPanel)) WinPanel = &panel->transform();
}

void CameraFollow::Start() {
    if (GameObject* player = world().FindWithTag(tags::Player)) {
        target = &player->transform();
        player_ = player->GetComponent<PlayerController>();
    }
    if (GameObject* shop = world().Find(names::ShopCamPosition))
        shopCamPosition = &shop->transform();
    if (const Transform* shop = shopCamPosition.get(); shop != nullptr && target.get() != nullptr)
        shopFront_ = shop->position() - target->position();
    offset.y = offsetY;
    walls_.clear();
    for (GameObject* wall : world().FindGameObjectsWithTag(tags::Wall)) {
        if (const auto* c = wall->GetComponent<Collider>(); c != nullptr && c->enabled()) {
            walls_.push_back(c->ShapeInWorld());
        }
    }
}

Vec3 CameraFollow::Sight(Vec3 character, Vec3 rig, Opponent* opponent, float dt) {
    // Straight above the character at the camera's height nothing stands (walls are upright
    // boxes and the character stands outside them), though a wall may stand close by.
    const Vec3 pivot = CameraSight::ClearPivot(character + Vec3(0.0f, offsetY, 0.0f), walls_);
    // The head first (what is shot at), then the waist, so the cover hides no more than legs.
    std::array<Vec3, 2> sights{};
    std::size_t count = 0;
    if (opponent != nullptr) {
        const Vec3 head = opponent->Head().position();
        sights = {head, glm::mix(opponent->Body().position(), head, 0.55f)};
        count = 2;
    }
    const CameraSight::Choice wanted =
        CameraSight::Choose(pivot, rig, std::span<const Vec3>(sights.data(), count), walls_);
    const float k = Clamp01(kSightEase * dt);
    lift_ += (wanted.lift - lift_) * k;
    // Coming in is at once, whatever the rise: the camera is never shown inside a wall.
    const float allowed = CameraSight::Reach(pivot, rig + Vec3(0.0f, lift_, 0.0f), walls_);
    reach_ = std::min(allowed, reach_ + (allowed - reach_) * k);
    return CameraSight::Place(pivot, rig, {lift_, reach_});
}

Vec2 CameraFollow::FramingTarget(Vec3 character, Vec3 enemy, float dist, float divX, float mulZ,
                                 Vec2 current) {
    const float d = dist / 3.75f;
    // An enemy standing on the character (or a zero divisor, which only a scene built in code can
    // give: level files refuse one) would divide by zero and poison the offset; the framing holds.
    if (!(std::abs(d) > 1e-6f) || !std::isfinite(d)) return current;
    Vec2 out = current;
    if (std::abs(divX) > 1e-6f) out.x = ((character.x - enemy.x) / divX) / d;
    out.y = mulZ * (character.z - enemy.z) / d;
    return out;
}

void CameraFollow::LateUpdate() {
    const float dt = time().deltaTime;
    Transform& self = transform();
    const GameManager* gm = GameManager::instance;

    // 1. The shop view.
    if (gm != nullptr && gm->attackPermission == AttackPermission::Open &&
        gm->leftSidePanel == LeftSidePanel::TheOtherTwo) {
        Transform* shop = shopCamPosition.get();
        // Placed on each opening, from where the character stands then, among the walls.
        if (!shopping_ && shop != nullptr && target.get() != nullptr) {
            const CameraSight::View view =
                CameraSight::ShopView(target->position(), shopFront_, walls_);
            shop->SetPosition(view.position);
            shop->SetRotation(view.rotation);
        }
        shopping_ = true;
        if (shop != nullptr) {
            const float t = Clamp01(2.0f * dt);
            self.SetRotation(glm::slerp(self.rotation(), shop->rotation(), t));
            self.SetPosition(glm::mix(self.position(), shop->position(), t));
        }
        return;
    }
    shopping_ = false;

    // 2. The win: the camera comes round to the front of the dancing figure, which then stands
    // above the win panel. The view is placed once, as the panel comes up: the dance stays on
    // its spot, and a dance that turns its figure does not swing the camera round with it.
    Transform* character = target.get();
    if (Transform* panel = WinPanel.get();
        panel != nullptr && character != nullptr && panel->gameObject().activeInHierarchy()) {
        if (!winView_)
            winView_ = CameraSight::WinView(character->position(), character->forward(), walls_);
        const float t = Clamp01(2.0f * dt);
        self.SetRotation(glm::slerp(self.rotation(), winView_->rotation, t));
        self.SetPosition(glm::mix(self.position(), winView_->position, t));
        return;
    }
    winView_.reset();

    // 3. Follow, while an enemy can be framed.
    const bool bossLevel = gm != nullptr && gm->currentLevel == LevelState::BossLevel;
    bool canFrame = bossLevel;
    Opponent* opponent = nullptr;
    if (const PlayerController* pc = player_.get()) {
        // The boss is the whole fight of its level: the rig frames it whatever the scene set.
        opponent = bossLevel ? pc->boss.get() : pc->enemyTransform.get();
        if (opponent != nullptr) {
            enemyTarget = bossLevel ? &opponent->Body() : &opponent->transform();
            canFrame = true;
        }
    }
    if (character != nullptr && canFrame) {
        const Vec3 c = character->position();
        Transform* enemy = enemyTarget.get();
        if (enemy != nullptr) distance = glm::distance(c, enemy->position());
        // The rules follow from where the rig stood, unless the camera was moved by someone
        // else since (the shop view): then from where it is.
        const Vec3 from = placed_ && self.position() == shown_ ? rig_ : self.position();
        const Vec3 newPosition = glm::mix(from, c + offset, Clamp01(smoothSpeed));
        if (enemy != nullptr) {
            const Vec2 goal = FramingTarget(c, enemy->position(), distance, offsetX, offsetZ,
                                            {offset.x, offset.z});
            const float k = Clamp01(smoothSpeed * 0.5f);
            offset.x += (goal.x - offset.x) * k;
            offset.z += (goal.y - offset.z) * k;
        }
        rig_ = newPosition;
        shown_ = Sight(c, newPosition, opponent, dt);
        placed_ = true;
        self.SetPosition(shown_);
        const Vec3 lookAt = enemy != nullptr ? enemy->position() : c;
        self.SetRotation(
            glm::slerp(self.rotation(), Toward(self, lookAt, self.rotation()), Clamp01(2.0f * dt)));
    }
}

}  // namespace hf::game
