#pragma once
// What all cross-promotion banners share for one run: whether a banner that takes part in the
// once-per-run limit has come to its first frame. Never stored. It lives on an object of its own,
// kept across scene loads, made by the first banner that asks.

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SingleInstance.h"

namespace game {

class CrossPromoData : public engine::Component {
public:
    static void describe(engine::Fields<CrossPromoData>&) {}

    // The run's holder, made when there is none yet.
    static CrossPromoData& Of(engine::World& world);

    bool isCrossShowed = false;

protected:
    void onCreated() override;

private:
    static engine::SingleInstance<CrossPromoData> instance;
};

}  // namespace game
