/*
 * Registers the obstacle sprites as painting functions under fixed names, which the panel
 * templates then refer to. Reg registers a sprite on a square canvas, Layered a numbered run of
 * them from 1 up, and Register goes through the kinds one after another. Painters capture their
 * colours and numbers by value, because the sprite library is handed the functions and may run
 * them after Register has returned. Names built here must match those from Numbered and
 * CrackerSprites and the literal ones in the templates.
 */
#include "pieces/panels/PanelSprites.h"

#include "board/BoardSprites.h"
#include "board/MatchDefine.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpritePainter.h"

#include <algorithm>
#include <functional>

namespace PanelSprites {
namespace {
using engine::Color;
using engine::SpritePainter;
using engine::Vec2;

constexpr int kPx = BoardSprites::SpritePx;
constexpr float kCellWorld = MatchDefine::BoardWidth;
constexpr float kPitch = MatchDefine::BoardWidth;

// Index c here goes with kColorNames[c]; the cracker loop relies on both having six entries in the
// same order.
const Color kPieceColors[] = {
    Color::FromBytes(230, 60, 60), Color::FromBytes(245, 205, 40), Color::FromBytes(70, 190, 80),
    Color::FromBytes(60, 120, 230), Color::FromBytes(160, 80, 200), Color::FromBytes(245, 140, 40),
};
const char* const kColorNames[] = {"red", "yellow", "green", "blue", "purple", "orange"};

// Small pips along the bottom edge tell the layers left at a glance.
void Pips(SpritePainter& p, int n, Color c) {
    const float r = 4.5f, gap = 12;
    // Centres the row: 3 pips sit at -12, 0 and +12 pixels from the middle, and none are drawn for
    // n = 0.
    const float x0 = kPx * 0.5f - (n - 1) * gap * 0.5f;
    for (int i = 0; i < n; ++i) p.FillCircle({x0 + i * gap, kPx - 9.0f}, r, c);
}

void Reg(const std::string& name, Vec2 world, std::function<void(SpritePainter&)> paint) {
    engine::SpriteLibrary::Instance().Register(name, kPx, kPx, world, [paint](SpritePainter& p) {
        p.Clear();
        paint(p);
    });
}

void Layered(const std::string& stem, int count, std::function<void(SpritePainter&, int)> paint) {
    for (int n = 1; n <= count; ++n)
        Reg(stem + "_" + std::to_string(n), {kCellWorld, kCellWorld}, [paint, n](SpritePainter& p) { paint(p, n); });
}
} // namespace

// Must build names just as Layered does, with numbers from 1; a larger count than Layered was
// given would name sprites that were not registered.
std::vector<std::string> Numbered(const std::string& stem, int count) {
    std::vector<std::string> out;
    for (int n = 1; n <= count; ++n) out.push_back(stem + "_" + std::to_string(n));
    return out;
}

std::vector<std::string> CrackerSprites() {
    std::vector<std::string> out;
    for (const char* c : kColorNames) out.push_back(std::string("cracker_") + c);
    return out;
}

void Register() {
    const Vec2 cell{kCellWorld, kCellWorld};
    // Under the piece: a wafer tile that darkens with its layers.
    Layered("wafer", MaxLayers, [](SpritePainter& p, int n) {
        // k runs from 0.48 with one layer to 1.0 with five, taking red from about 0.51 to 0.95, so
        // the tile's colour weakens as layers go.
        const float k = 0.35f + 0.13f * n;
        p.FillRoundedRect(2, 2, kPx - 4, kPx - 4, 8, Color{0.85f * k + 0.1f, 0.62f * k + 0.05f, 0.3f * k, 0.9f});
        // Grooves at 16, 32 and 48 pixels both ways; the step is fixed and does not follow kPx.
        for (int i = 1; i < 4; ++i) {
            p.FillRoundedRect(4, i * 16 - 1, kPx - 8, 2, 1, Color{0.4f, 0.25f, 0.1f, 0.6f});
            p.FillRoundedRect(i * 16 - 1, 4, 2, kPx - 8, 1, Color{0.4f, 0.25f, 0.1f, 0.6f});
        }
        Pips(p, n, Color::FromBytes(255, 240, 200));
    });
    // Over the piece: bars of a cage that thicken with its hits.
    auto cage = [](Color bar) {
        return [bar](SpritePainter& p, int n) {
            // Bars are 4.5 pixels wide at one layer and 10.5 at five; centred 16 pixels apart,
            // they still leave gaps of 5.5.
            const float w = 3.0f + 1.5f * n;
            for (int i = 1; i <= 3; ++i) p.FillRoundedRect(i * 16 - w / 2, 2, w, kPx - 4, w / 2, bar);
            p.Stroke(SpritePainter::Shape::RoundedRect(3, 3, kPx - 6, kPx - 6, 8), 2 + n, bar);
            Pips(p, n, Color{1, 1, 1, 0.95f});
        };
    };
    Layered("lolly_cage", MaxLayers, cage(Color::FromBytes(240, 110, 170, 230)));
    Layered("ice_cage", MaxLayers, [](SpritePainter& p, int n) {
        // Opacity goes from 0.35 with one layer to 0.75 with five, so the piece below still shows
        // through.
        p.FillRoundedRect(2, 2, kPx - 4, kPx - 4, 10, Color{0.7f, 0.9f, 1.0f, 0.25f + 0.1f * n});
        p.Stroke(SpritePainter::Shape::RoundedRect(3, 3, kPx - 6, kPx - 6, 10), 2 + n, Color{0.9f, 0.97f, 1, 0.9f});
        Pips(p, n, Color{1, 1, 1, 0.95f});
    });
    // In place of a piece.
    Layered("bread", MaxLayers, [](SpritePainter& p, int n) {
        // Fewer layers mean a smaller loaf: the side margin is 2.5 pixels at five layers and 8.5
        // at one.
        const float inset = 10 - n * 1.5f;
        p.FillRoundedRect(inset, inset + 4, kPx - 2 * inset, kPx - 2 * inset - 4, 14, Color::FromBytes(205, 140, 70));
        p.FillRoundedRect(inset + 4, inset, kPx - 2 * inset - 8, 14, 7, Color::FromBytes(235, 180, 100));
        Pips(p, n, Color::FromBytes(120, 70, 30));
    });
    // Here n picks one of three stone colours, and no pips are drawn.
    Layered("fixed", 3, [](SpritePainter& p, int n) {
        const Color stone = n == 1 ? Color::FromBytes(110, 110, 125) : n == 2 ? Color::FromBytes(95, 80, 70)
                                                                              : Color::FromBytes(70, 90, 80);
        p.FillRoundedRect(2, 2, kPx - 4, kPx - 4, 6, stone);
        p.Stroke(SpritePainter::Shape::RoundedRect(4, 4, kPx - 8, kPx - 8, 5), 3, Color{0, 0, 0, 0.35f});
    });
    for (int c = 0; c < 6; ++c) {
        const Color fill = kPieceColors[c];
        Reg(std::string("cracker_") + kColorNames[c], cell, [fill](SpritePainter& p) {
            p.FillRoundedRect(6, 6, kPx - 12, kPx - 12, 6, Color::FromBytes(230, 200, 150));
            p.FillCircle({kPx * 0.5f, kPx * 0.5f}, kPx * 0.22f, fill);
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) p.FillCircle({14.0f + i * 18, 14.0f + j * 18}, 2, Color{0.5f, 0.35f, 0.2f, 1});
        });
    }
    Reg("creator", cell, [](SpritePainter& p) {
        p.Stroke(SpritePainter::Shape::Circle({kPx * 0.5f, kPx * 0.5f}, kPx * 0.42f), 4, Color{1, 0.85f, 0.3f, 0.9f});
    });
    Reg("creator_handle", {kCellWorld * 0.5f, kCellWorld * 0.5f}, [](SpritePainter& p) {
        p.FillPolygon(SpritePainter::Star({kPx * 0.5f, kPx * 0.5f}, 4, kPx * 0.45f, kPx * 0.15f), Color{1, 0.9f, 0.4f, 1});
    });
    Reg("creator_empty", cell, [](SpritePainter& p) {
        p.Stroke(SpritePainter::Shape::Circle({kPx * 0.5f, kPx * 0.5f}, kPx * 0.42f), 3, Color{1, 1, 1, 0.5f});
    });
    auto gate = [](Color c) {
        // The canvas is square but shown at half height, so the 10-pixel bar looks 5 pixels thick
        // beside a full-cell sprite.
        return [c](SpritePainter& p) { p.FillRoundedRect(4, kPx * 0.5f - 5, kPx - 8, 10, 5, c); };
    };
    Reg("warp_in", {kCellWorld, kCellWorld * 0.5f}, gate(Color::FromBytes(80, 220, 255, 230)));
    Reg("warp_out", {kCellWorld, kCellWorld * 0.5f}, gate(Color::FromBytes(255, 150, 240, 230)));
    Reg("food_arrive", {kCellWorld, kCellWorld * 0.5f}, gate(Color::FromBytes(255, 230, 90, 230)));
    // Jam runs over the tile frame by frame; the last frame is the resting coat.
    auto jam = [](Color c) {
        return [c](SpritePainter& p, int n) {
            // Half the side grows from 0.185 of the canvas in frame 1 to 0.51 in frame 6, which
            // takes the last frame just past the edges.
            const float r = kPx * (0.12f + 0.065f * n);
            p.Fill(SpritePainter::Shape::RoundedRect(kPx * 0.5f - r, kPx * 0.5f - r, 2 * r, 2 * r, r * 0.5f), c);
        };
    };
    Layered("jam", JamFrames, jam(Color::FromBytes(200, 30, 90, 170)));
    Layered("jam_pvp", JamFrames, jam(Color::FromBytes(40, 110, 220, 170)));
    // Colours are crossed with those of own jam: enemy_jam has the blue of jam_pvp and
    // enemy_jam_pvp the red of jam, so the two kinds differ in either set.
    Reg("enemy_jam", cell, [](SpritePainter& p) {
        p.FillRoundedRect(3, 3, kPx - 6, kPx - 6, 14, Color::FromBytes(40, 110, 220, 170));
    });
    Reg("enemy_jam_pvp", cell, [](SpritePainter& p) {
        p.FillRoundedRect(3, 3, kPx - 6, kPx - 6, 14, Color::FromBytes(200, 30, 90, 170));
    });
    // A stele's picture covers its cells: sprite n is stele type n (2x1, 1x2, 2x2, 3x2, 2x3).
    const Vec2 stele[] = {{2, 1}, {1, 2}, {2, 2}, {3, 2}, {2, 3}};
    for (int t = 0; t < 5; ++t) {
        const Vec2 size = stele[t];
        // Registered directly because Reg's canvas is kPx square; this painter therefore clears
        // for itself and takes its size from the canvas. Type 4 gets 3 by 2 canvases of pixels and
        // a world size 0.08 short of 3 by 2 pitches.
        engine::SpriteLibrary::Instance().Register(
            "stele_" + std::to_string(t + 1), kPx * static_cast<int>(size.x), kPx * static_cast<int>(size.y),
            {kPitch * size.x - 0.08f, kPitch * size.y - 0.08f}, [](SpritePainter& p) {
                p.Clear();
                const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
                p.FillRoundedRect(4, 4, w - 8, h - 8, 12, Color::FromBytes(150, 160, 180));
                p.Stroke(SpritePainter::Shape::RoundedRect(8, 8, w - 16, h - 16, 10), 4, Color::FromBytes(250, 220, 120));
                p.FillCircle({w * 0.5f, h * 0.5f}, std::min(w, h) * 0.2f, Color::FromBytes(250, 220, 120));
            });
    }
    // Opacity rises from 0.63 at one layer to 0.95 at five, so what lies below shows through more
    // with each layer lost.
    Layered("stele_hide", MaxLayers, [](SpritePainter& p, int n) {
        p.FillRoundedRect(1, 1, kPx - 2, kPx - 2, 4, Color{0.45f, 0.35f, 0.25f, 0.55f + 0.08f * n});
        Pips(p, n, Color::FromBytes(255, 230, 170));
    });
    // A cake part: sprite n for n hits it can still take plus one.
    Layered("cake", MaxLayers, [](SpritePainter& p, int n) {
        p.FillRoundedRect(2, 2, kPx - 4, kPx - 4, 6, Color::FromBytes(250, 215, 225));
        p.FillRoundedRect(2, 2, kPx - 4, 16, 6, Color::FromBytes(230, 90, 120));
        // One fewer than n: sprite 4 shows 3 pips and sprite 1 none.
        Pips(p, std::max(0, n - 1), Color::FromBytes(180, 40, 80));
    });
    // Ice cream: a scoop a layer; the "_b" frame of its idle loop sits a little higher.
    auto icecream = [](float lift) {
        return [lift](SpritePainter& p, int n) {
            // Scoops go up 14 pixels each and shrink from radius 16 to 14 to 12, with the cone
            // painted last over the lowest one. The lift moves the scoops but not the cone.
            for (int i = 0; i < n; ++i)
                p.FillCircle({kPx * 0.5f, kPx - 18.0f - i * 14 - lift}, 16 - i * 2.0f,
                             i % 2 ? Color::FromBytes(250, 200, 220) : Color::FromBytes(250, 245, 230));
            p.FillPolygon({{kPx * 0.5f - 12, kPx - 22.0f}, {kPx * 0.5f + 12, kPx - 22.0f}, {kPx * 0.5f, kPx - 2.0f}},
                          Color::FromBytes(210, 160, 90));
        };
    };
    Layered("icecream", 3, icecream(0));
    // Names pair with those from Layered: icecream_2 and icecream_2_b make one idle loop, with the
    // scoops 2 pixels higher in the second.
    for (int n = 1; n <= 3; ++n)
        Reg("icecream_" + std::to_string(n) + "_b", cell, [icecream, n](SpritePainter& p) { icecream(2)(p, n); });
    Reg("icecream_creator", cell, [](SpritePainter& p) {
        p.FillRoundedRect(4, 4, kPx - 8, kPx - 8, 10, Color::FromBytes(150, 200, 240));
        p.FillCircle({kPx * 0.5f, kPx * 0.45f}, 14, Color::FromBytes(250, 245, 230));
    });
}
} // namespace PanelSprites
