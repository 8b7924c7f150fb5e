#pragma once
// The automatic-run toggle: the avatar runs forward by itself while it is on.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

class ExamplePlayer;

class AutoRun : public engine::Component {
public:
    engine::Ref<ExamplePlayer> examplePlayer;    // the avatar's input
    engine::Ref<engine::GameObject> iconActive;  // shown exactly while on
    bool active = false;

    void ActiveRun();  // flips the toggle
};
