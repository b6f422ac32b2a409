/*
 * Places template instances under a parent node and destroys those that lack their component.
 * CreateView in the header ties the steps together: it calls InstantiateView first and RejectView
 * when the component lookup fails.
 */
#include "ui/ViewFactory.h"

#include "data/Singletons.h"
#include "engine/template/Template.h"
#include "ui/DialogLayer.h"
#include "util/VexaLog.h"

namespace ui {

engine::Node* InstantiateView(engine::Node* parent, const std::string& templateName) {
    if (!parent) {
        parent = DialogLayer();
    }
    if (!parent) {
        util::VexaLog::Error("cannot create " + templateName + ": no parent layer");
        return nullptr;
    }
    engine::Node* root = engine::Instantiate("Prefabs/" + templateName, parent);
    if (!root) {
        return nullptr;
    }
    root->SetPosition({0, 0});
    root->SetScale({1, 1});
    root->SetSizeDelta({0, 0});
    return root;
}

std::string ViewClassName(const std::type_info& type) {
    const std::string full = data::Singletons::TypeName(type);
    const size_t colons = full.rfind("::");
    // "ui::VexaCommonMsgDialog" has its last "::" at index 2, so the result starts at index 4; a
    // name without "::" is returned whole.
    return colons == std::string::npos ? full : full.substr(colons + 2);
}

void RejectView(engine::Node& root, const std::string& templateName, const std::string& className) {
    util::VexaLog::Error("template Prefabs/" + templateName + " has no " + className);
    root.Destroy();
}

}  // namespace ui
