#include "game/presentation/CameraFollow.h"

#include <algorithm>
#include <cmath>

#include "game/flow/GameManager.h"
#include "game/flow/ObjectNames.h"
#include "game/flow/Tags.h"
#include "game/opponents/Opponent.h"
#include "game/player/PlayerController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/GameTime.h"

namespace hf::game {

namespace {

/// Interpolation factors are clamped to 0..1, so a long frame lands on the target, never past.
float Clamp01(float t) { return std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f; }

Quat Toward(const Transform& from, Vec3 point, Quat fallback) {
    const Vec3 d = point - from.position();
    return glm::dot(d, d) > 1e-12f ? LookRotation(d) : fallback;
}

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
    offset.y = offsetY;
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
        if (Transform* shop = shopCamPosition.get()) {
            const float t = Clamp01(2.0f * dt);
            self.SetRotation(glm::slerp(self.rotation(), shop->rotation(), t));
            self.SetPosition(glm::mix(self.position(), shop->position(), t));
        }
        return;
    }

    // 2. Follow, while an enemy can be framed.
    Transform* character = target.get();
    bool canFrame = gm != nullptr && gm->currentLevel == LevelState::BossLevel;
    if (!canFrame) {
        if (const PlayerController* pc = player_.get()) {
            if (Opponent* enemy = pc->enemyTransform.get()) {
                enemyTarget = &enemy->transform();
                canFrame = true;
            }
        }
    }
    if (character != nullptr && canFrame) {
        const Vec3 c = character->position();
        Transform* enemy = enemyTarget.get();
        if (enemy != nullptr) distance = glm::distance(c, enemy->position());
        const Vec3 newPosition = glm::mix(self.position(), c + offset, Clamp01(smoothSpeed));
        if (enemy != nullptr) {
            const Vec2 goal = FramingTarget(c, enemy->position(), distance, offsetX, offsetZ,
                                            {offset.x, offset.z});
            const float k = Clamp01(smoothSpeed * 0.5f);
            offset.x += (goal.x - offset.x) * k;
            offset.z += (goal.y - offset.z) * k;
        }
        self.SetPosition(newPosition);
        const Vec3 lookAt = enemy != nullptr ? enemy->position() : c;
        self.SetRotation(
            glm::slerp(self.rotation(), Toward(self, lookAt, self.rotation()), Clamp01(2.0f * dt)));
    }

    // 3. The win turn.
    if (Transform* panel = WinPanel.get();
        panel != nullptr && character != nullptr && panel->gameObject().activeInHierarchy()) {
        self.SetRotation(glm::slerp(self.rotation(),
                                    Toward(self, character->position(), self.rotation()),
                                    Clamp01(2.0f * dt)));
    }
}

}  // namespace hf::game
