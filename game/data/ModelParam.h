#pragma once
// The pour layout of a mould, written in ModelBase::param_ as
// "regionType;x:z,x:z;time,time;total;highlight,highlight".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace df {

struct ModelParam {
    int regionType = 0;
    std::vector<glm::vec2> positions;  // x, z of each region's emitter
    std::vector<float> times;
    float totalTime = 0.0f;
    std::vector<std::string> highlights;

    int RegionCount() const { return static_cast<int>(positions.size()); }

    // nullopt with a reason in *error when the text does not have that form.
    static std::optional<ModelParam> Parse(std::string_view text, std::string* error = nullptr);
};

}  // namespace df
