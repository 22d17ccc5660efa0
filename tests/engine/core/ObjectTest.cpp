/*
 * Exercises the object layer end to end: game objects are created, linked through transforms,
 * hidden, searched for and destroyed, and the results are read back through handles, references
 * and lookups. Create and Destroy take no engine argument, yet the fixture's engine counts the
 * objects and carries out the pending destroys, so an engine has to exist before the first object
 * is made. Destroy only marks an object, and a Tick must follow before handles turn null. The
 * rotation tests fix the Euler convention that the transform tests rely on.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/TransformRef.h"

namespace df {
namespace {

// gtest builds a new fixture for each test, so every test starts with its own engine. TearDown
// runs before the members are destroyed, which means the resource registry is emptied while the
// engine still exists.
class ObjectTest : public ::testing::Test {
  protected:
    void TearDown() override { Resources::Clear(); }
    Engine engine;
};

// The handle is checked on both sides of the Tick because code later in the same frame may still
// use a destroyed object. A bare pointer such as go could not show the change; the handle can.
TEST_F(ObjectTest, HandleTurnsNullOnlyWhenTheDeferredDestroyHappens) {
    GameObject* go = GameObject::Create("Cup");
    Handle<GameObject> h(go);
    Destroy(go);
    EXPECT_TRUE(h) << "destroy is deferred to the end of the frame";
    engine.Tick();
    EXPECT_FALSE(h);
    EXPECT_EQ(h.get(), nullptr);
    // A new object in the recycled slot is not mistaken for the old one.
    GameObject* other = GameObject::Create("Other");
    // Creating an object must not revive an old handle, even if the storage is used again. An
    // address comparison alone could not tell the two objects apart.
    EXPECT_FALSE(h);
    EXPECT_TRUE(Handle<GameObject>(other));
}

// A TransformRef is built from a transform but has to die with the game object that owns it.
// Comparisons are tried with the handle on either side and against null, so handles can replace
// raw pointers in conditions.
TEST_F(ObjectTest, TransformRefFollowsItsObjectAndHandlesCompareAsPointers) {
    GameObject* go = GameObject::Create("Anchor");
    GameObject* other = GameObject::Create("Other");
    TransformRef ref(go->transform());
    Handle<GameObject> h(go);
    EXPECT_EQ(ref.get(), &go->transform());
    EXPECT_EQ(ref->gameObject(), go);
    EXPECT_TRUE(h == go);
    EXPECT_TRUE(go == h);
    EXPECT_TRUE(h != other);
    EXPECT_TRUE(ref == &go->transform());
    EXPECT_TRUE(ref != &other->transform());
    Destroy(go);
    engine.Tick();
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_TRUE(h == nullptr);
    // The recycled slot belongs to a new object, not to the old reference.
    GameObject* recycled = GameObject::Create("Recycled");
    EXPECT_FALSE(ref);
    EXPECT_TRUE(h != recycled);
    // Both spellings of null are covered, the bare nullptr and a typed null pointer. Asking an
    // empty reference for its gameObject() gives null instead of reading through the missing
    // transform.
    EXPECT_EQ(TransformRef(nullptr).get(), nullptr);
    EXPECT_EQ(TransformRef(static_cast<Transform*>(nullptr)).gameObject(), nullptr);
}

// Only the parent is passed to Destroy. The child and its component must go in the same Tick, and
// the count of zero shows that no object of the subtree stays behind in the engine.
TEST_F(ObjectTest, DestroyTakesChildrenAndComponents) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", &parent->transform());
    Component* c = child->AddComponent<Component>();
    Handle<GameObject> hc(child);
    Handle<Component> hcomp(c);
    Destroy(parent);
    engine.Tick();
    EXPECT_FALSE(hc);
    EXPECT_FALSE(hcomp);
    EXPECT_EQ(engine.objectCount(), 0u);
}

// With the parent at (1,2,3) and the child at (4,5,6), keeping the world pose gives local (4,5,6)
// - (1,2,3) = (3,3,3). Keeping the local values instead moves the child to (1,2,3) + (4,5,6) =
// (5,7,9).
TEST_F(ObjectTest, ReparentKeepsWorldPoseOrLocalValues) {
    struct Case {
        bool worldStays;
        Vec3 expectLocal;
        Vec3 expectWorld;
    };
    const Case cases[] = {
        {true, {3, 3, 3}, {4, 5, 6}},   // world pose kept
        {false, {4, 5, 6}, {5, 7, 9}},  // local values kept
    };
    for (const Case& c : cases) {
        GameObject* parent = GameObject::Create("Parent");
        parent->transform().SetPosition({1, 2, 3});
        GameObject* child = GameObject::Create("Child");
        child->transform().SetPosition({4, 5, 6});
        child->transform().SetParent(&parent->transform(), c.worldStays);
        EXPECT_TRUE(Approximately(child->transform().localPosition(), c.expectLocal)) << c.worldStays;
        EXPECT_TRUE(Approximately(child->transform().position(), c.expectWorld)) << c.worldStays;
    }
}

// To stay put under a parent turned 90 degrees about Y and scaled by 2, the child needs local
// scale 0.5 and a local turn of -90 degrees. With the parent at the origin its local position
// becomes (0, 0, 0.5), since the parent's turn carries +Z to +X and its scale doubles the length.
TEST_F(ObjectTest, ReparentKeepsWorldRotationAndScaleUnderRotatedParent) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("Child");
    child->transform().SetPosition({1, 0, 0});
    child->transform().SetParent(&parent->transform(), true);
    EXPECT_TRUE(Approximately(child->transform().position(), {1, 0, 0}));
    EXPECT_TRUE(Approximately(child->transform().lossyScale(), {1, 1, 1}));
    EXPECT_TRUE(Approximately(child->transform().eulerAngles(), {0, 0, 0}));
}

// Children start in creation order a, b, c. Moving c to index 0 gives c, a, b, and sending a to
// the end gives c, b, a. Paths for Find start at the children of the searched transform, so the
// root's own name is left out.
TEST_F(ObjectTest, SiblingOrderAndFindByPath) {
    GameObject* root = GameObject::Create("SafeArea");
    GameObject* a = GameObject::Create("shor_top_bg", &root->transform());
    GameObject* text = GameObject::Create("PanelText", &a->transform());
    GameObject* b = GameObject::Create("B", &root->transform());
    GameObject* c = GameObject::Create("C", &root->transform());
    EXPECT_EQ(root->transform().Find("shor_top_bg/PanelText"), &text->transform());
    EXPECT_EQ(root->transform().Find("shor_top_bg/Missing"), nullptr);
    EXPECT_EQ(b->transform().GetSiblingIndex(), 1);
    c->transform().SetSiblingIndex(0);
    EXPECT_EQ(root->transform().GetChild(0), &c->transform());
    EXPECT_EQ(root->transform().GetChild(1), &a->transform());
    a->transform().SetAsLastSibling();
    EXPECT_EQ(root->transform().GetChild(2), &a->transform());
    // An index past the last child yields null rather than an error.
    EXPECT_EQ(root->transform().GetChild(3), nullptr);
}

TEST_F(ObjectTest, GlobalFindSeesOnlyActiveObjects) {
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* btn = GameObject::Create("DisableUpgradeBtn", &canvas->transform());
    EXPECT_EQ(GameObject::Find("DisableUpgradeBtn"), btn);
    btn->SetActive(false);
    EXPECT_EQ(GameObject::Find("DisableUpgradeBtn"), nullptr);
    // The button is shown again first, so that the hidden canvas is the only thing that can keep
    // it from being found.
    btn->SetActive(true);
    canvas->SetActive(false);
    EXPECT_EQ(GameObject::Find("DisableUpgradeBtn"), nullptr) << "a hidden parent hides the child";
    EXPECT_FALSE(btn->activeInHierarchy());
    EXPECT_TRUE(btn->activeSelf());
}

// The answer is kept between changes: each show, hide and move must reach the whole subtree below it.
TEST_F(ObjectTest, ActiveInHierarchyFollowsEveryShowHideAndMove) {
    GameObject* shown = GameObject::Create("Shown");
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    GameObject* mid = GameObject::Create("Mid", &shown->transform());
    GameObject* leaf = GameObject::Create("Leaf", &mid->transform());
    EXPECT_TRUE(leaf->activeInHierarchy());
    // The leaf is not touched itself; its answer has to change because its parent moved. The later
    // steps likewise alter an ancestor and read the leaf.
    mid->transform().SetParent(&hidden->transform());
    EXPECT_FALSE(leaf->activeInHierarchy()) << "moved under a hidden object";
    hidden->SetActive(true);
    EXPECT_TRUE(leaf->activeInHierarchy()) << "its new grandparent shown";
    shown->SetActive(false);
    EXPECT_TRUE(leaf->activeInHierarchy()) << "the old parent no longer counts";
    // Shown was hidden two steps earlier, so moving back under it hides the leaf again.
    mid->transform().SetParent(&shown->transform());
    EXPECT_FALSE(leaf->activeInHierarchy());
    mid->transform().SetParent(nullptr);
    EXPECT_TRUE(leaf->activeInHierarchy()) << "a root of its own";
    leaf->SetActive(false);
    EXPECT_FALSE(leaf->activeInHierarchy());
    // Hiding works downwards only: the leaf's own flag leaves its parent active.
    EXPECT_TRUE(mid->activeInHierarchy());
}

// Forward is +Z, a positive X angle tips it down and a positive Y angle turns it towards +X. The
// case (19,180,0) also fixes the order, X before Y: tipping first gives (0,-s19,c19) and the half
// turn then gives (0,-s19,-c19). The other order would point up, at (0,s19,-c19).
TEST_F(ObjectTest, EulerConvention) {
    struct Case {
        Vec3 euler;
        Vec3 forward;
    };
    const float s19 = std::sin(glm::radians(19.0f)), c19 = std::cos(glm::radians(19.0f));
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}},          {{0, 90, 0}, {1, 0, 0}}, {{0, 180, 0}, {0, 0, -1}},
        {{19, 180, 0}, {0, -s19, -c19}},  // the work-place camera: along -Z, 19 degrees down
        {{-90, 0, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        const Vec3 f = QuatFromEuler(c.euler) * Vec3(0, 0, 1);
        EXPECT_NEAR(f.x, c.forward.x, 1e-5f) << c.euler.x << "," << c.euler.y;
        EXPECT_NEAR(f.y, c.forward.y, 1e-5f) << c.euler.x << "," << c.euler.y;
        EXPECT_NEAR(f.z, c.forward.z, 1e-5f) << c.euler.x << "," << c.euler.y;
    }
}

// Angles come back in one normal form, not as they were set: -19 reads as 341, -30 as 330 and 400
// as 40. An X angle past 90 folds back, so 100 reads as 80 with Y and Z turned by 180, which is
// the same rotation.
TEST_F(ObjectTest, EulerReadBack) {
    struct Case {
        Vec3 set;
        Vec3 read;
    };
    const Case cases[] = {
        {{100, 0, 0}, {80, 180, 180}},  // the lever past 90 degrees
        {{-19, 0, 0}, {341, 0, 0}},
        {{10, -30, 400}, {10, 330, 40}},
        {{19, 180, 0}, {19, 180, 0}},
    };
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create("Lever");
        go->transform().SetLocalEulerAngles(c.set);
        const Vec3 r = go->transform().localEulerAngles();
        EXPECT_NEAR(r.x, c.read.x, 1e-3f);
        EXPECT_NEAR(r.y, c.read.y, 1e-3f);
        EXPECT_NEAR(r.z, c.read.z, 1e-3f);
        // Reading back and setting again changes nothing.
        go->transform().SetLocalEulerAngles(r);
        // Directions are compared instead of angles, because different triples can describe one
        // rotation.
        EXPECT_TRUE(Approximately(go->transform().forward(), QuatFromEuler(c.set) * Vec3(0, 0, 1)));
    }
}

// The tolerance lies between the two tried differences: 0.000005 passes and 0.0001 does not.
TEST(MathTest, VectorEqualityToleratesAboutOneHundredThousandth) {
    EXPECT_TRUE(Approximately(Vec3(1, 2, 3), Vec3(1, 2, 3.000005f)));
    EXPECT_FALSE(Approximately(Vec3(1, 2, 3), Vec3(1, 2, 3.0001f)));
    EXPECT_EQ(MoveTowards(Vec3(0), Vec3(0, 0, 1), 0.4f), Vec3(0, 0, 0.4f));
    // Only 0.1 is left to go and the step is 0.4, so the result is the target itself, with no
    // overshoot to 1.3.
    EXPECT_EQ(MoveTowards(Vec3(0, 0, 0.9f), Vec3(0, 0, 1), 0.4f), Vec3(0, 0, 1)) << "lands exactly";
}

TEST_F(ObjectTest, TagsLayersAndComponentsInParentsAndChildren) {
    Layers::SetName(8, "McSeasoning");
    EXPECT_EQ(Layers::NameToLayer("McSeasoning"), 8);
    EXPECT_EQ(Layers::NameToLayer("nope"), -1);
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", &root->transform());
    child->SetTag("popsicle");
    EXPECT_TRUE(child->CompareTag("popsicle"));
    EXPECT_EQ(GameObject::FindWithTag("popsicle"), child);
    auto* c = root->AddComponent<Component>();
    // The child has no component of its own yet, so the search has to climb to the root. Adding d
    // earlier would spoil this check.
    EXPECT_EQ(child->GetComponentInParent<Component>(), c);
    auto* d = child->AddComponent<Component>();
    // The search begins at the root itself, so c is found before the child's d.
    EXPECT_EQ(root->GetComponentInChildren<Component>(), c);
    EXPECT_EQ(root->GetComponentsInChildren<Component>().size(), 2u);
    child->SetActive(false);
    EXPECT_EQ(root->GetComponentsInChildren<Component>().size(), 1u);
    // Inactive objects are skipped unless true is passed. The root's component comes first, which
    // leaves d at the back.
    EXPECT_EQ(root->GetComponentsInChildren<Component>(true).back(), d);
}

}  // namespace
}  // namespace df
