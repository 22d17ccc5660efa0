/*
 * Holds scene names as shared constants, so code need not repeat the literals.
 */
#pragma once

#include <string>

namespace df {

class Scenes {
  public:
    static inline const std::string INDEX_SCENE = "IndexScene";
    static inline const std::string SHOP_SCENE = "ShopScene";
    static inline const std::string LUCK_SCENE = "LuckScene";
};

}  // namespace df
