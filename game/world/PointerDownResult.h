#pragma once
// What the finger currently does in gameplay.
//   None          nothing, or a tap is still undecided
//   Object        it went down on an object: it holds it, or draws a connection from it
//   ItemUI        it went down on a catalogue button and may drag a new item onto the map
//   Move          it went down on empty map: it pans the camera
//   MultilSelect  it draws the multi-select rectangle
#include "engine/serial/Enum.h"

namespace Tumblewick {

TW_ENUM(PointerDownResult, None, Object, ItemUI, Move, MultilSelect)

}  // namespace Tumblewick
