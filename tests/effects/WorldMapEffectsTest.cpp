// The world map's decorations: lava, lotus, plant, animator start, backdrop and fade-in.
#include "effects/Background.h"
#include "effects/WorldMapAnimSelecter.h"
#include "effects/csEffLava.h"
#include "effects/csEffPlant.h"
#include "effects/csLotusAnim.h"
#include "effects/spriteAlpha.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UISprite.h"
#include "ui/meta/worldmap/WorldMapScenery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vec3;

// Each test gets a fresh engine whose frames last 0.05 s, so 20 frames make one second and the
// frame counts below can be read as times.
struct WorldMapEffectsTest : ::testing::Test {
    engine::Engine engine;
    WorldMapEffectsTest() { engine.SetClock(std::make_unique<engine::FixedClock>(0.05f)); }
};

// A pool of three slots, slot i being the blob and the bubble at index i. The fixture watches the
// blobs from outside to learn when a slot starts, and compares the queue of free slots with the
// number running.
struct LavaTest : WorldMapEffectsTest {
    GameObject* pool = nullptr;
    csEffLava* lava = nullptr;
    std::vector<GameObject*> ups, bubbles;
    std::vector<bool> wasUp;
    std::vector<double> starts;

    void SetUp() override {
        pool = GameObject::Create("Lava");
        pool->SetActive(false);
        lava = pool->AddComponent<csEffLava>();
        // Equal limits take the chance out of the timing: a blob lasts exactly 1 s. The sizes may
        // still vary, as no check depends on them.
        lava->minTime = lava->maxTime = 1;
        lava->minSize = 0.8f;
        lava->maxSize = 1.2f;
        lava->bubbleScale = 1.5f;
        for (int i = 0; i < 3; ++i) {
            // Blob and bubble are added in the same pass so that their indexes agree in both
            // lists.
            ups.push_back(GameObject::Create("Up", &pool->transform()));
            ups.back()->AddComponent<engine::UISprite>();
            bubbles.push_back(GameObject::Create("Bubble", &pool->transform()));
            bubbles.back()->AddComponent<engine::UISprite>();
            lava->LavaUps.emplace_back(ups.back());
            lava->LavaBubbles.emplace_back(bubbles.back());
        }
        wasUp.assign(3, false);
    }
    // One frame, noting every blob that rose in it.
    void Frame() {
        engine.StepFrames(1);
        Note();
    }
    // Separate from Frame so that a test can also record blobs that are up right after the
    // activation, before any frame has passed.
    void Note() {
        for (size_t i = 0; i < 3; ++i) {
            const bool up = ups[i]->activeSelf();
            // Only the change from hidden to shown counts as a start. It is stamped with the time
            // at the end of the frame, so it is exact to one frame, 0.05 s.
            if (up && !wasUp[i]) starts.push_back(engine::Time::time);
            wasUp[i] = up;
        }
    }
    // Every slot is either free (once) or running, never both nor twice.
    void ExpectEachSlotOnce() {
        // Sorted in a copy, because the order of the real queue decides which slot goes next.
        // Sorting puts equal indexes side by side, where adjacent_find sees them.
        std::vector<int> slots(lava->m_availableIndexs.begin(), lava->m_availableIndexs.end());
        std::sort(slots.begin(), slots.end());
        EXPECT_TRUE(std::adjacent_find(slots.begin(), slots.end()) == slots.end()) << "a slot queued twice";
        // Catches a lost slot, which would make the sum smaller than three and leave the lava with
        // fewer blobs for good.
        EXPECT_EQ(static_cast<int>(slots.size()) + lava->runningSlots(), 3);
    }
};

TEST_F(LavaTest, ThreeSlotsStartAtMostOneEveryMinDelayAndNeverMoreThanThree) {
    pool->SetActive(true);
    Note();
    // 120 frames are 6 s, about three rounds of a 2 s slot, so slots are reused while the checks
    // run.
    for (int f = 0; f < 120; ++f) {
        Frame();
        EXPECT_LE(lava->runningSlots(), 3);
        ExpectEachSlotOnce();
    }
    // The fourth start is read below; stopping here avoids reading past the end of the list. The
    // 0.06 s allowed there is one frame and a little rounding.
    ASSERT_GE(starts.size(), 4u);
    for (size_t i = 1; i < starts.size(); ++i) EXPECT_GE(starts[i] - starts[i - 1], 0.2 - 1e-6) << i;
    // A slot runs its blob (1 s), its bubble (0.5 s) and a rest (0.5 s): the fourth start
    // waits for the first slot to be free again.
    EXPECT_GE(starts[3] - starts[0], 2.0 - 0.06);
    for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(ups[i]->activeSelf() && bubbles[i]->activeSelf()) << "blob or bubble";
}

