/*
 * Maps type names to functions that make components. The built-in widgets are in the map from its
 * first use, registration adds to it, and creation looks a name up and calls the stored function,
 * giving the caller a new object to own.
 */
#include "engine/template/ComponentFactory.h"

#include <map>

#include "engine/Canvas.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/LayoutGroup.h"
#include "engine/widgets/ParticleBurst.h"
#include "engine/widgets/RawImage.h"
#include "engine/widgets/ScrollRect.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"
#include "engine/widgets/TouchArea.h"

namespace engine {
namespace {

template <typename T>
ComponentCreator Maker() {
    return [] { return std::make_unique<T>(); };
}

// The map is built on the first call, so a registration made during static initialisation
// elsewhere still finds it ready.
std::map<std::string, ComponentCreator>& Registry() {
    static std::map<std::string, ComponentCreator> registry = {
        {"Canvas", Maker<Canvas>()},
        {"CanvasGroup", Maker<CanvasGroup>()},
        {"Image", Maker<Image>()},
        {"RawImage", Maker<RawImage>()},
        {"Text", Maker<Text>()},
        {"Button", Maker<Button>()},
        {"Toggle", Maker<Toggle>()},
        {"ToggleGroup", Maker<ToggleGroup>()},
        {"ScrollRect", Maker<ScrollRect>()},
        {"HorizontalLayoutGroup", Maker<HorizontalLayoutGroup>()},
        {"VerticalLayoutGroup", Maker<VerticalLayoutGroup>()},
        {"GridLayoutGroup", Maker<GridLayoutGroup>()},
        {"TouchArea", Maker<TouchArea>()},
        {"ParticleBurst", Maker<ParticleBurst>()},
    };
    return registry;
}

}  // namespace

// A name registered again replaces the earlier creator, including that of a built-in widget.
void RegisterComponentCreator(const std::string& type, ComponentCreator creator) {
    Registry()[type] = std::move(creator);
}

std::unique_ptr<Component> CreateComponent(const std::string& type) {
    const auto& registry = Registry();
    // Uses find because operator[] would add an empty creator for an unknown name, and
    // IsComponentRegistered would then report it as known.
    const auto it = registry.find(type);
    return it == registry.end() ? nullptr : it->second();
}

bool IsComponentRegistered(const std::string& type) {
    return Registry().count(type) > 0;
}

}  // namespace engine
