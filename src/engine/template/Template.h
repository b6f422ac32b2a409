#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/Node.h"

namespace engine {

// Templates: a JSON file "Prefabs/Name.json" of the packaged resources describes a node tree:
//   {"name": "UIGame", "active": true,
//    "rect": {"anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y], "position": [x, y],
//             "size": [w, h], "scale": [x, y], "rotation": degrees},
//    "components": [{"type": "Image", "sprite": "UI/btn", ...}],
//    "children": [ ...nodes of the same shape... ]}
// Every member is optional. A component's other members are its fields, read by its Load
// before it is attached; components are attached children first, so each Awake sees its own
// fields and the whole finished tree.

// Makes an instance of the template `resource` (e.g. "Prefabs/UICard") under `parent` and
// returns its root, named after the template with "(Clone)" added. A missing or malformed
// template is logged and gives null, with nothing created; an unknown component type is
// logged and skipped.
Node* Instantiate(const std::string& resource, Node* parent);
// The same from a document already in memory; `source` names it in log lines.
Node* InstantiateJson(const nlohmann::json& document, Node* parent, const std::string& source);
// A fresh copy, as its template describes it, of a node that came from a template (changes
// made to the original since are not copied). Null, logged, for other nodes.
Node* Clone(const Node& original, Node* parent);
// Forgets the parsed templates (they are read once and kept).
void ClearTemplateCache();

// Elements of an instance by name: `name` anywhere below `root`, or a "a/b" path from it.
// A missing element is logged ("missing element ...") and gives null.
Node* Bind(const Node* root, const std::string& name);

void LogMissingComponent(const Node& root, const std::string& name);

// Like Bind, and the element's component of type T; an element without one is logged too.
template <typename T>
T* BindComponent(const Node* root, const std::string& name) {
    Node* n = Bind(root, name);
    if (!n) {
        return nullptr;
    }
    T* component = n->GetComponent<T>();
    if (!component) {
        LogMissingComponent(*root, name);
    }
    return component;
}

}  // namespace engine