TEST_F(LavaTest, HiddenAndShownMidBurstEachSlotIsQueuedOnce) {
    pool->SetActive(true);
    // Starts lie at least 0.2 s apart, so 0.35 s leaves room for two and the third slot is still
    // waiting in the queue.
    for (int f = 0; f < 7; ++f) Frame(); // 0.35 s: two slots running
    ASSERT_EQ(lava->runningSlots(), 2);
    pool->SetActive(false);
    EXPECT_EQ(lava->runningSlots(), 0) << "its sequences are killed";
    // 3 s hidden is longer than a whole round. A sequence that outlived the hiding would hand back
    // its slot in this time and put it in the queue twice.
    engine.StepFrames(60);
    pool->SetActive(true);
    for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(bubbles[i]->activeSelf()) << "all pieces hidden again";
    ExpectEachSlotOnce();
    for (int f = 0; f < 160; ++f) {
        Frame();
        ExpectEachSlotOnce();
    }

    // Also hidden by its component alone, in the middle of a bubble.
    lava->SetEnabled(false);
    // No frame passes in between, so the slots must be put in order by the switching itself, not
    // by a later update.
    lava->SetEnabled(true);
    ExpectEachSlotOnce();
}

// Hiding a lotus in mid-sway must not shift its home. If it took the place where it was hidden as
// the new one, it would wander further off with each showing.
TEST_F(WorldMapEffectsTest, ALotusDriftsAndIsBackAtItsPlaceWhenShownAgain) {
    const Vec3 home{10, 5, 0};
    GameObject* go = GameObject::Create("Lotus");
    go->transform().SetLocalPosition(home);
    go->SetActive(false);
    auto* lotus = go->AddComponent<csLotusAnim>();
    lotus->minTime = lotus->maxTime = 1;
    lotus->minMoveRange = lotus->maxMoveRange = 20;
    lotus->delay = 1;
    go->SetActive(true);
    engine.StepFrames(50);
    EXPECT_NE(go->transform().localPosition().x, home.x) << "it wanders";
    engine.StepFrames(10); // in the middle of a sway
    go->SetActive(false);
    engine.StepFrames(7);
    go->SetActive(true);
    // Checked before any frame is stepped: the return happens on being shown, not on the next
    // update.
    EXPECT_EQ(go->transform().localPosition(), home);
    // The new sway alone moves it: a second in, it is a whole range to one side.
    engine.StepFrames(21);
    const Vec3 p = go->transform().localPosition();
    // The side is left to chance, so only the distance is compared. The drift is sideways alone
    // and the height must stay exactly the same.
    EXPECT_NEAR(std::abs(p.x - home.x), 20, 0.5f) << p.x;
    EXPECT_EQ(p.y, home.y);
}

TEST_F(WorldMapEffectsTest, ThePlantPlaysTheParticlesAmongItsChildren) {
    GameObject* plant = GameObject::Create("Plant");
    GameObject* fx = GameObject::Create("Spores", &plant->transform());
    auto* ps = fx->AddComponent<engine::ParticleSystem>();
    auto* eff = plant->AddComponent<csEffPlant>();
    // The particle system is looked up by the first frame; the test never assigns it.
    engine.StepFrames(1);
    ASSERT_EQ(eff->ps_eff.Get(), ps);
    EXPECT_FALSE(ps->isPlaying());
    eff->playEff();
    EXPECT_TRUE(ps->isPlaying());

    GameObject* bare = GameObject::Create("Bare");
    auto* none = bare->AddComponent<csEffPlant>();
    engine.StepFrames(1);
    none->playEff(); // nothing to play
    EXPECT_FALSE(none->ps_eff);
}

