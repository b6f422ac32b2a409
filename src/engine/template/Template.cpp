/*
 * Builds node trees from JSON templates. A document is checked for nesting depth and then for
 * shape before any node is made; the tree is then built with its components loaded but held back,
 * put under the parent, and only then are the components attached. Each node also gets a hidden
 * component that remembers its template entry, which is what copying works from. Parsed documents
 * are cached by resource name until the resources change or the cache is cleared.
 */
#include "engine/template/Template.h"

#include <algorithm>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/Log.h"
#include "engine/OutsideJson.h"
#include "engine/Resources.h"
#include "engine/template/ComponentFactory.h"
#include "engine/widgets/WidgetFields.h"

namespace engine {
namespace {

std::string TooDeep(const std::string& source) {
    return "template " + source + " refused: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
}

using Json = nlohmann::json;
using Document = std::shared_ptr<const Json>;

// Remembers which template entry a node was made from, so that it can be copied.
class TemplateOrigin : public Component {
public:
    TemplateOrigin(Document doc, const Json* entry, std::string source)
        : doc(std::move(doc)), entry(entry), source(std::move(source)) {}
    // Shared ownership keeps `entry`, which points into this document, valid even after the cache
    // has dropped it.
    Document doc;
    const Json* entry;
    std::string source;
};

// The parsed templates of the resources set now: a change of resources empties it.
std::map<std::string, Document>& Cache() {
    static std::map<std::string, Document> cache;
    static unsigned readFrom = ResourcesGeneration();
    // Tested on every access, so no caller can get a template parsed from earlier resources.
    if (readFrom != ResourcesGeneration()) {
        cache.clear();
        readFrom = ResourcesGeneration();
    }
    return cache;
}

// A third number is accepted too.
bool IsVector(const Json& v) {
    return v.is_array() && (v.size() == 2 || v.size() == 3) &&
           std::all_of(v.begin(), v.end(), [](const Json& x) { return x.is_number(); });
}

// The first fault of a node entry, or an empty text.
std::string Check(const Json& j, const std::string& where) {
    // Runs over the whole tree before building, so Build can read members without testing their
    // types. The path in the message grows with each level: a bad pivot in the third, unnamed
    // child of Panel reads "UIGame/Panel/2.rect.pivot is not [x, y]". The recursion is bounded by
    // the depth limit that callers test first.
    if (!j.is_object()) {
        return where + " is not an object";
    }
    if (j.contains("name") && !j["name"].is_string()) {
        return where + ".name is not a text";
    }
    if (j.contains("active") && !j["active"].is_boolean()) {
        return where + ".active is not true or false";
    }
    if (j.contains("rect")) {
        const Json& r = j["rect"];
        if (!r.is_object()) {
            return where + ".rect is not an object";
        }
        for (const char* key : {"anchorMin", "anchorMax", "pivot", "position", "size", "scale"}) {
            if (r.contains(key) && !IsVector(r[key])) {
                return where + ".rect." + key + " is not [x, y]";
            }
        }
        if (r.contains("rotation") && !r["rotation"].is_number()) {
            return where + ".rect.rotation is not a number";
        }
    }
    if (j.contains("components")) {
        const Json& cs = j["components"];
        if (!cs.is_array()) {
            return where + ".components is not a list";
        }
        for (size_t i = 0; i < cs.size(); ++i) {
            if (!cs[i].is_object() || !cs[i].contains("type") || !cs[i]["type"].is_string()) {
                return where + ".components[" + std::to_string(i) + "] has no type";
            }
        }
    }
    if (j.contains("children")) {
        const Json& kids = j["children"];
        if (!kids.is_array()) {
            return where + ".children is not a list";
        }
        for (size_t i = 0; i < kids.size(); ++i) {
            const Json& kid = kids[i];
            // The child's own check reports a name that is not a text; here it only labels the path.
            const auto named = kid.is_object() ? kid.find("name") : kid.end();
            const std::string name =
                named != kid.end() && named->is_string() ? named->get<std::string>() : "";
            const std::string fault = Check(kid, where + "/" + (name.empty() ? std::to_string(i) : name));
            if (!fault.empty()) {
                return fault;
            }
        }
    }
    return {};
}

// A member that is a list, or an empty list (entries are kept by address, so never a copy).
const Json& ListAt(const Json& j, const char* key) {
    // Static because a reference to it is returned.
    static const Json empty = Json::array();
    const auto it = j.find(key);
    return it == j.end() ? empty : *it;
}

void ApplyRect(Node& n, const Json& r) {
    // A missing key falls back to the node's present value, so a partial rect changes only what it
    // names.
    auto vec = [&](const char* key, Vec2 fallback) {
        return r.contains(key) ? ReadVec2(r[key], fallback) : fallback;
    };
    n.SetAnchors(vec("anchorMin", n.anchorMin()), vec("anchorMax", n.anchorMax()));
    n.SetPivot(vec("pivot", n.pivot()));
    n.SetPosition(vec("position", n.position()));
    n.SetSizeDelta(vec("size", n.sizeDelta()));
    n.SetScale(vec("scale", n.scale()));
    n.SetRotation(r.value("rotation", n.rotation()));
}

// The node pointer does not own; the tree being built does, so the tree must outlive the wait for
// Attach.
struct PendingComponent {
    Node* node;
    std::unique_ptr<Component> component;
};

// Makes one instance in two steps: Build creates the nodes and queues their loaded components, and
// Attach hands these over once the root is in its place.
class Builder {
public:
    Builder(Document doc, std::string source) : doc_(std::move(doc)), source_(std::move(source)) {}

