/*
 * Holds the titan's bones as one constant table, which the template code walks to make the
 * materials, the living model and the ragdoll. A row's index is also its index in the lists built
 * from it, and a parent is looked up among bones already made, so moving a row means renumbering
 * the parent column. Names matter too: the motion clips address bones by them, and the eyes go on
 * "Head".
 */
#include "game/scene/titan_body.h"

namespace Tolvik::Level {
namespace {

using eng::Vec3;

// Parents come before their children.
constexpr std::array<BoneSpec, 15> kBones = {{
    {"Hips", -1, Vec3(0.0f, 2.85f, 0.0f), Vec3(0.0f, 0.0f, 0.0f), Vec3(1.3f, 0.55f, 0.75f), JointKind::None, 0.8f},
    {"Spine", 0, Vec3(0.0f, 0.25f, 0.0f), Vec3(0.0f, 0.85f, 0.0f), Vec3(1.7f, 1.6f, 0.95f), JointKind::Ball, 1.0f},
    {"Head", 1, Vec3(0.0f, 1.75f, 0.0f), Vec3(0.0f, 0.5f, 0.05f), Vec3(0.85f, 0.9f, 0.85f), JointKind::Ball, 1.15f},
    {"UpperArmL", 1, Vec3(-1.1f, 1.5f, 0.0f), Vec3(0.0f, -0.6f, 0.0f), Vec3(0.5f, 1.25f, 0.5f), JointKind::Ball, 0.9f},
    {"ForearmL", 3, Vec3(0.0f, -1.25f, 0.0f), Vec3(0.0f, -0.6f, 0.0f), Vec3(0.42f, 1.2f, 0.42f), JointKind::Hinge, 1.05f},
    {"UpperArmR", 1, Vec3(1.1f, 1.5f, 0.0f), Vec3(0.0f, -0.6f, 0.0f), Vec3(0.5f, 1.25f, 0.5f), JointKind::Ball, 0.9f},
    {"ForearmR", 5, Vec3(0.0f, -1.25f, 0.0f), Vec3(0.0f, -0.6f, 0.0f), Vec3(0.42f, 1.2f, 0.42f), JointKind::Hinge, 1.05f},
    {"ThighL", 0, Vec3(-0.42f, -0.2f, 0.0f), Vec3(0.0f, -0.7f, 0.0f), Vec3(0.6f, 1.4f, 0.6f), JointKind::Ball, 0.75f},
    {"ShinL", 7, Vec3(0.0f, -1.4f, 0.0f), Vec3(0.0f, -0.62f, 0.0f), Vec3(0.5f, 1.25f, 0.5f), JointKind::Hinge, 0.85f},
    {"FootL", 8, Vec3(0.0f, -1.25f, 0.0f), Vec3(0.0f, 0.0f, 0.18f), Vec3(0.55f, 0.2f, 0.9f), JointKind::Fixed, 0.6f},
    {"ThighR", 0, Vec3(0.42f, -0.2f, 0.0f), Vec3(0.0f, -0.7f, 0.0f), Vec3(0.6f, 1.4f, 0.6f), JointKind::Ball, 0.75f},
    {"ShinR", 10, Vec3(0.0f, -1.4f, 0.0f), Vec3(0.0f, -0.62f, 0.0f), Vec3(0.5f, 1.25f, 0.5f), JointKind::Hinge, 0.85f},
    {"FootR", 11, Vec3(0.0f, -1.25f, 0.0f), Vec3(0.0f, 0.0f, 0.18f), Vec3(0.55f, 0.2f, 0.9f), JointKind::Fixed, 0.6f},
    {"HandL", 4, Vec3(0.0f, -1.2f, 0.0f), Vec3(0.0f, -0.2f, 0.0f), Vec3(0.5f, 0.45f, 0.5f), JointKind::Fixed, 1.15f},
    {"HandR", 6, Vec3(0.0f, -1.2f, 0.0f), Vec3(0.0f, -0.2f, 0.0f), Vec3(0.5f, 0.45f, 0.5f), JointKind::Fixed, 1.15f},
}};

}  // namespace

// The span views static storage, so it stays valid for the whole run. Down a leg the heights add
// up to 2.85 - 0.2 - 1.4 - 1.25 = 0, which puts the foot bone level with the titan's origin.
std::span<const BoneSpec> TitanBones() { return kBones; }

}  // namespace Tolvik::Level
