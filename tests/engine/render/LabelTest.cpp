#include "RenderTestScene.h"

#include "engine/render/FontLibrary.h"
#include "engine/render/Label.h"
#include "engine/render/SdlDrawContext.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Label;
using namespace rendertest;

// Pixels of an image that differ from black, inside a box of pixels (rows from the top).
int LitPixels(const engine::Image& img, int x0, int y0, int x1, int y1) {
    int lit = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const auto c = img.At(x, y);
            if (c.r + c.g + c.b > 0.3f) ++lit;
        }
    return lit;
}

class LabelTest : public RenderScene {
protected:
    Label* Make(const std::string& text, engine::Vec3 at, float size = 1.0f) {
        GameObject* go = GameObject::Create("label");
        go->transform().SetPosition(at);
        auto* l = go->AddComponent<Label>(text);
        l->fontSize = size;
        return l;
    }
};

TEST_F(LabelTest, LatinAndKoreanTextBothDraw) {
    struct Case {
        const char* text;
        const char* font;
    };
    const Case cases[] = {{"Stage 12", "default"}, {"스테이지 클리어", "cjk"}, {"ステージ", "cjk"}, {"Уровень", "default"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::FontLibrary::Instance().Choose("", c.text), c.font);
        Label* l = Make(c.text, {0, 0, 0});
        const auto img = Frame();
        // The text is centred on its position: pixels around the centre, none far below.
        EXPECT_GT(LitPixels(img, 0, 64, 90, 96), 20);
        EXPECT_EQ(LitPixels(img, 0, 130, 90, 160), 0);
        EXPECT_GT(l->printedSize().x, 0);
        GameObject::Destroy(&l->gameObject());
        engine.Step();
    }
}

TEST_F(LabelTest, ColourOutlineAndAlignment) {
    Label* l = Make("IIII", {0, 0, 0}, 2.0f);
    l->SetColor(kGreen);
    auto img = Frame();
    int green = 0, red = 0;
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 90; ++x) {
            const auto c = img.At(x, y);
            if (c.g > 0.8f && c.r < 0.2f) ++green;
            if (c.r > 0.8f && c.g < 0.2f) ++red;
        }
    EXPECT_GT(green, 20);
    EXPECT_EQ(red, 0);

    l->outlineColor = kRed;
    l->outlineWidth = 0.15f;
    img = Frame();
    red = 0;
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 90; ++x)
            if (img.At(x, y).r > 0.8f && img.At(x, y).g < 0.2f) ++red;
    EXPECT_GT(red, 10);

    // Left alignment: the text starts at the position and runs right.
    l->outlineWidth = 0;
    l->alignment = engine::TextAlignment::Left;
    img = Frame();
    EXPECT_EQ(LitPixels(img, 0, 0, 44, 160), 0);
    EXPECT_GT(LitPixels(img, 46, 0, 90, 160), 10);
    l->alignment = engine::TextAlignment::Right;
    img = Frame();
    EXPECT_GT(LitPixels(img, 0, 0, 44, 160), 10);
    EXPECT_EQ(LitPixels(img, 47, 0, 90, 160), 0);
}

TEST_F(LabelTest, UnchangedTextIsRenderedOnce) {
    Label* l = Make("Score 100", {0, 0, 0});
    engine.StepFrames(3);
    const size_t cached = backend.context().cachedTextCount();
    engine.StepFrames(5);
    EXPECT_EQ(backend.context().cachedTextCount(), cached);
    l->SetText("Score 200");
    engine.Step();
    EXPECT_EQ(backend.context().cachedTextCount(), cached + 1);
    // A small pop in scale reuses the nearest ladder size.
    for (float s : {1.0f, 1.01f, 1.02f}) {
        l->transform().SetLocalScale({s, s, 1});
        engine.Step();
    }
    EXPECT_LE(backend.context().cachedTextCount(), cached + 2);
}

