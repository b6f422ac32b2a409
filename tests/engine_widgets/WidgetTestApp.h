#pragma once

#include "engine/Engine.h"
#include "engine/Node.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/TestTemplates.h"

// A 720x1280 headless screen with one layer of the same reference size, so that one unit is
// one pixel and a point (x, y) of the layer is the screen pixel (360 + x, 640 - y).
struct WidgetTestApp {
    WidgetTestApp() { UseTestTemplates(); }

    platform::HeadlessApp app;
    engine::Node* layer = app.engine().CreateLayer("layer", 0);

    static engine::Vec2 Screen(engine::Vec2 layerPoint) { return {360 + layerPoint.x, 640 - layerPoint.y}; }

    engine::Node* Box(engine::Node* parent, const std::string& name, engine::Vec2 position,
                      engine::Vec2 size) {
        engine::Node* n = parent->CreateChild(name);
        n->SetPosition(position);
        n->SetSizeDelta(size);
        return n;
    }
};
