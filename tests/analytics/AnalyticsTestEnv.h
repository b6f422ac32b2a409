/*
 * Starts the analytics facade on two back ends and reads back what they recorded, so tests can
 * compare event ids and names in the order they were written. A derived test calls StartFacade
 * itself, which leaves it free to act before the facade runs.
 */
#pragma once

#include <string>
#include <vector>

#include "analytics/AnalyticsManager.h"
#include "analytics/FirebaseAnalytics.h"
#include "analytics/GaAnalytics.h"
#include "remoteconfig/ConfigTestEnv.h"

// An engine with the analytics facade started on both back ends.
class AnalyticsTestEnv : public ConfigTestEnv {
protected:
    void StartFacade() {
        std::vector<std::unique_ptr<analytics::AnalyticsAbstract>> items;
        items.push_back(std::make_unique<analytics::GaAnalytics>());
        items.push_back(std::make_unique<analytics::FirebaseAnalytics>());
        analytics::AnalyticsManager::Instance()->Init(std::move(items));
    }

    // The ids of the game-analytics design events, in order.
    static std::vector<std::string> DesignIds() {
        std::vector<std::string> ids;
        for (const auto& line : ReadLines("gameanalytics")) {
            // Other record types, such as progression and dimension, are written to the same place
            // and are skipped here.
            if (line["type"] == "design") {
                ids.push_back(line["id"]);
            }
        }
        return ids;
    }

    static std::vector<std::string> FirebaseEvents() {
        std::vector<std::string> names;
        for (const auto& line : ReadLines("firebase")) {
            names.push_back(line["event"]);
        }
        return names;
    }
};
