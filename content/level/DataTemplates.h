#pragma once
// Template families made from the game data's records, so a mould, stick, topping or level added to
// the data file gets its templates with no code.

#include <functional>
#include <string>

#include "engine/core/Resources.h"

namespace df {

class GameData;

// Makes the template of the record called name; null when the data has no such record.
using DataTemplateMaker =
    std::function<Resources::TemplateBuilder(const std::string& name, const GameData& gd)>;

// The paths prefix + name, made from the data the families read (TemplateData).
void RegisterDataFamily(const std::string& prefix, DataTemplateMaker make);

// The level's data once a level read it (it is read again with every level scene); before that, for a
// template asked for outside a level, the shipped data. Null when neither can be read.
const GameData* TemplateData();

}  // namespace df
