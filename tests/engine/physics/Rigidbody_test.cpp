/*
 * Attaches a Rigidbody to objects in the PhysicsTest scene and checks its effect both on
 * transforms and on what rays hit. Velocity moves a body only as the driver steps frames, whereas
 * switching collision detection off shows at the next query without a step.
 */
#include "engine/physics/PhysicsFixture.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

TEST_F(PhysicsTest, RigidbodyVelocityIsIntegratedInThePhysicsStep) {
    Rigidbody* body = box->gameObject()->AddComponent<Rigidbody>();
    body->SetVelocity({0, 0, 2});
    driver.Step(30); // 0.5 s: 25 physics steps of 0.02 s
    // Starting at 5, 0.5 s at speed 2 ends at 6. The tolerance is a little more than one physics
    // step's travel of 0.04.
    EXPECT_NEAR(box->transform().position().z, 6.0f, 0.05f);
    // The collider moved along with it.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, 1));
    EXPECT_NEAR(hit.distance, box->transform().position().z - 0.5f, 1e-3f);

    body->SetKinematic(true);
    const float before = box->transform().position().z;
    driver.Step(30);
    EXPECT_FLOAT_EQ(box->transform().position().z, before);
    body->AddImpulse({0, 0, 5}); // ignored while kinematic
    // Going kinematic stops the motion but keeps the stored velocity, so the old value is expected
    // here.
    EXPECT_EQ(body->velocity(), glm::vec3(0, 0, 2));
}

TEST_F(PhysicsTest, RigidbodyWithoutCollisionDetectionHidesItsColliders) {
    GameObject* ragdoll = Place("Ragdoll", {0, 0, 2}, 0);
    Rigidbody* body = ragdoll->AddComponent<Rigidbody>();
    GameObject* limb = Place("Limb", {0, 0, 2}, 0);
    limb->transform().SetParent(&ragdoll->transform());
    limb->AddComponent<SphereCollider>(0.25f);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, 1));
    EXPECT_EQ(NameOf(hit), "Limb");
    // The body is on the parent and the collider on its child, so the flag has to reach down the
    // hierarchy. With the limb hidden, the ray goes on to the box.
    body->SetDetectCollisions(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, 1));
    EXPECT_EQ(NameOf(hit), "Box");
}

} // namespace
