#pragma once

#include "engine/Math.h"

namespace engine {

enum class PointerEventKind { Down, Up, Click, BeginDrag, Drag, EndDrag };

// One pointer event, positions in screen pixels (y grows downwards), `delta` the movement
// since the previous event of the same pointer.
struct PointerEvent {
    int pointerId = 0;
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;
    bool dragging = false;
};

// Raw events from the platform.
enum class InputKind { PointerDown, PointerMove, PointerUp, Back, Key, Pause, Resume, Resize, Quit };

struct InputEvent {
    InputKind kind = InputKind::PointerDown;
    int pointerId = 0;
    Vec2 position;
    // A key press: a lower-case letter, ' ' or '\b'; with Ctrl held.
    int key = 0;
    bool ctrl = false;
};

// A pointer travels further than this (in pixels) before a press becomes a drag.
constexpr float kDragThresholdPixels = 10.0f;

}  // namespace engine
