/*
 * Paints the game's interface pictures in code and registers them as sprites under the paths that
 * scenes load. The painter functions take plain values, draw back to front on a small canvas whose
 * y axis points up, and return the canvas; its Texture call turns it into a texture. RegisterFixed
 * covers the pictures that need no game data, and RegisterForData walks the tables of GameData for
 * the rest. Both mostly store a closure that paints at first load, so what it captures must
 * outlive the registering call. SizedBox instead paints at once, on request, and finds its earlier
 * result by path.
 */
#include "content/ui/PanelSprites.h"

#include <algorithm>
#include <cctype>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include "content/look/PotLooks.h"
#include "content/meshes/FishMeshes.h"
#include "content/meshes/MouldMeshes.h"
#include "content/meshes/PopsicleOutline.h"
#include "content/ui/SpritePainter.h"
#include "content/ui/UiPalette.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "game/data/G.h"
#include "game/data/GameData.h"
#include "game/data/ModelParam.h"
#include "game/ui/ChoiceRows.h"
#include "game/ui/TasteRow.h"

namespace df {
namespace {

using paint::Box;
using paint::RoundBoxDistance;
using paint::Letters;
using paint::LettersWidth;
using paint::Painter;

// --- Colours ---

Color Rgb(float r, float g, float b, float a = 1) {
    return Color(r, g, b, a);
}
Color Darker(const Color& c, float f = 0.7f) {
    // Scales the three colour channels and keeps the alpha, so a translucent colour stays as
    // translucent as it was.
    return Rgb(c.r * f, c.g * f, c.b * f, c.a);
}
Color Lighter(const Color& c, float f = 0.5f) {
    // f is the share of white: 0 leaves the colour as it is and 1 gives white.
    return Lerp(c, Color::White(), f);
}
Color Grey(const Color& c) {
    // The weighted brightness is squeezed into 0.55 to 0.80: black becomes 0.55 and white 0.80.
    // Locked pictures thus look washed out, yet their light and dark parts still differ a little.
    const float v = 0.55f + 0.25f * (0.3f * c.r + 0.59f * c.g + 0.11f * c.b);
    return Rgb(v, v, v, c.a);
}
// A pleasant hue for an item number, for records that carry no colour.
Color Hue(int n) {
    static const Color kHues[] = {Rgb(0.96f, 0.45f, 0.55f), Rgb(0.45f, 0.7f, 0.95f),
                                  Rgb(0.98f, 0.76f, 0.3f),  Rgb(0.5f, 0.82f, 0.55f),
                                  Rgb(0.72f, 0.55f, 0.9f),  Rgb(0.98f, 0.58f, 0.35f)};
    // The absolute value keeps the index in range for negative numbers. Six hues repeat, so 1 and
    // 7 both give the blue at index 1.
    return kHues[static_cast<std::size_t>(std::abs(n)) % std::size(kHues)];
}
Color HtmlOrFloats(const std::string& text) {
    // A leading '#' marks an HTML colour; other text, the empty string included, goes to
    // G::ColorFromString.
    if (!text.empty() && text[0] == '#') return TasteRow::HtmlColor(text);
    return G::ColorFromString(text);
}

const Color kWood = Rgb(0.85f, 0.66f, 0.42f);
using ui::kGold;
using ui::kInk;
// Translucent, so it has to be drawn after the body it lies on; the body's colour shows through.
const Color kShine = Rgb(1, 1, 1, 0.35f);
// Also used for the dividers, the eye and the plates of a mould, which then look like tray showing
// through the cavity.
const Color kMouldBg = Rgb(0.86f, 0.93f, 1.0f);
const Color kMouldCavity = Rgb(0.45f, 0.64f, 0.86f);

// --- Registration ---

std::string Basename(const std::string& path) {
    // A path without a slash is returned whole; npos must be tested first, because npos + 1 would
    // wrap to 0.
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Pictures are painted when a scene first asks for them.
template <class Paint>
bool Add(const std::string& path, Paint paint, bool onlyMissing, int& count) {
    // A trailing slash means a folder was joined with an empty record name, so there is no picture
    // to register. The count stays unchanged.
    if (path.empty() || path.back() == '/') return false;
    // With onlyMissing set, a sprite already registered under this path wins over the painted one.
    if (onlyMissing && Resources::Has<Sprite>(path)) return false;
    // The closure owns copies of the path and the paint function, since it runs at the first load,
    // when the caller's variables are gone.
    Resources::AddDeferred<Sprite>(path, [path, paint = std::move(paint)] {
        return Sprite::Create(Basename(path), paint().Texture(Basename(path)));
    });
    // Counts registrations, not paintings: the closure has not run yet.
    ++count;
    return true;
}

// --- Item pictures (96 x 96 unless said otherwise) ---

void Lock(Painter& p) {
    // The position follows the canvas size and s scales the parts from a 96 pixel design. With y
    // pointing up this is the lower right corner, clear of the taste mark in the upper right.
    const float cx = p.w() * 0.72f, cy = p.h() * 0.24f, s = p.w() / 96.0f;
    // The shackle comes first so that the body covers its lower half.
    p.Ring(cx, cy + 10 * s, 11 * s, 5 * s, Rgb(0.35f, 0.35f, 0.38f));
    p.RoundBox(cx, cy, 15 * s, 11 * s, 3 * s, Rgb(0.35f, 0.35f, 0.38f));
    p.Circle(cx, cy, 3 * s, Rgb(0.85f, 0.85f, 0.85f));
}

// A taste's own mark, so a player who cannot tell two colours apart still tells the tastes apart: an ink
// symbol on a white badge, chosen by the record's id (nine symbols, alone or as a pair: 18 marks).
void TasteMark(Painter& p, float cx, float cy, int id) {
    const float r = 13;
    // A translucent rim 1.5 pixels wider than the badge keeps the white disc visible on pale
    // tastes.
    p.Circle(cx, cy, r + 1.5f, Rgb(0.33f, 0.22f, 0.2f, 0.35f));
    p.Circle(cx, cy, r, Rgb(1, 1, 1));
    // Ids below 1 count as 1. Id 12 gives 11 % 9 = 2, the star, and 11 / 9 = 1, so it is drawn as
    // a pair. Id 19 gives kind 0 and 19's quotient 2 is even, so it shows the same single dot as
    // id 1.
    const int kind = (std::max(id, 1) - 1) % 9;
    const bool pair = ((std::max(id, 1) - 1) / 9) % 2 == 1;
    // s is the size the symbol is scaled by: the badge radius for a single symbol and 0.62 of it
    // for each of a pair.
    auto symbol = [&](float x, float y, float s) {
        switch (kind) {
            case 0: p.Circle(x, y, 0.45f * s, kInk); break;
            case 1: p.Ring(x, y, 0.5f * s, 0.2f * s, kInk); break;
            case 2: p.Star(x, y, 0.62f * s, 0.45f, kInk); break;
            case 3: p.Heart(x, y - 0.05f * s, 0.5f * s, kInk); break;
            case 4:
                for (const Vec2 d : {Vec2(0, 0.32f), Vec2(-0.34f, -0.26f), Vec2(0.34f, -0.26f)})
                    p.Circle(x + d.x * s, y + d.y * s, 0.2f * s, kInk);
                break;
            case 5: p.Polygon({{x, y + 0.55f * s}, {x + 0.55f * s, y - 0.4f * s}, {x - 0.55f * s, y - 0.4f * s}}, kInk); break;
            case 6:
                p.RoundBox(x, y, 0.55f * s, 0.16f * s, 0.08f * s, kInk);
                p.RoundBox(x, y, 0.16f * s, 0.55f * s, 0.08f * s, kInk);
                break;
            case 7: p.RoundBox(x, y, 0.58f * s, 0.2f * s, 0.12f * s, kInk); break;
            default:
                // A crescent: a white disc bites into the ink disc. It works because the badge
                // underneath is white as well.
                p.Circle(x, y, 0.55f * s, kInk);
                p.Circle(x + 0.3f * s, y + 0.18f * s, 0.45f * s, Rgb(1, 1, 1));
                break;
        }
    };
    if (pair) {
        // Moving each symbol 0.42 r to its side, about 5.5 pixels, makes room for two on one
        // badge.
        symbol(cx - 0.42f * r, cy, 0.62f * r);
        symbol(cx + 0.42f * r, cy, 0.62f * r);
    } else {
        symbol(cx, cy, r);
    }
}

// A popsicle on its stick; bands are the colours from the tip down.
Painter PopsiclePicture(const std::vector<Color>& bands, bool locked = false) {
    Painter p(96, 96);
    // The stick is drawn before the bands, so the body hides its upper end.
    p.RoundBox(48, 18, 6, 16, 5, locked ? Grey(kWood) : kWood);
    // An empty list still gives one band, painted light grey below, and keeps the division in the
    // next line away from zero.
    const int n = std::max<int>(1, static_cast<int>(bands.size()));
    // The bands share 62 pixels equally. With three, each is about 20.7 high and the first, at the
    // tip, runs from 69.3 to 90.
    const float bottom = 28, top = 90, height = (top - bottom) / n;
    for (int i = 0; i < n; ++i) {
        Color c = bands.empty() ? Rgb(0.9f, 0.9f, 0.9f) : bands[static_cast<std::size_t>(i)];
        if (locked) c = Grey(c);
        const float y1 = top - i * height, y0 = y1 - height;
        p.FillDistance(
            {24, y0, 72, y1},
            [=](float x, float y) {
                // The whole popsicle's outline is measured for each band, so the rounding at the
                // tip and the foot does not depend on how many bands there are.
                const float body = RoundBoxDistance(x, y, 48, 59, 24, 33, 22);
                // The larger of two signed distances is their intersection: the result is negative
                // only inside the body and between y0 and y1. Neighbouring bands therefore meet in
                // a straight line.
                return std::max(body, std::max(y0 - y, y - y1));
            },
            c);
    }
    // Drawn after the bands so that one highlight runs across their borders.
    p.RoundBox(36, 66, 4, 16, 4, kShine);
    if (locked) Lock(p);
    return p;
}

Painter Fish(const Color& body, bool locked = false, float size = 1.0f) {
    Painter p(96, 96);
    const Color c = locked ? Grey(body) : body;
    // The tail's outer corners are scaled about the middle line y = 48: at size 0.5 the upper one
    // falls from 66 to 57. The tail comes before the body, which covers the joint.
    p.Polygon({{70, 48}, {92, 66 * size + 48 * (1 - size)}, {92, 30 * size + 48 * (1 - size)}},
              Darker(c, 0.85f));
    // The sizes scale but the centres stay put, so a smaller fish keeps its place on the canvas.
    p.Ellipse(44, 48, 34 * size, 24 * size, c);
    p.Ellipse(40, 40, 18 * size, 5 * size, Darker(c, 0.85f));
    p.Circle(24, 54, 4 * size, kInk);
    p.Ellipse(36, 60, 10 * size, 4 * size, kShine);
    if (locked) Lock(p);
    return p;
}

Painter Filling(const Color& c0, bool locked = false) {
    Painter p(96, 96);
    const Color c = locked ? Grey(c0) : c0;
    // The dish keeps its cream colour when locked; the filling alone turns grey.
    p.Ellipse(48, 44, 36, 26, Rgb(0.95f, 0.92f, 0.86f));
    p.Circle(38, 50, 17, c);
    p.Circle(58, 50, 15, c);
    p.Circle(48, 38, 16, c);
    p.Circle(40, 56, 5, kShine);
    if (locked) Lock(p);
    return p;
}

// Mould pictures: a tray with the cavity's outline, chosen by the mould's number, and its pours'
// dividers, from the mould's layout (type and count of regions).
Painter Mould(int number, bool fish, bool locked = false, int regionType = 0, int regions = 1) {
    Painter p(96, 96);
    const Color bg = locked ? Grey(kMouldBg) : kMouldBg;
    const Color cav = locked ? Grey(kMouldCavity) : kMouldCavity;
    p.RoundBox(48, 48, 44, 44, 14, bg);
    if (fish) {
        // The mould's own fish, seen from the side as its pit is cut (head to the left, as the taste
        // pictures show it), at one scale for every model: the chubby one is deeper, the goldfish
        // fans its tail, the royal carp is the longest.
        float longest = 0;
        // The scale comes from the longest of the models 21 to 24, which is fitted to 76 pixels; a
        // model three quarters as long is scaled to 57. A new fish number has to join this range
        // to count towards the scale.
        for (int n = 21; n <= 24; ++n) longest = std::max(longest, fish::ShapeOf(n).length);
        const float k = 76.0f / longest;
        std::vector<Vec2> outline;
        // Subtracting x mirrors the profile so that the head points left; y keeps its direction.
        for (const Vec2& q : fish::Profile(number)) outline.push_back({48 - q.x * k, 48 + q.y * k});
        p.Polygon(outline, cav);
        // The eye sits 36 percent of the fish's own length from the centre towards the head, so it
        // moves with the model.
        p.Circle(48 - fish::ShapeOf(number).length * 0.36f * k, 52, 3, bg);
        // The plates pressed into each mould's fish, one to four, so no two fish moulds look alike.
        const int plates = number % 4 + 1;
        for (int k = 0; k < plates; ++k) {
            // A single plate sits at x = 46; more are spread evenly from 36 to 56, so three stand
            // at 36, 46 and 56. The special case also avoids dividing by plates - 1 when that is
            // zero. The k here counts plates and hides the scale k above.
            const float x = 36 + (plates == 1 ? 10.0f : 20.0f * static_cast<float>(k) / (plates - 1));
            p.Ring(x, 44, 5, 1.8f, bg);
        }
    } else {
        // The mould's own cavity: the popsicle outline of its model, upright with the stick end down,
        // and the stick's groove below it.
        // Widened half as much again, so shapes that differ at the tip or the waist still read apart
        // at a button's size.
        const float scale = 66.0f / popsicle::kLength;
        std::vector<Vec2> cavity;
        for (const Vec2& q : popsicle::PopsicleOutline(number))
            cavity.push_back({48 + q.x * scale * 1.5f, 18 + q.y * scale});
        // The groove reaches from y = 3 to 21, so the cavity drawn next overlaps its top and
        // leaves no gap.
        p.RoundBox(48, 12, 4, 9, 2, cav);
        p.Polygon(cavity, cav);
        // Each divider is the line where the region measure reaches k / regions, drawn in the tray's
        // colour across the cavity (outside it, tray on tray, it does not show).
        if (regionType != 0 && regions > 1) {
            // The measure is treated as linear, m0 + mx * x + my * y, and three samples give its
            // coefficients. A region type whose measure is curved could not be drawn by this
            // straight line.
            const float m0 = mould::RegionMeasure(regionType, Vec2(0));
            const float mx = mould::RegionMeasure(regionType, Vec2(1, 0)) - m0;
            const float my = mould::RegionMeasure(regionType, Vec2(0, 1)) - m0;
            // The line runs 20 percent beyond the cavity's half width on either side, so it has no
            // visible ends.
            const float reach = popsicle::kHalfWidth * 1.2f;
            auto at = [&](float x, float level) {
                // Solves the linear measure for y at the given x. This needs a measure that
                // changes with y, as my is the divisor.
                const float y = (level - m0 - mx * x) / my;
                return Vec2(48 + x * scale * 1.5f, 18 + y * scale);
            };
            for (int k = 1; k < regions; ++k) {
                // n regions need n - 1 dividers: three regions give lines at 1/3 and 2/3.
                const float level = static_cast<float>(k) / static_cast<float>(regions);
                const Vec2 a = at(-reach, level), b = at(reach, level);
                // The unit normal times 1.6 makes the strip 3.2 pixels wide at any slope. The
                // points a and b differ in x, so the vector being normalised is not zero.
                const Vec2 n = glm::normalize(Vec2(-(b.y - a.y), b.x - a.x)) * 1.6f;
                p.Polygon({a - n, b - n, b + n, a + n}, bg);
            }
        }
    }
    if (locked) Lock(p);
    return p;
}

// What a topping record names, read from its names ("Peanuts", "seasoning_chocochips", ...).
enum class ToppingKind { Sprinkles, Peanuts, ChocolateChips, Coconut };

ToppingKind ToppingKindOf(const std::string& modelName, const std::string& materialName) {
    // Joining both names lets a word in either one decide, and the space stops a match from
    // spanning the two.
    std::string name = modelName + " " + materialName;
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII letters.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    // The order decides when several words occur: a name with both "peanut" and "choco" counts as
    // peanuts, and one with "choco" and "coconut" as chocolate.
    if (name.find("peanut") != std::string::npos) return ToppingKind::Peanuts;
    if (name.find("choco") != std::string::npos) return ToppingKind::ChocolateChips;
    if (name.find("coconut") != std::string::npos) return ToppingKind::Coconut;
    // A name without any of these words falls back to sprinkles, so each record gets a picture.
    return ToppingKind::Sprinkles;
}

// A little heap of the topping itself on a white saucer: coloured sprinkles, tan peanut halves,
// brown chocolate drops or white coconut flakes.
Painter Topping(ToppingKind kind) {
    Painter p(96, 96);
    p.Ellipse(48, 40, 40, 24, Rgb(1, 0.97f, 0.92f));
    p.Ellipse(48, 36, 34, 16, Rgb(0.93f, 0.89f, 0.84f));
    static const float kDots[][2] = {{30, 44}, {46, 54}, {62, 46}, {38, 32},
                                     {56, 30}, {70, 36}, {26, 36}, {50, 42}};
    // Counts the dots for the sprinkles' hues. Eight dots over six hues means the last two repeat
    // the first two.
    int i = 0;
    for (const auto& d : kDots) {
        const float x = d[0], y = d[1];
        switch (kind) {
            case ToppingKind::Sprinkles:
                p.RoundBox(x, y, 7, 3, 3, Hue(i));
                break;
            case ToppingKind::Peanuts:
                p.Ellipse(x, y, 7, 5, Rgb(0.86f, 0.64f, 0.38f));
                p.Ellipse(x - 2, y + 1, 3, 2, Rgb(0.95f, 0.8f, 0.58f));
                break;
            case ToppingKind::ChocolateChips:
                p.Polygon({{x - 6, y - 4}, {x + 6, y - 4}, {x, y + 6}}, Rgb(0.36f, 0.2f, 0.11f));
                break;
            case ToppingKind::Coconut:
                p.RoundBox(x, y, 6, 2.5f, 2, Rgb(0.99f, 0.99f, 0.97f));
                // A darker line along the lower edge keeps the nearly white flake visible against
                // the pale saucer.
                p.RoundBox(x, y - 2, 6, 1, 1, Rgb(0.8f, 0.74f, 0.66f));
                break;
        }
        ++i;
    }
    return p;
}

Painter Glass(int id, bool cone) {
    Painter p(96, 96);
    const Color c = Hue(id);
    if (cone) {
        p.Polygon({{24, 70}, {72, 70}, {48, 8}}, Rgb(0.88f, 0.68f, 0.4f));
        // The bars follow the cone's taper: half widths 20, 15 and 10 at heights 60, 46 and 32.
        for (int k = 0; k < 3; ++k)
            p.RoundBox(48, 60 - k * 14.0f, 20 - k * 5.0f, 1.5f, 1, Darker(kWood, 0.8f));
        p.RoundBox(48, 74, 28, 6, 4, c);
    } else {
        // The pale glass goes first, then the coloured filling inside it, then the rim over the
        // top edge.
        p.Polygon({{22, 82}, {74, 82}, {64, 12}, {32, 12}}, Lighter(c, 0.55f));
        p.Polygon({{26, 60}, {70, 60}, {64, 16}, {32, 16}}, c);
        p.RoundBox(48, 82, 28, 4, 3, Darker(c, 0.85f));
    }
    return p;
}

Painter Spoon(int id, bool cone) {
    Painter p(96, 96);
    // The shift by two gives a cone spoon another hue than the cup spoon of the same id: id 1 uses
    // index 3 instead of 1.
    const Color c = cone ? Hue(id + 2) : Hue(id);
    p.Polygon({{44, 10}, {52, 10}, {54, 60}, {42, 60}}, c);
    p.Ellipse(48, 72, 14, 18, Lighter(c, 0.2f));
    p.Ellipse(44, 76, 4, 7, kShine);
    return p;
}

// A pot in the colours its set gives it: a popsicle tray, a taiyaki grill with its fish pits and
// handle, or a churn machine's pot.
Painter PotPicture(PotType kind, int id, bool locked) {
    Painter p(96, 96);
    // Greys a colour only for locked pots. It captures the flag by value and is applied to the
    // pot's own colours, while the faint shine strips stay white.
    auto tone = [locked](const Color& c) { return locked ? Grey(c) : c; };
    switch (kind) {
        case PotType::Taiyaki: {
            const Color metal = tone(look::PotLook(look::kGrillMetals, id));
            p.RoundBox(82, 46, 12, 5, 4, tone(kWood));
            p.RoundBox(42, 46, 36, 28, 10, metal);
            // Two pits, one above the other, each an ellipse with a tail triangle pointing back
            // into it.
            for (const float y : {34.0f, 58.0f}) {
                p.Ellipse(40, y, 20, 9, Darker(metal, 0.7f));
                p.Polygon({{58, y}, {68, y + 8}, {68, y - 8}}, Darker(metal, 0.7f));
            }
            p.RoundBox(30, 70, 16, 2, 1, Rgb(1, 1, 1, 0.3f));
            break;
        }
        case PotType::CyclonePot: {
            const Color body = tone(look::PotLook(look::kMixerBodies, id));
            const Color trim = tone(look::PotLook(look::kMixerTrims, id));
            // A slightly larger and darker outline goes under the body and shows as an edge.
            p.Polygon({{26, 80}, {70, 80}, {64, 14}, {32, 14}}, Darker(body, 0.92f));
            p.Polygon({{29, 76}, {67, 76}, {62, 18}, {34, 18}}, body);
            p.RoundBox(48, 82, 26, 6, 4, trim);
            p.RoundBox(48, 16, 20, 5, 3, trim);
            // The looks repeat by id modulo their number. The chrome one gets a shine twice as
            // strong, 0.8 instead of 0.4.
            p.RoundBox(40, 48, 3, 24, 2, Rgb(1, 1, 1, id % look::kMixerCount == look::kChromeMixer ? 0.8f : 0.4f));
            break;
        }
        case PotType::Popsicle:
        // Shares the popsicle case, so a pot type without its own branch is shown as a tray.
        default: {
            const Color c = tone(look::PotLook(look::kTrayColours, id));
            p.RoundBox(48, 44, 40, 26, 10, c);
            // The candy tray alone gets four upright stripes, at x = 22, 39, 56 and 73.
            if (id % look::kTrayCount == look::kCandyTray)
                for (int k = 0; k < 4; ++k) p.RoundBox(22 + k * 17.0f, 44, 4, 22, 2, tone(Rgb(1, 1, 1, 0.7f)));
            p.RoundBox(48, 56, 32, 8, 6, Lighter(c, 0.4f));
            p.RoundBox(48, 72, 18, 5, 4, Darker(c));
            break;
        }
    }
    if (locked) Lock(p);
    return p;
}

// The food line a gameplay unlock opens, on a disc: 1 a popsicle, 2 a popsicle dipped in chocolate,
// 3 a taiyaki, 4 a McFlurry cup with its swirl ("CYCLONE"), 5 an ice cream cone.
Painter Gameplay(int typeId, bool locked) {
    Painter p(96, 96);
    auto tone = [locked](const Color& c) { return locked ? Grey(c) : c; };
    // The disc uses a light tint of the type's own hue, so the food lines differ in background
    // too.
    p.Circle(48, 48, 44, tone(Lighter(Hue(typeId), 0.6f)));
    const Color wood = tone(kWood);
    switch (typeId) {
        // Types 1 and 2 share the stick and the red body; the chocolate is then laid over it for
        // type 2.
        case 1:
        case 2:
            p.RoundBox(48, 22, 5, 14, 4, wood);
            p.RoundBox(48, 56, 18, 26, 16, tone(Rgb(0.91f, 0.16f, 0.24f)));
            if (typeId == 2) {
                // The chocolate coat over the top, with drips.
                const Color choc = tone(Rgb(0.36f, 0.2f, 0.11f));
                p.FillDistance({28, 50, 68, 84},
                               [](float x, float y) {
                                   // Intersects the body with the half plane above y = 56, so the
                                   // coat follows the body's rounded top and ends in a level line.
                                   return std::max(RoundBoxDistance(x, y, 48, 56, 18, 26, 16), 56 - y);
                               },
                               choc);
                // The discs are centred a little below that line, at 54 and 51, so their lower
                // halves hang out as drips.
                p.Circle(36, 54, 4, choc), p.Circle(50, 51, 5, choc), p.Circle(61, 54, 3.5f, choc);
            }
            p.RoundBox(40, 62, 3, 12, 3, kShine);
            break;
        case 3: {
            const Color crust = tone(Rgb(0.88f, 0.62f, 0.3f));
            p.Polygon({{66, 48}, {84, 64}, {84, 32}}, Darker(crust, 0.85f));
            p.Ellipse(44, 48, 28, 19, crust);
            p.Ellipse(40, 42, 14, 4, Darker(crust, 0.85f));
            p.Circle(26, 52, 3, kInk);
            break;
        }
        case 4:
            // The cream is drawn before the cup, which hides the part below its rim at y = 64.
            p.Ellipse(48, 70, 20, 12, tone(Rgb(0.99f, 0.97f, 0.94f)));
            p.Ellipse(48, 80, 12, 8, tone(Rgb(0.99f, 0.97f, 0.94f)));
            p.Polygon({{28, 64}, {68, 64}, {62, 16}, {34, 16}}, tone(Rgb(1, 1, 1)));
            for (const float x : {38.0f, 48.0f, 58.0f})
                p.Polygon({{x - 3, 62}, {x + 3, 62}, {x + 2, 18}, {x - 2, 18}}, tone(Rgb(0.9f, 0.42f, 0.55f)));
            p.Circle(40, 74, 3, tone(Rgb(0.98f, 0.78f, 0.26f))), p.Circle(56, 72, 3, tone(Rgb(0.45f, 0.7f, 0.95f)));
            break;
        case 5:
            p.Polygon({{30, 56}, {66, 56}, {48, 10}}, tone(Rgb(0.88f, 0.68f, 0.4f)));
            // As on the cone glass, the bars shorten with the taper: half widths 14, 10 and 6
            // going down.
            for (int k = 0; k < 3; ++k)
                p.RoundBox(48, 46 - k * 12.0f, 14 - k * 4.0f, 1.5f, 1, tone(Darker(kWood, 0.8f)));
            p.Circle(48, 66, 18, tone(Rgb(0.97f, 0.7f, 0.76f)));
            p.Circle(41, 71, 4, kShine);
            break;
        default:
            // An unknown type still gets a picture: a plain disc in its stronger hue on the pale
            // one.
            p.Circle(48, 48, 24, tone(Hue(typeId)));
            break;
    }
    if (locked) Lock(p);
    return p;
}

// --- Panel shapes ---

Painter Shape(const std::string& path) {
    // Each branch sets its own canvas size, and a path is matched by its full text. A path added
    // to the list in RegisterFixed needs a branch here as well.
    if (path == PanelSprites::kRoundRect) {
        Painter p(64, 64);
        // The box touches the canvas edges, so the shape has no transparent margin.
        p.RoundBox(32, 32, 32, 32, 16, Color::White());
        return p;
    }
    if (path == PanelSprites::kPill) {
        Painter p(128, 48);
        // The radius equals half the height, which makes the ends half circles.
        p.RoundBox(64, 24, 64, 24, 24, Color::White());
        return p;
    }
    if (path == PanelSprites::kCircle) {
        Painter p(64, 64);
        p.Circle(32, 32, 32, Color::White());
        return p;
    }
    if (path == PanelSprites::kStar) {
        Painter p(96, 96);
        // The larger dark star behind the gold one shows as an outline.
        p.Star(48, 46, 46, 0.48f, Darker(kGold, 0.85f));
        p.Star(48, 46, 38, 0.48f, kGold);
        return p;
    }
    if (path == PanelSprites::kStarFlash) {
        Painter p(128, 128);
        // A translucent glow lies under the star, whose smaller inner ratio, 0.3 against 0.48,
        // gives it thinner rays.
        p.Circle(64, 64, 60, Rgb(1, 0.95f, 0.7f, 0.35f));
        p.Star(64, 64, 62, 0.3f, Rgb(1, 1, 0.85f, 0.7f), 0.3f);
        return p;
    }
    if (path == PanelSprites::kCoin) {
        Painter p(64, 64);
        p.Circle(32, 32, 31, Darker(kGold, 0.8f));
        p.Circle(32, 32, 26, kGold);
        p.RoundBox(32, 32, 5, 14, 4, Darker(kGold, 0.8f));
        return p;
    }
    if (path == PanelSprites::kFinger) {
        Painter p(64, 96);
        p.RoundBox(26, 70, 8, 22, 8, Rgb(1, 0.85f, 0.75f));
        p.RoundBox(34, 32, 24, 26, 14, Rgb(1, 0.85f, 0.75f));
        return p;
    }
    if (path == PanelSprites::kArrow) {
        Painter p(64, 64);
        // With y pointing up the tip at y = 8 is the lowest point, so this arrow points down; the
        // upgrade arrow points up.
        p.Polygon({{8, 40}, {32, 8}, {56, 40}}, Color::White());
        p.RoundBox(32, 48, 10, 12, 3, Color::White());
        return p;
    }
    if (path == PanelSprites::kGear) {
        Painter p(64, 64);
        for (int k = 0; k < 8; ++k) {
            // Eight teeth stand 45 degrees apart on a circle of radius 22, and the disc drawn next
            // covers their inner halves.
            const float a = k * 3.14159265f / 4;
            p.Circle(32 + 22 * std::cos(a), 32 + 22 * std::sin(a), 7, Color::White());
        }
        p.Circle(32, 32, 22, Color::White());
        p.Circle(32, 32, 9, Rgb(1, 1, 1, 0));
        return p;
    }
    if (path == PanelSprites::kRetry) {
        Painter p(64, 64);
        p.Ring(32, 32, 24, 8, Color::White());
        p.Polygon({{40, 50}, {58, 60}, {56, 40}}, Color::White());
        return p;
    }
    if (path == PanelSprites::kShop) {
        Painter p(64, 64);
        p.RoundBox(32, 26, 24, 20, 6, Color::White());
        p.Ring(32, 46, 12, 5, Color::White());
        return p;
    }
    if (path == PanelSprites::kUpgrade) {
        Painter p(64, 64);
        p.Polygon({{10, 34}, {32, 58}, {54, 34}}, Color::White());
        p.RoundBox(32, 20, 10, 16, 3, Color::White());
        return p;
    }
    if (path == PanelSprites::kVip) {
        Painter p(96, 96);
        p.RoundBox(48, 34, 34, 14, 4, kGold);
        p.Polygon({{14, 40}, {24, 78}, {36, 50}, {48, 84}, {60, 50}, {72, 78}, {82, 40}}, kGold);
        p.Circle(48, 84, 5, Rgb(0.95f, 0.3f, 0.35f));
        return p;
    }
    if (path == PanelSprites::kBubble) {
        Painter p(128, 128);
        // The tail is drawn first and reaches up into the box, so the two join without a seam.
        p.Polygon({{40, 30}, {56, 30}, {30, 4}}, Color::White());
        p.RoundBox(64, 72, 62, 48, 30, Color::White());
        return p;
    }
    if (path == PanelSprites::kPopsicleTasteButtonBg || path == PanelSprites::kSnapperBakeTasteButtonBg) {
        // The two backgrounds share their shape and differ only in the tint of the 6 pixel border
        // left around the white middle.
        const bool popsicle = path == PanelSprites::kPopsicleTasteButtonBg;
        Painter p(96, 96);
        p.RoundBox(48, 48, 48, 48, 22, popsicle ? Rgb(1, 0.93f, 0.95f) : Rgb(1, 0.95f, 0.86f));
        p.RoundBox(48, 48, 42, 42, 18, Color::White());
        return p;
    }
    // An unmatched path gives a tiny canvas with nothing drawn on it.
    return Painter(4, 4);
}

// A strip node: done, next (prepare) or later (incomplete); special nodes carry a star.
Painter StripNode(bool special, int state) {
    Painter p(64, 64);
    // State 0 is green, 1 gold, and any other value grey.
    const Color c = state == 0 ? Rgb(0.45f, 0.8f, 0.5f) : state == 1 ? kGold : Rgb(0.78f, 0.78f, 0.8f);
    p.Circle(32, 32, 30, Darker(c, 0.85f));
    p.Circle(32, 32, 24, c);
    if (special) p.Star(32, 32, 18, 0.45f, Color::White());
    // The tick belongs to plain finished nodes. A special node shows its star in each state, so
    // its colour alone tells whether it is done.
    if (!special && state == 0)
        p.Polygon({{18, 34}, {28, 22}, {46, 42}, {42, 46}, {28, 30}, {22, 38}}, Color::White());
    return p;
}

// A title: a ribbon in the title's colour; English writes the word, Chinese shows its stars.
Painter Title(const std::string& word, const Color& c, int stars, bool english) {
    Painter p(360, 120);
    // The inner point at x = 16 cuts the notch of the ribbon's end; the second polygon mirrors it
    // on the right.
    p.Polygon({{0, 30}, {40, 30}, {40, 90}, {0, 90}, {16, 60}}, Darker(c, 0.75f));
    p.Polygon({{360, 30}, {320, 30}, {320, 90}, {360, 90}, {344, 60}}, Darker(c, 0.75f));
    p.RoundBox(180, 60, 150, 44, 18, Darker(c, 0.8f));
    // Smaller by 6 pixels and raised by 2, so the darker band below shows more at the bottom than
    // at the top.
    p.RoundBox(180, 62, 144, 38, 16, c);
    if (english) {
        // Allows six cells a letter within 270 pixels, at most 10 pixels a cell. "GOOD" would get
        // 11.25 and is held at 10; "PERFECT" gets about 6.4.
        const float cell = std::min(10.0f, 270.0f / (6 * word.size()));
        // Centres the word on x = 180, and 3.5 cells below y = 62 centres letters seven cells
        // high.
        const float x = 180 - LettersWidth(word, cell) / 2, y = 62 - 3.5f * cell;
        // The shadow is drawn first, 2 pixels right and down, and the white word over it.
        Letters(p, word, x + 2, y - 2, cell, Darker(c, 0.6f));
        Letters(p, word, x, y, cell, Color::White());
    } else if (stars == 0) {
        // No stars means a failed result, shown as a cross made of two bars.
        p.Polygon({{150, 40}, {160, 30}, {210, 80}, {200, 90}}, Color::White());
        p.Polygon({{200, 30}, {210, 40}, {160, 90}, {150, 80}}, Color::White());
    } else {
        // The stars stand 64 pixels apart around x = 180: two at 148 and 212, three at 116, 180
        // and 244.
        for (int i = 0; i < stars; ++i)
            p.Star(180 + (i - (stars - 1) / 2.0f) * 64, 62, 28, 0.45f, Color::White());
    }
    return p;
}

Painter Digit(char ch, const Color& c) {
    Painter p(44, 60);
    // The dark copy goes first, 2 pixels right of and below the coloured one, so the digit keeps
    // an edge on any background.
    Letters(p, std::string(1, ch), 4, 2, 7, Darker(c, 0.55f));
    Letters(p, std::string(1, ch), 2, 4, 7, c);
    return p;
}

Painter PerfectMarker(bool english) {
    Painter p(96, 64);
    p.RoundBox(48, 40, 44, 20, 10, english ? kGold : Rgb(1, 0.55f, 0.35f));
    // The triangle's tip at y = 4 points down from the plate, to the spot being marked.
    p.Polygon({{38, 22}, {58, 22}, {48, 4}}, english ? kGold : Rgb(1, 0.55f, 0.35f));
    if (english)
        Letters(p, "PERFECT", 48 - LettersWidth("PERFECT", 2) / 2, 33, 2, Color::White());
    else
        p.Star(48, 40, 14, 0.45f, Color::White());
    return p;
}

std::vector<Color> TasteColours(const GameData& gd, WaterType family, const std::string& order) {
    // The colours keep the order of the list. An id without a record adds none, so the result can
    // be shorter than the list, or empty, which the painters accept.
    std::vector<Color> colours;
    std::stringstream in(order);
    for (std::string part; std::getline(in, part, ',');) {
        // std::stoi throws on text without a number and on overflow. Catching inside the loop
        // drops that entry alone and lets the rest go on.
        try {
            if (const TasteBase* t = gd.tastesDict.Get({family, std::stoi(part)}))
                colours.push_back(HtmlOrFloats(t->tasteColor));
        } catch (...) {
            // a malformed entry shows no band; the data check reports it
        }
    }
    return colours;
}

Painter McFlurry(const std::vector<Color>& tastes) {
    Painter p(96, 96);
    // Without tastes the swirl is plain cream. A missing second or third taste falls back to the
    // first, so "1,2" gives a top in taste 1.
    const Color cream = tastes.empty() ? Rgb(1, 0.97f, 0.9f) : tastes.front();
    p.Polygon({{20, 64}, {76, 64}, {66, 8}, {30, 8}}, Rgb(0.95f, 0.4f, 0.45f));
    // The layers narrow from bottom to top, with the first taste lowest and widest.
    p.Ellipse(48, 68, 30, 12, cream);
    p.Ellipse(48, 78, 20, 10, tastes.size() > 1 ? tastes[1] : cream);
    p.Circle(48, 88, 7, tastes.size() > 2 ? tastes[2] : cream);
    return p;
}

// The stirring bar's pictures: the cup before and a McFlurry after.
Painter ChurnCup() {
    Painter p(96, 96);
    // The same outline as the McFlurry's cup, so the cup stays in place when one picture replaces
    // the other.
    p.Polygon({{20, 64}, {76, 64}, {66, 8}, {30, 8}}, Rgb(0.78f, 0.76f, 0.8f));
    p.Ellipse(48, 64, 28, 8, Rgb(0.62f, 0.6f, 0.66f));
    return p;
}

Painter Cone(const std::vector<Color>& tastes) {
    Painter p(96, 96);
    const Color cream = tastes.empty() ? Rgb(1, 0.97f, 0.9f) : tastes.front();
    p.Polygon({{28, 56}, {68, 56}, {48, 4}}, Rgb(0.88f, 0.68f, 0.4f));
    p.Ellipse(48, 60, 24, 10, cream);
    p.Ellipse(48, 70, 18, 9, tastes.size() > 1 ? tastes[1] : cream);
    p.Ellipse(48, 80, 11, 8, tastes.size() > 2 ? tastes[2] : cream);
    // The tip repeats the first taste whatever the number of tastes.
    p.Circle(48, 90, 4, cream);
    return p;
}

}  // namespace

SpritePtr PanelSprites::Get(const std::string& path) {
    // The first load of a deferred path is what runs its painter.
    return Resources::Load<Sprite>(path);
}

namespace {

// Half the widget's resolution is enough for a smooth edge once scaled.
SpritePtr SizedBox(const std::string& kind, Vec2 size, float radius) {
    // At least 4 pixels a side, so a tiny or zero size still gives a valid canvas. Halving drops
    // fractions.
    const int w = std::max(4, static_cast<int>(size.x / 2)), h = std::max(4, static_cast<int>(size.y / 2));
    // The name uses the rounded size, so a 101 x 40 widget becomes 50 x 20 pixels and shares
    // "100x40" with a 100 x 40 one.
    const std::string path = "UISprites/" + kind + "_" + std::to_string(w * 2) + "x" + std::to_string(h * 2);
    if (SpritePtr made = Resources::Load<Sprite>(path)) return made;
    Painter p(w, h);
    // The radius is halved along with the picture and held to half its shorter side, beyond which
    // the corners would overlap.
    const float r = std::min(radius / 2, std::min(w, h) / 2.0f);
    p.RoundBox(w / 2.0f, h / 2.0f, w / 2.0f, h / 2.0f, r, Color::White());
    auto sprite = Sprite::Create(Basename(path), p.Texture(Basename(path)));
    // Added ready-made rather than deferred, so the next request for this size finds it above.
    Resources::Add<Sprite>(path, sprite);
    return sprite;
}

}  // namespace

SpritePtr PanelSprites::RoundRectFor(Vec2 size, float radius) {
    return SizedBox("round_rect", size, radius);
}
SpritePtr PanelSprites::PillFor(Vec2 size) {
    // The shorter side is deliberately more than enough: for 200 x 60 it gives 60, halved to 30,
    // then held to 15, half the picture's height, which makes round ends.
    return SizedBox("pill", size, std::min(size.x, size.y));
}

void PanelSprites::RegisterFixed() {
    int count = 0;
    for (const std::string& path :
         {kRoundRect, kPill, kCircle, kStar, kStarFlash, kCoin, kFinger, kArrow, kGear, kRetry, kShop,
          kUpgrade, kVip, kBubble, kPopsicleTasteButtonBg, kSnapperBakeTasteButtonBg})
        Add(path, [path] { return Shape(path); }, false, count);

    // The flying coin shows one quarter of this texture: four coins turned a little differently.
    Painter quarters(128, 128);
    for (int q = 0; q < 4; ++q) {
        // q % 2 picks the column and the second half of the numbers the upper row: the centres are
        // (32, 32), (96, 32), (32, 96) and (96, 96).
        const float cx = 32 + 64 * (q % 2), cy = 32 + 64 * (q / 2.0f >= 1 ? 1 : 0);
        // The widths go 1, 0.8, 0.6 and 0.4 while the height stays, which looks like a coin
        // turning.
        const float squash = 1 - 0.2f * q;
        quarters.Ellipse(cx, cy, 30 * squash, 30, Darker(kGold, 0.8f));
        quarters.Ellipse(cx, cy, 25 * squash, 25, kGold);
        quarters.RoundBox(cx, cy, 4 * squash, 12, 3, Darker(kGold, 0.8f));
    }
    // Registered as a texture, not a sprite, and painted at once, unlike the deferred pictures
    // around it.
    Resources::Add<Texture2D>(kCoinQuarters, quarters.Texture("coin_quarters"));
    Add(kChurnCup, [] { return ChurnCup(); }, false, count);
    Add(kChurnMcFlurry, [] { return McFlurry({Rgb(1, 0.97f, 0.9f), Rgb(0.95f, 0.85f, 0.8f)}); }, false, count);

    struct TitleDef {
        const char* key;
        const char* word;
        Color colour;
        int stars;
    };
    // The stars are for the Chinese titles and the word for the English ones; 0 stars selects the
    // cross.
    const TitleDef titles[] = {{"good", "GOOD", Rgb(0.45f, 0.8f, 0.4f), 1},
                               {"great", "GREAT", Rgb(0.35f, 0.6f, 0.95f), 2},
                               {"perfect", "PERFECT", Rgb(1.0f, 0.7f, 0.2f), 3},
                               {"oops", "OOPS!", Rgb(0.6f, 0.6f, 0.66f), 0}};
    for (const char* lang : {"en", "cn"}) {
        const bool english = std::string(lang) == "en";
        for (const TitleDef& t : titles)
            Add(std::string("UISprites/title_") + t.key + "_" + lang,
                [t, english] { return Title(t.word, t.colour, t.stars, english); }, false, count);
        Add(std::string("UISprites/timescale_perfect_") + lang, [english] { return PerfectMarker(english); }, false, count);
    }
    const std::pair<const char*, Color> digitSets[] = {
        {"SpritePrefab/good-number/", Rgb(0.55f, 0.85f, 0.35f)},
        {"SpritePrefab/great-number/", Rgb(0.4f, 0.65f, 1.0f)}};
    for (const auto& set : digitSets) {
        // Named copies: lambdas may not capture structured bindings in every compiler the game meets.
        const char* folder = set.first;
        const Color colour = set.second;
        // The digit is the last part of the path, so a number can be shown by loading one sprite
        // for each character.
        for (char d = '0'; d <= '9'; ++d) Add(folder + std::string(1, d), [d, colour] { return Digit(d, colour); }, false, count);
        // The percent sign is spelled out in the path, while the picture is painted from the
        // character itself.
        Add(std::string(folder) + "percent", [colour] { return Digit('%', colour); }, false, count);
    }
    // The second argument is the state: 0 complete, 1 prepare, 2 incomplete. It has to agree with
    // the word in the path.
    Add(kStripDone, [] { return StripNode(false, 0); }, false, count);
    Add("UnlockPrefab/reward_progress_prepare", [] { return StripNode(false, 1); }, false, count);
    Add("UnlockPrefab/reward_progress_incomplete", [] { return StripNode(false, 2); }, false, count);
    Add("UnlockPrefab/reward_special_progress_prepare", [] { return StripNode(true, 1); }, false, count);
    Add("UnlockPrefab/reward_special_progress_incomplete", [] { return StripNode(true, 2); }, false, count);
    Add("UnlockPrefab/reward_special_progress_complete", [] { return StripNode(true, 0); }, false, count);
    for (int typeId = 1; typeId <= 5; ++typeId) {
        // Indexed by typeId - 1, so the order must match the cases of Gameplay.
        static const char* kNames[] = {"img_candy", "img_dip", "img_taiyaki", "img_cyclone",
                                       "img_icecreamcone"};
        Add(std::string("UnlockPrefab/NewPlay/locking/") + kNames[typeId - 1], [typeId] { return Gameplay(typeId, true); }, false,
            count);
        Add(std::string("UnlockPrefab/NewPlay/unlock/") + kNames[typeId - 1], [typeId] { return Gameplay(typeId, false); }, false,
            count);
    }
}

int PanelSprites::RegisterForData(const GameData& gd, bool onlyMissing) {
    int count = 0;
    // Pictures shared by several paths (a taste by its name and by its icon, a guest bubble of two
    // levels with the same order) are painted once.
    // Each is painted when first loaded; paint captures only values, as the data may be gone by then.
    auto painted = std::make_shared<std::map<std::string, std::shared_ptr<Texture2D>>>();
    // Paths already claimed in this call. The first record to use a path keeps it, and later ones
    // are skipped even if their picture would differ.
    std::set<std::string> done;
    auto add = [&](const std::string& path, const std::string& key, auto paint) {
        if (path.empty() || path.back() == '/' || !done.insert(path).second) return;
        if (onlyMissing && Resources::Has<Sprite>(path)) return;
        // Each closure holds a share of the texture map, which therefore lives on after this
        // function returns.
        Resources::AddDeferred<Sprite>(path, [painted, path, key, paint = std::move(paint)] {
            // The reference is to the map's own slot, empty at first use, so the texture painted
            // next is kept for other paths with this key. A key must hold whatever changes the
            // picture; otherwise two different pictures would share one texture.
            std::shared_ptr<Texture2D>& texture = (*painted)[key];
            if (!texture) texture = paint().Texture(key);
            // Each path gets its own sprite and name, even when the texture is shared.
            return Sprite::Create(Basename(path), texture);
        });
        ++count;
    };
    // Joins the kind and its numbers with slashes: id("glass", 3, 1) gives "glass/3/1".
    auto id = [](const char* kind, auto... parts) {
        std::string key = kind;
        ((key += '/', key += std::to_string(parts)), ...);
        return key;
    };

    // Tastes: the rows load folder + tasteName, the unlock panel folder + tasteIcon.
    for (const auto& [key, taste] : gd.tastesDict) {
        const WaterType family = key.first;
        const Color c = HtmlOrFloats(taste->tasteColor);
        const std::string folder = TasteRow::Folder(family);
        // The key holds the colour text, the family and the id, because the family chooses the
        // shape and the id chooses the mark.
        std::string look = taste->tasteColor;
        look += '/';
        look += std::to_string(static_cast<int>(family));
        look += '/';
        look += std::to_string(taste->id);
        // One painter serves both the open and the locked picture; it copies the values it needs.
        auto paint = [family, c, tasteId = taste->id](bool locked) {
            Painter p = family == WaterType::SnapperTasteOut  ? Fish(c, locked)
                        : family == WaterType::SnapperTasteIn ? Filling(c, locked)
                                                              : PopsiclePicture({c}, locked);
            // Added last, after the grey and the lock, so the mark looks the same on a locked
            // taste.
            TasteMark(p, 74, 76, tasteId);
            return p;
        };
        add(folder + taste->tasteName, "taste/" + look, [paint] { return paint(false); });
        // The same key as the line above, so name and icon share one texture. If both are the same
        // text, this call does nothing.
        add(folder + taste->tasteIcon, "taste/" + look, [paint] { return paint(false); });
        const std::string lockFolder =
            family == WaterType::SnapperTasteOut  ? "UnlockPrefab/TaiyakiTaste/color_lock/"
            : family == WaterType::SnapperTasteIn ? "UnlockPrefab/TaiyakiTaste/taste_lock/"
                                                  : "UnlockPrefab/PopsicleTaste/taste_lock/";
        // The locked picture needs its own key, since it differs from the open one in the same
        // colour.
        add(lockFolder + taste->tasteIcon, "taste_lock/" + look, [paint] { return paint(true); });
    }
    // Moulds: the rows and the unlock panel load folder + modelName.
    for (const auto& [key, model] : gd.foodModelsDict) {
        const bool fish = key.first == TargetFood::SnapperBake;
        const int number = ChoiceRows::ModelNumber(model->modelName);
        const std::string folder = ChoiceRows::ModelFolder(key.first);
        // A layout that cannot be parsed leaves type 0 and one region, which draws the cavity
        // without dividers.
        const std::optional<ModelParam> layout = ModelParam::Parse(model->param_);
        const int type = layout ? layout->regionType : 0;
        // Held to at least 1, as Mould divides by the number of regions.
        const int regions = layout ? std::max(1, layout->RegionCount()) : 1;
        add(folder + model->modelName, id("mould", number, int(fish), type, regions),
            [number, fish, type, regions] { return Mould(number, fish, false, type, regions); });
        add(folder + model->modelIcon, id("mould", number, int(fish), type, regions),
            [number, fish, type, regions] { return Mould(number, fish, false, type, regions); });
        // Filed under the model's name, whereas locked tastes are filed under their icon.
        add((fish ? "UnlockPrefab/TaiyakiModel/lock/" : "UnlockPrefab/PopsicleModel/lock/") +
                model->modelName,
            id("mould_lock", number, int(fish), type, regions),
            [number, fish, type, regions] { return Mould(number, fish, true, type, regions); });
    }
    for (const auto& [key, m] : gd.material_sDict) {
        const ToppingKind kind = ToppingKindOf(m->modelName, m->materialName);
        // The kind alone is the key, so toppings of the same kind share one texture.
        add("SpritePrefab/Seasoning/" + m->materialName, id("topping", int(kind)), [kind] { return Topping(kind); });
        add("SpritePrefab/Seasoning/" + m->materialIcon, id("topping", int(kind)), [kind] { return Topping(kind); });
    }
    for (TargetFood food : {TargetFood::McFlurry, TargetFood::ConeIceCream}) {
        const bool cone = food == TargetFood::ConeIceCream;
        // The cone flag is part of the key because both foods have their own table, where the same
        // id can occur.
        for (const auto& [key, g] : gd.GlassTable(food))
            add(ChoiceRows::GlassFolder(food) + g->glassIconName, id("glass", g->id, int(cone)),
                [id = g->id, cone] { return Glass(id, cone); });
        for (const auto& [key, sp] : gd.SpoonTable(food))
            add(ChoiceRows::SpoonFolder(food) + sp->spoonIconName, id("spoon", sp->id, int(cone)),
                [id = sp->id, cone] { return Spoon(id, cone); });
    }
    for (const auto& [key, pot] : gd.potDic) {
        // The pot type goes into the key, as pots of different types can share an id but look
        // different.
        const int kind = static_cast<int>(key.first);
        add("UnlockPrefab/Pot/" + pot->iconName, id("pot", kind, pot->id),
            [type = key.first, id = pot->id] { return PotPicture(type, id, false); });
        // The locked picture lies beside the open one, with "_lock" added to its name.
        add("UnlockPrefab/Pot/" + pot->iconName + "_lock", id("pot_lock", kind, pot->id),
            [type = key.first, id = pot->id] { return PotPicture(type, id, true); });
    }

    // The guest bubbles and the result panel's picture of the ordered food.
    for (const LevelData& level : gd.levelDatas)
        add("SpritePrefab/TargetPopsicle/" + level.targetIconName, "popsicle/" + level.tasteOrder,
            [colours = TasteColours(gd, WaterType::PopsicleWater, level.tasteOrder)] { return PopsiclePicture(colours); });
    // The order text is the key, so levels with the same order share a picture. The colours are
    // looked up now, while gd is at hand, and stored in the closure.
    for (const LevelData& level : gd.mcFlurryLevelDatas)
        add("SpritePrefab/TargetPopsicle/" + level.targetIconName, "mcflurry/" + level.tasteOrder,
            [colours = TasteColours(gd, WaterType::McFlurryTaste, level.tasteOrder)] { return McFlurry(colours); });
    // Cones take their colours from the McFlurry tastes too; the "cone/" prefix keeps the same
    // order from sharing the cup's texture.
    for (const LevelData& level : gd.coneIceCreamLevelDatas)
        add("SpritePrefab/TargetPopsicle/" + level.targetIconName, "cone/" + level.tasteOrder,
            [colours = TasteColours(gd, WaterType::McFlurryTaste, level.tasteOrder)] { return Cone(colours); });
    for (const LevelData& level : gd.snapperBakeLevelDatas) {
        const TasteBase* crust = gd.tastesDict.Get({WaterType::SnapperTasteOut, level.tasteOut});
        // Without a record for the crust taste the fish gets a plain batter colour.
        const Color c = crust ? HtmlOrFloats(crust->tasteColor) : Rgb(0.95f, 0.8f, 0.55f);
        // The crust alone decides the picture, so levels that differ only in other ways share it.
        // It is registered in two folders under one key.
        add("SpritePrefab/TargetSnapperBake/" + level.targetIconName, id("fish", level.tasteOut),
            [c] { return Fish(c); });
        add("SpritePrefab/TargetPopsicle/" + level.targetIconName, id("fish", level.tasteOut),
            [c] { return Fish(c); });
    }
    // The number of paths registered by this call; skipped paths do not count, and none of these
    // pictures needs to have been painted yet.
    return count;
}

}  // namespace df