    std::unique_ptr<Node> Build(const Json& j, const std::string& name) {
        auto n = std::make_unique<Node>(name);
        if (j.contains("rect")) {
            ApplyRect(*n, j["rect"]);
        }
        n->SetActive(j.value("active", true));
        // Children come before this node's own components, which puts theirs earlier in the queue
        // and so gives the children-first order of attaching.
        for (const Json& kid : ListAt(j, "children")) {
            n->AddChild(Build(kid, kid.value("name", std::string("Node"))));
        }
        // Queued ahead of the node's other components, so that one of them can already clone this
        // node while it is being attached. The address of `j` must lie inside doc_, so entries are
        // passed by reference all the way down.
        pending_.push_back({n.get(), std::make_unique<TemplateOrigin>(doc_, &j, source_)});
        for (const Json& fields : ListAt(j, "components")) {
            AddComponent(*n, fields);
        }
        return n;
    }

    // Attaches the components, children before parents.
    void Attach() {
        for (PendingComponent& p : pending_) {
            p.node->Attach(std::move(p.component));
        }
        pending_.clear();
    }

private:
    void AddComponent(Node& n, const Json& fields) {
        const std::string type = fields["type"].get<std::string>();
        std::unique_ptr<Component> c = CreateComponent(type);
        if (!c) {
            LogError("template " + source_ + ": unknown component type '" + type + "' on '" + n.name() +
                     "', skipped");
            return;
        }
        // A component whose fields throw is logged but still attached, with whatever it had read
        // by then.
        try {
            c->Load(fields);
        } catch (const std::exception& e) {
            LogError("template " + source_ + ": bad fields of " + type + " on '" + n.name() +
                     "': " + e.what());
        }
        pending_.push_back({&n, std::move(c)});
    }

    Document doc_;
    std::string source_;
    std::vector<PendingComponent> pending_;
};

// Both refusals come before anything is built, so a failure leaves the parent unchanged. `name`
// labels the root in fault messages and names it when the entry has no name.
Node* Make(const Document& doc, const Json& entry, Node* parent, const std::string& source,
           const std::string& name) {
    if (!parent || parent->IsDestroyed()) {
        LogError("template " + source + ": no parent to put the instance under");
        return nullptr;
    }
    const std::string fault = Check(entry, name);
    if (!fault.empty()) {
        LogError("template " + source + " is malformed: " + fault);
        return nullptr;
    }
    Builder builder(doc, source);
    // The root joins the parent before Attach, so components wake inside the full tree.
    Node* root = parent->AddChild(builder.Build(entry, entry.value("name", name) + "(Clone)"));
    builder.Attach();
    return root;
}

// "Prefabs/UICard" gives "UICard"; a path without a slash is returned whole.
std::string LastPart(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

Node* Instantiate(const std::string& resource, Node* parent) {
    auto& cache = Cache();
    auto it = cache.find(resource);
    if (it == cache.end()) {
        const auto text = GetResources().LoadText(resource);
        if (!text) {
            LogError("template " + resource + " not found");
            return nullptr;
        }
        // Tested on the raw text, before anything recursive walks the parsed document.
        if (!JsonTextNestsWithin(*text)) {
            LogError(TooDeep(resource));
            return nullptr;
        }
        // With exceptions off, bad JSON comes back as a discarded value.
        Json parsed = Json::parse(*text, nullptr, false);
        if (parsed.is_discarded()) {
            LogError("template " + resource + " is malformed: not valid JSON");
            return nullptr;
        }
        // Stored before the shape check, so a template that fails it is not read again but is
        // reported on each call. A missing or unparsable one is not stored and is tried afresh
        // next time.
        it = cache.emplace(resource, std::make_shared<const Json>(std::move(parsed))).first;
    }
    // This copy keeps the document alive if a component clears the cache while it is being
    // attached.
    const Document doc = it->second;
    return Make(doc, *doc, parent, resource, LastPart(resource));
}

Node* InstantiateJson(const nlohmann::json& document, Node* parent, const std::string& source) {
    if (!JsonNestsWithin(document)) {
        LogError(TooDeep(source));
        return nullptr;
    }
    // Copied because the nodes keep pointers into the document, which may outlast the caller's.
    const Document doc = std::make_shared<const Json>(document);
    return Make(doc, *doc, parent, source, LastPart(source));
}

Node* Clone(const Node& original, Node* parent) {
    const auto* origin = original.GetComponent<TemplateOrigin>();
    if (!origin) {
        LogError("cannot copy '" + original.name() + "': it was not made from a template");
        return nullptr;
    }
    // Works for any node of an instance, not just its root. Comparing addresses tells whether the
    // entry is the whole document; an unnamed root then takes its name from the source, as in
    // Instantiate, and other unnamed nodes become "Node". The name comes from the entry, so
    // copying a copy does not add "(Clone)" twice.
    const bool isRoot = origin->entry == origin->doc.get();
    return Make(origin->doc, *origin->entry, parent, origin->source,
                isRoot ? LastPart(origin->source) : "Node");
}

// Existing instances can still be cloned, since they share ownership of their documents.
void ClearTemplateCache() {
    Cache().clear();
}

Node* Bind(const Node* root, const std::string& name) {
    if (!root) {
        LogError("missing element '" + name + "': no root to look in");
        return nullptr;
    }
    // A slash selects a path from the root; a plain name is searched for at any depth.
    Node* found = name.find('/') == std::string::npos ? root->FindDeep(name) : root->Find(name);
    if (!found) {
        LogError("missing element '" + name + "' in '" + root->name() + "'");
    }
    return found;
}

void LogMissingComponent(const Node& root, const std::string& name) {
    LogError("element '" + name + "' in '" + root.name() + "' lacks the expected component");
}

}  // namespace engine