// Idle is added first, so finding Swing shows that the name made the choice. The second showing
// begins after 0.25 s of Swing, and a time of 0 then proves a restart, not a resumption.
TEST_F(WorldMapEffectsTest, TheAnimatorStartsOnTheNamedStateFromItsBeginningEachShowing) {
    GameObject* go = GameObject::Create("Deco");
    go->SetActive(false);
    auto* animator = go->AddComponent<engine::Animator>();
    animator->AddState({"Idle", 1, true});
    animator->AddState({"Swing", 2, true});
    auto* selecter = go->AddComponent<WorldMapAnimSelecter>();
    selecter->anim = engine::Ref<engine::Animator>(animator);
    selecter->animName = "Swing";
    for (int showing = 0; showing < 2; ++showing) {
        go->SetActive(true);
        EXPECT_EQ(animator->currentStateName(), "Swing");
        EXPECT_FLOAT_EQ(animator->currentStateTime(), 0);
        engine.StepFrames(5);
        go->SetActive(false);
    }
}

TEST_F(WorldMapEffectsTest, TheBackdropShowsItsFirstSpriteAtItsSize) {
    GameObject* go = GameObject::Create("BG");
    go->SetActive(false);
    auto* sprite = go->AddComponent<engine::UISprite>("old");
    auto* bg = go->AddComponent<Background>();
    // Two names, so that the check can tell the first from the last.
    bg->m_ListBG = {"map_bg_a", "map_bg_b"};
    go->SetActive(true);
    EXPECT_EQ(sprite->sprite(), "map_bg_a");
    // The size is set by Background too, as the test leaves the scale alone.
    EXPECT_EQ(go->transform().localScale(), Vec3(1.5f, 1.5f, 1.5f));

    GameObject* empty = GameObject::Create("Empty");
    empty->SetActive(false);
    auto* plain = empty->AddComponent<engine::UISprite>("kept");
    empty->AddComponent<Background>();
    empty->SetActive(true); // no sprite in the list: a log line, the sprite stays
    EXPECT_EQ(plain->sprite(), "kept");
}

TEST_F(WorldMapEffectsTest, AFadeInSpriteStaysClearForATenthAndIsOpaqueAfterAFifth) {
    GameObject* go = GameObject::Create("Glint");
    auto* sprite = go->AddComponent<engine::UISprite>();
    go->AddComponent<spriteAlpha>();
    auto* tween = go->AddComponent<engine::TweenAlpha>();
    // Frames are counted from the step before: the checks fall at 0.05, 0.10, 0.15 and 0.25 s. The
    // fade runs from 0.1 s to 0.2 s, so 0.15 s is its middle and gives 0.5.
    struct Step {
        int frames;
        float alpha;
    } steps[] = {{1, 0}, {1, 0}, {1, 0.5f}, {2, 1}};
    for (const Step& s : steps) {
        engine.StepFrames(s.frames);
        EXPECT_NEAR(sprite->alpha(), s.alpha, 0.01f) << engine::Time::time;
    }
    EXPECT_FALSE(tween->enabled()) << "played once";
}

} // namespace

namespace {

// Boards are numbered from 1 and pieces from 0, so board 3 shows piece 2. Number 7 has no piece,
// and then all four must be hidden.
TEST_F(WorldMapEffectsTest, AMapRowShowsOnlyTheSceneryOfItsBackboard) {
    GameObject* row = GameObject::Create("Row");
    WorldMapScenery* scenery = WorldMapScenery::Build(row->transform());
    ASSERT_EQ(scenery->pieces.size(), 4u);
    for (int n : {1, 2, 3, 4, 7}) {
        scenery->Show(n);
        // A few frames let the shown piece wake and run, so the check also covers what its
        // components do.
        engine.StepFrames(3);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(scenery->pieces[static_cast<size_t>(i)]->activeSelf(), i + 1 == n) << n;
    }
    scenery->Show(3);
    // 1.5 s is ample for the lava to start a slot after being shown.
    engine.StepFrames(30);
    const csEffLava* lava = row->GetComponentInChildren<csEffLava>();
    ASSERT_NE(lava, nullptr);
    EXPECT_GT(lava->runningSlots(), 0) << "the lava of the sand row bubbles";
}

} // namespace
