/*
 * Joins a translated headline and the detail message for display.
 */
#include "game/data/DataError.h"

#include "game/data/L.h"

namespace df {

std::string DataError::PlayerMessage() const {
    return L::_("GAME DATA DAMAGED") + "\n" + message;
}

}  // namespace df