TEST_F(LabelTest, WrappingAndShrinkingRespectMaxWidth) {
    Label* l = Make("one two three four five", {0, 0, 0}, 0.6f);
    const float wide = l->printedSize().x;
    l->maxWidth = 3;
    EXPECT_LE(l->printedSize().x, 3.05f);
    EXPECT_GT(l->printedSize().y, 0.6f * 1.5f); // more than one line
    l->shrinkToFit = true;
    EXPECT_NEAR(l->printedSize().x, 3, 0.05f);
    EXPECT_LT(l->printedSize().y, 0.6f * 1.5f);
    EXPECT_GT(wide, 3);
    const auto img = Frame();
    EXPECT_EQ(LitPixels(img, 0, 0, 45 - 26, 160), 0); // nothing beyond 1.5 units left
}

// Texts given to come are rendered ahead while the label is drawn, one a frame, each once,
// the way the label would draw them (outlined, shrunk to fit): showing one later renders
// nothing new, and the screen meanwhile is the label's own text.
TEST_F(LabelTest, TextsToComeAreRenderedAheadOneAFrame) {
    struct Case {
        const char* name;
        bool shrinkToFit;
    };
    for (const Case c : {Case{"plain, outlined", false}, Case{"shrunk to fit", true}}) {
        SCOPED_TRACE(c.name);
        Label* l = Make("17", {0, 0, 0});
        l->outlineWidth = 0.08f;
        l->maxWidth = c.shrinkToFit ? 1.2f : 0;
        l->shrinkToFit = c.shrinkToFit;
        const engine::Image alone = Frame();
        const size_t cached = backend.context().cachedTextCount();
        l->PrepareTexts({"52", "17", "187 and more"});
        EXPECT_TRUE(Frame().rgba == alone.rgba);
        EXPECT_EQ(backend.context().cachedTextCount(), cached + 1);
        engine.StepFrames(3); // "17" is there already
        EXPECT_EQ(l->textsToPrepare(), 0u);
        EXPECT_EQ(backend.context().cachedTextCount(), cached + 2);
        EXPECT_TRUE(render.ReadScreen().rgba == alone.rgba);
        for (const char* next : {"52", "187 and more"}) {
            l->SetText(next);
            engine.Step();
            EXPECT_EQ(backend.context().cachedTextCount(), cached + 2) << next;
        }
        GameObject::Destroy(&l->gameObject());
        engine.StepFrames(2);
    }
}

// An outlined text rendered ahead takes two frames, its fill and then its outline; shown
// after the first, it is drawn whole, as it is once both are there.
TEST_F(LabelTest, AnOutlinedTextRenderedAheadIsWholeWhenShownHalfWay) {
    Label* l = Make("17", {0, 0, 0});
    l->outlineWidth = 0.08f;
    Frame();
    const int made = backend.context().made().texts;
    l->PrepareTexts({"52"});
    Frame();
    EXPECT_EQ(backend.context().made().texts, made + 1);
    EXPECT_EQ(l->textsToPrepare(), 1u); // its outline is still to come
    l->SetText("52");
    const engine::Image halfWay = Frame();
    EXPECT_EQ(l->textsToPrepare(), 0u);
    EXPECT_TRUE(halfWay.rgba == Frame().rgba);
    EXPECT_EQ(backend.context().made().texts, made + 1);
}

// Texts another label will show (not drawn yet) are rendered ahead in that label's size and
// outline while this one is drawn: showing them there renders nothing new. A style label
// that is gone drops its texts.
TEST_F(LabelTest, TextsOfAnotherLabelAreRenderedAheadInItsStyle) {
    Label* l = Make("17", {0, 0, 0});
    Label* sign = Make("", {1, 2, 0}, 0.7f);
    sign->outlineWidth = 0.05f;
    sign->gameObject().SetActive(false);
    Frame();
    const size_t cached = backend.context().cachedTextCount();
    l->PrepareTextsOf(*sign, {"COMING SOON", "40"});
    engine.StepFrames(4); // a fill and an outline a frame
    EXPECT_EQ(l->textsToPrepare(), 0u);
    EXPECT_EQ(backend.context().cachedTextCount(), cached + 2);
    sign->gameObject().SetActive(true);
    for (const char* next : {"COMING SOON", "40"}) {
        sign->SetText(next);
        engine.Step();
        EXPECT_EQ(backend.context().cachedTextCount(), cached + 2) << next;
    }
    Label* gone = Make("", {1, 2, 0}, 0.9f);
    l->PrepareTextsOf(*gone, {"never"});
    GameObject::Destroy(&gone->gameObject());
    engine.StepFrames(2);
    EXPECT_EQ(l->textsToPrepare(), 0u);
    EXPECT_EQ(backend.context().cachedTextCount(), cached + 2);
}

