#pragma once

#include <string>
#include <typeinfo>

#include "engine/Node.h"

namespace ui {

// Makes an instance of "Prefabs/" + templateName under `parent` (the dialog layer when null),
// at local position 0, scale 1 and size delta 0 so that it fills the parent. Null, logged, when
// there is no parent or no such template.
engine::Node* InstantiateView(engine::Node* parent, const std::string& templateName);
// The unqualified name of a class, e.g. "VexaCommonMsgDialog".
std::string ViewClassName(const std::type_info& type);
// Logs that a template lacks its view component and destroys the instance.
void RejectView(engine::Node& root, const std::string& templateName, const std::string& className);

// The view T of a new instance of the template `templateName`, or of the template named like
// T when the name is empty. Null, logged, when the template or its T component is missing.
template <class T>
T* CreateView(engine::Node* parent, const std::string& templateName) {
    const std::string className = ViewClassName(typeid(T));
    const std::string name = templateName.empty() ? className : templateName;
    engine::Node* root = InstantiateView(parent, name);
    if (!root) {
        return nullptr;
    }
    T* view = root->GetComponent<T>();
    if (!view) {
        RejectView(*root, name, className);
    }
    return view;
}

}  // namespace ui
