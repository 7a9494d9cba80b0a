#pragma once
// Starts the analytics service before its scene's first frame. No fields, no other operation;
// the loader scene's builder places it.

#include "platform/engine/Component.h"

namespace hf::game {

class AnalyticsInitializer : public Behaviour {
public:
    void Start() override;
};

}  // namespace hf::game
