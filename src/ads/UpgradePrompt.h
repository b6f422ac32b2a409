#pragma once

namespace engine {
class Node;
}

namespace ads {

// The upgrade prompt of "app_opts": "force_redirect" 3 offers only the upgrade, 2 also lets the
// player cancel; any other value shows nothing. Confirming opens the unescaped "redirect_url".
void ShowUpgradePrompt(engine::Node* parent);

}  // namespace ads
