/*
 * Checks how components and objects are found by type, name, path and tag, and how inactive and
 * kept objects affect the answers. The tests share a fixture that builds a small tree: Rig holds
 * Arm and Hidden, and Arm holds Hand. Expected lists are compared in order, so the order of the
 * walk is checked along with what it finds.
 */
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

using engine::SceneObject;

namespace {

// Two empty types, one derived from the other, so a search by the base can match both while a
// search by the derived type must skip plain markers.
class Marker : public engine::Component {};
class SpecialMarker : public Marker {};

// The engine has to stay the first member: the objects below are created through it while the
// fixture is being constructed. GoogleTest builds a new fixture for each test, so changes to the
// tree don't carry over.
struct LookupTest : ::testing::Test {
    std::unique_ptr<engine::Engine> e = testing_support::makeTestEngine();
    SceneObject* rig = e->createObject("Rig");
    SceneObject* arm = e->createObject("Arm", rig);
    SceneObject* hand = e->createObject("Hand", arm);
    SceneObject* hidden = e->createObject("Hidden", rig);
};

TEST_F(LookupTest, ComponentsOnTheObjectItsChildrenAndItsParents) {
    Marker* onArm = arm->addComponent<Marker>();
    SpecialMarker* onHand = hand->addComponent<SpecialMarker>();
    SpecialMarker* onHidden = hidden->addComponent<SpecialMarker>();
    hidden->setActive(false);

    EXPECT_EQ(arm->getComponent<Marker>(), onArm);
    EXPECT_EQ(hand->getComponent<Marker>(), onHand); // derived classes count
    EXPECT_EQ(hand->getComponent<SpecialMarker>(), onHand);
    EXPECT_EQ(arm->getComponent<SpecialMarker>(), nullptr);
    EXPECT_EQ(rig->getComponentInTree<Marker>(), onArm); // depth first, parent before child
    EXPECT_EQ(rig->getComponentsInTree<SpecialMarker>(), (std::vector<SpecialMarker*>{onHand}));
    EXPECT_EQ(rig->getComponentsInTree<SpecialMarker>(true), (std::vector<SpecialMarker*>{onHand, onHidden}));
    EXPECT_EQ(hand->getComponentInParent<Marker>(), onHand);
    EXPECT_EQ(hand->getComponentInParent<SpecialMarker>(), onHand);
    // The only active SpecialMarker near the arm sits on its child, and a search toward the
    // parents must not look down.
    EXPECT_EQ(arm->getComponentInParent<SpecialMarker>(), nullptr);
}

TEST_F(LookupTest, ObjectsByNamePathAndTagAcrossScenes) {
    hand->setTag("Player");
    hidden->setTag("Player");
    hidden->setActive(false);
    SceneObject* kept = e->createObject("Keeper");
    kept->setTag("Player");
    e->keepAcrossLoads(*kept);

    EXPECT_EQ(e->find("Hand"), hand);
    EXPECT_EQ(e->find("Rig/Arm/Hand"), hand);
    EXPECT_EQ(e->find("Hidden"), nullptr); // inactive objects are not found
    EXPECT_EQ(e->find("Rig/Hidden"), nullptr);
    EXPECT_EQ(e->find("Keeper"), kept);
    EXPECT_EQ(e->findWithTag("Player"), hand);
    EXPECT_EQ(e->findAllWithTag("Player"), (std::vector<SceneObject*>{hand, kept}));
    EXPECT_EQ(rig->findChild("Arm/Hand"), hand);
    EXPECT_EQ(rig->findChild("Hidden"), hidden); // by path, inactive ones too
    EXPECT_EQ(rig->findChild("Arm/Nope"), nullptr);
}

TEST_F(LookupTest, ComponentsAcrossAllScenesActiveOnlyOrAlsoInactive) {
    Marker* onHidden = hidden->addComponent<Marker>();
    hidden->setActive(false);
    SceneObject* kept = e->createObject("Keeper");
    Marker* onKept = kept->addComponent<Marker>();
    e->keepAcrossLoads(*kept);

    EXPECT_EQ(e->findComponent<Marker>(), onKept);
    // Asking for inactive ones changes the single result, because Hidden comes before Keeper in
    // the walk.
    EXPECT_EQ(e->findComponent<Marker>(true), onHidden);
    EXPECT_EQ(e->findComponents<Marker>(), (std::vector<Marker*>{onKept}));
    EXPECT_EQ(e->findComponents<Marker>(true), (std::vector<Marker*>{onHidden, onKept}));
}

// The count is kept as objects change, and always says what a walk would find.
TEST_F(LookupTest, TheCountByTagFollowsWhatTheWalkFinds) {
    // Compares the count with a fresh walk on each call, so the steps below check both the number
    // and its agreement with the walk.
    auto counted = [&](const char* tag) {
        EXPECT_EQ(e->countWithTag(tag), e->findAllWithTag(tag).size()) << tag;
        return e->countWithTag(tag);
    };
    const std::size_t untagged = counted("Untagged");
    hand->setTag("Walker");
    hidden->setTag("Walker");
    EXPECT_EQ(counted("Walker"), 2u);
    EXPECT_EQ(counted("Untagged"), untagged - 2);
    arm->setActive(false); // takes the hand with it
    EXPECT_EQ(counted("Walker"), 1u);
    // Active itself but under an inactive parent, so it counts only once the arm is switched back
    // on: hand, Hidden and Glove make 3.
    SceneObject* underHiddenArm = e->createObject("Glove", arm);
    underHiddenArm->setTag("Walker");
    EXPECT_EQ(counted("Walker"), 1u);
    arm->setActive(true);
    EXPECT_EQ(counted("Walker"), 3u);
    hidden->setTag("Walker"); // the same tag again changes nothing
    EXPECT_EQ(counted("Walker"), 3u);
    e->keepAcrossLoads(*rig);
    EXPECT_EQ(counted("Walker"), 3u);
    e->destroy(*arm);
    EXPECT_EQ(counted("Walker"), 3u); // until the end of the frame, as the walk finds it
    // Running the frame removes the arm with Hand and Glove beneath it, which leaves Hidden as the
    // one Walker.
    testing_support::runFrames(*e, 1);
    EXPECT_EQ(counted("Walker"), 1u);
    EXPECT_EQ(counted("Nobody"), 0u);
}

// Layers 32 and -1 are refused with a logged line, and the last valid layer, 31, stays in place.
TEST_F(LookupTest, LayersStayWithinRange) {
    arm->setLayer(31);
    arm->setLayer(32);
    arm->setLayer(-1);
    EXPECT_EQ(arm->layer(), 31);
    EXPECT_TRUE(e->log().contains("outside 0..31"));
}

} // namespace