// A label whose button pops in scale: its sizes over the button's range are rendered on its
// first draw (which draws what it drew before), and the pop through uneven steps, up and
// down, renders no text of its own, whatever the label's outline, wrap or fit.
TEST_F(LabelTest, SizesOfAScaleRangeAreRenderedOnTheFirstDraw) {
    struct Case {
        const char* name;
        const char* text;
        float maxWidth;
        bool shrinkToFit;
    };
    for (const Case c : {Case{"outlined", "PLAY", 0, false}, Case{"wrapped", "PLAY ON", 2.5f, false},
                         Case{"shrunk to fit", "PLAY NOW", 3.0f, true}}) {
        SCOPED_TRACE(c.name);
        GameObject* button = GameObject::Create("button");
        button->transform().SetLocalScale({0.07f, 0.07f, 1});
        Label* l = Make(c.text, {0, 0, 0}, 1.5f);
        l->transform().SetParent(&button->transform(), false);
        l->outlineWidth = 0.12f;
        l->maxWidth = c.maxWidth;
        l->shrinkToFit = c.shrinkToFit;
        const engine::Image alone = Frame();
        const int made = backend.context().made().texts;
        l->PrepareScales(*button, 0, 1.15f);
        EXPECT_TRUE(Frame().rgba == alone.rgba);
        EXPECT_GT(backend.context().made().texts, made + 5);
        const int prepared = backend.context().made().texts;
        for (float s = 0.05f; s < 1.15f; s += 0.0731f) {
            button->transform().SetLocalScale({s, s, 1});
            engine.Step();
        }
        for (float s = 1.15f; s > 0.95f; s -= 0.017f) {
            button->transform().SetLocalScale({s, s, 1});
            engine.Step();
        }
        EXPECT_EQ(backend.context().made().texts, prepared);
        GameObject::Destroy(button);
        engine.StepFrames(2);
    }
}

// Sizes are rendered again for a new text and, once shown again, for those the cache let go
// while the label was hidden; not at all once the scaled object is gone.
TEST_F(LabelTest, SizesOfAScaleRangeFollowTheTextAndTheScaledObject) {
    GameObject* button = GameObject::Create("button");
    Label* l = Make("GO", {0, 0, 0}, 1.5f);
    l->transform().SetParent(&button->transform(), false);
    l->PrepareScales(*button, 0.9f, 1.1f);
    const int before = backend.context().made().texts;
    Frame();
    int made = backend.context().made().texts;
    const int sizes = made - before;
    EXPECT_EQ(sizes, 3);
    button->SetActive(false);
    engine.StepFrames(3700); // past the time an unused text is kept
    button->SetActive(true);
    Frame();
    EXPECT_EQ(backend.context().made().texts, made + sizes);
    button->transform().SetLocalScale({1.1f, 1.1f, 1});
    Frame();
    EXPECT_EQ(backend.context().made().texts, made + sizes);
    made = backend.context().made().texts;
    l->SetText("STOP");
    Frame();
    EXPECT_GT(backend.context().made().texts, made + 1);
    made = backend.context().made().texts;
    Frame();
    EXPECT_EQ(backend.context().made().texts, made);
    GameObject* other = GameObject::Create("other");
    l->PrepareScales(*other, 0.5f, 3);
    GameObject::Destroy(other);
    engine.Step();
    l->SetText("WAIT");
    Frame();
    EXPECT_EQ(backend.context().made().texts, made + 1);
}

TEST_F(LabelTest, EmptyTextDrawsNothing) {
    Make("", {0, 0, 0});
    const auto img = Frame();
    EXPECT_EQ(LitPixels(img, 0, 0, 90, 160), 0);
}

} // namespace
