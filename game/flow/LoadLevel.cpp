/*
 * Opens the saved level once a fixed wait is over, judging the stored index against the scene list
 * when the wait ends, not when it begins.
 */
#include "game/flow/LoadLevel.h"

#include "game/flow/FlowLinks.h"
#include "game/flow/Keys.h"
#include "game/flow/SceneKinds.h"
#include "platform/core/Log.h"
#include "platform/engine/World.h"

namespace hf::game {

void LoadLevel::Start() {
    Invoke(
        [this] {
            const int target = SavedLevelTarget();
            Log::Info("loader: opening build index ", target, " at ", time().time, " s");
            world().LoadScene(target);
            StoreOf(world()).SetInt(keys::FirstLogin, 1);
        },
        kWaitSeconds);
}

int LoadLevel::SavedLevelTarget() const {
    KeyValueStore& store = StoreOf(world());
    // A store without the key is an ordinary first start, so it gives 1 quietly; only a stored
    // index that names no level earns the warning.
    if (!store.HasKey(keys::SaveLevel)) return 1;
    const std::int32_t saved = store.GetInt(keys::SaveLevel);
    // A saved index that names the loader itself (or nothing) would loop or stall the start.
    if (!scenekind::IsSavedLevelTarget(world().sceneList(), saved)) {
        Log::Warning("LoadLevel: stored SaveLevel ", saved, " is not a level; loading 1");
        return 1;
    }
    return saved;
}

}  // namespace hf::game
