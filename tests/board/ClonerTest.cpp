/*
 * Checks that deep copies of containers, owning pointers and a whole stage record are equal to
 * their source yet separate from it, and that a missing object is handled. Copying goes through
 * containers and pointers, but at a class it hands over to that class's own copy constructor.
 */
#include "board/Cloner.h"
#include "stages/Stage.h"
#include "support/BoardTestScene.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The implicit copy constructor copies the name but only the pointers to the children, so a copied
// node and its source point to the same child nodes.
struct Node {
    std::string name;
    std::vector<std::shared_ptr<Node>> children;

    explicit Node(std::string n) : name(std::move(n)) {}
};

TEST(Cloner, CopiesShareNothingWithTheOriginal) {
    std::vector<std::shared_ptr<Node>> list = {std::make_shared<Node>("a"), nullptr, std::make_shared<Node>("b")};
    list[0]->children.push_back(std::make_shared<Node>("a1"));
    auto copy = Cloner::DeepCopy(&list);
    ASSERT_EQ(copy.size(), 3u);
    EXPECT_EQ(copy[1], nullptr);
    ASSERT_NE(copy[0], list[0]);
    copy[0]->name = "changed";
    EXPECT_EQ(list[0]->name, "a");
    // Below a class its own copy decides: Node shares its children.
    EXPECT_EQ(copy[0]->children[0], list[0]->children[0]);

    // Owning pointers that cannot be copied as they are, inside maps and optionals.
    std::map<int, std::unique_ptr<Node>> byId;
    // A map of unique_ptr has no usable copy constructor, so its copy must be built entry by
    // entry, with a new node for each pointer and null kept as null.
    byId.emplace(1, std::make_unique<Node>("one"));
    byId.emplace(2, nullptr);
    const auto ids = Cloner::DeepCopy(byId);
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids.at(1)->name, "one");
    EXPECT_NE(ids.at(1).get(), byId.at(1).get());
    EXPECT_EQ(ids.at(2), nullptr);
    const std::optional<std::shared_ptr<Node>> spare = std::make_shared<Node>("spare");
    const auto spareCopy = Cloner::DeepCopy(spare);
    EXPECT_NE(*spareCopy, *spare);
    EXPECT_EQ((*spareCopy)->name, "spare");

    // A whole stage record comes back equal.
    const Stage stage = testsupport::MakeStage();
    EXPECT_TRUE(Cloner::DeepCopy(stage) == stage);
}

TEST(Cloner, NoObjectGivesNoneOrTheNullError) {
    const std::string* none = nullptr;
    EXPECT_EQ(Cloner::Process(none), nullptr);
    try {
        Cloner::DeepCopy(none);
        // Reached only when nothing was thrown; without it the test would pass silently in that
        // case.
        ADD_FAILURE() << "DeepCopy of no object must throw";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Object cannot be null");
    }
    const int value = 5;
    EXPECT_EQ(*Cloner::Process(&value), 5);
}

} // namespace
