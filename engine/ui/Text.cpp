/*
 * Counts UTF-8 code points by skipping continuation bytes (10xxxxxx).
 */
#include "engine/ui/Text.h"

namespace df {

int Text::CodePointCount(const std::string& utf8) {
    int n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace df
