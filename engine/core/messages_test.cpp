/*
 * Tests message delivery on a chain of three objects, root, body and head, each with a receiver
 * that writes down what it hears. Comparing those lists shows who was reached, in what order and
 * with which argument. The log is checked as well, to tell a refused argument from a message
 * nobody handles.
 */
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

using engine::SceneObject;

namespace {

struct Hit {
    float damage;
    std::string part;
};

class Receiver : public engine::Component {
public:
    std::vector<std::string> got;
    // The cast to int keeps the text short: 5.0f is recorded as "damage 5", without decimals.
    void ApplyDamage(float amount) { got.push_back("damage " + std::to_string(static_cast<int>(amount))); }
    void DoHit(const Hit& hit) { got.push_back("hit " + hit.part); }
    void Ping() { got.push_back("ping"); }
};

// Ping is not virtual, so "child ping" can only come from this class's own MESSAGE entry taking
// the place of the inherited one.
class ChildReceiver : public Receiver {
public:
    void Ping() { got.push_back("child ping"); }
};

} // namespace

REGISTER_COMPONENT(Receiver,
                   MESSAGE(ApplyDamage),
                   MESSAGE(DoHit),
                   MESSAGE(Ping));
REGISTER_COMPONENT(ChildReceiver,
                   BASE(Receiver),
                   MESSAGE(Ping));

namespace {

// Members are initialised in the order declared, so the engine comes first, then each parent
// before its child.
struct MessagesTest : ::testing::Test {
    std::unique_ptr<engine::Engine> e = testing_support::makeTestEngine();
    SceneObject* root = e->createObject("root");
    SceneObject* body = e->createObject("body", root);
    SceneObject* head = e->createObject("head", body);
    Receiver* atRoot = root->addComponent<Receiver>();
    Receiver* atBody = body->addComponent<Receiver>();
    Receiver* atHead = head->addComponent<Receiver>();
};

TEST_F(MessagesTest, DirectionsReachTheRightObjects) {
    head->messageUp("Ping");
    body->message("Ping");
    root->messageDown("ApplyDamage", 5.0f);
    EXPECT_EQ(atRoot->got, (std::vector<std::string>{"ping", "damage 5"}));
    // Body hears Ping twice, once on the way up from head and once directly, then the damage on
    // the way down from root.
    EXPECT_EQ(atBody->got, (std::vector<std::string>{"ping", "ping", "damage 5"}));
    EXPECT_EQ(atHead->got, (std::vector<std::string>{"ping", "damage 5"}));
}

TEST_F(MessagesTest, ArgumentsConvertOrAreRefusedWithALogLine) {
    head->message("ApplyDamage", 7);             // an int for a float handler
    head->message("DoHit", Hit{50, "Hit_Head"}); // any copyable record
    head->message("Ping", 3.0f);                 // a handler without a parameter ignores it
    EXPECT_EQ(atHead->got, (std::vector<std::string>{"damage 7", "hit Hit_Head", "ping"}));

    head->message("DoHit", std::string("not a hit"));
    // Still three entries: the handler was not run with the wrong type.
    EXPECT_EQ(atHead->got.size(), 3u);
    EXPECT_TRUE(e->log().contains("message DoHit"));
}

TEST_F(MessagesTest, NoReceiverIsFineAndInactiveObjectsHearNothing) {
    head->message("NobodyListens", 1.0f);
    body->setActive(false);
    root->messageDown("Ping");
    head->messageUp("Ping"); // passes the inactive objects by, reaches the active root
    // One ping comes from root's own messageDown, the other from head's messageUp.
    EXPECT_EQ(atRoot->got, (std::vector<std::string>{"ping", "ping"}));
    EXPECT_TRUE(atBody->got.empty());
    EXPECT_TRUE(atHead->got.empty());
    EXPECT_TRUE(e->log().captured().empty());
}

TEST_F(MessagesTest, DerivedClassesInheritAndReplaceHandlers) {
    auto* derived = e->createObject("other")->addComponent<ChildReceiver>();
    derived->message("Ping");
    // ChildReceiver registers no ApplyDamage itself; the handler is found through BASE(Receiver).
    derived->message("ApplyDamage", 2.0f);
    EXPECT_EQ(derived->got, (std::vector<std::string>{"child ping", "damage 2"}));
}

} // namespace
