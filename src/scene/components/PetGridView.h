#pragma once
// Lays the roster's buttons out in rows under the grid, one page of rows at a time (the arrows turn the
// rows), and puts the outline on the selected pet's button. Reads the roster each frame; keeps no copy.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class PetGridView : public engine::Component {
public:
    int columns = 6;
    int rows = 4;
    float cell = 150.0f;  // canvas units from one button to the next

    engine::Ref<engine::GameObject> grid;       // parent of the roster buttons
    engine::Ref<engine::GameObject> outline;    // shown round the selected button
    engine::Ref<engine::Button> previousRows;
    engine::Ref<engine::Button> nextRows;
    engine::Ref<engine::GameObject> emptyHint;  // shown while no pet is owned

    int firstRow = 0;

    void Start() override;
    void LateUpdate() override;

private:
    int RowCount() const;
};
