/*
 * Holds the one Services instance, whose pointers start as null.
 */
#include "engine/Services.h"

namespace engine {

Services& GetServices() {
    static Services services;
    return services;
}

}  // namespace engine
