/*
 * Runs the engine's colliders and rigidbodies in a Bullet world and answers ray and sphere queries
 * against it. Each registered collider has a ColliderRecord, and refresh compares that record with
 * the live component and rebuilds the Bullet shape when something differs. Solid primitives on a
 * dynamic Rigidbody's own object are joined in one compound body; other colliders get a Bullet
 * object of their own. A step syncs from the objects, simulates, writes body poses back and
 * compares the touching pairs with those of the step before. Events go out only after that, so
 * callbacks may change colliders.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/DebugLines.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {

btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Bullet's quaternion constructor takes w last and the engine's Quat takes it first, so these two
// conversions reorder the components.
btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Quat fromBt(const btQuaternion& q) { return Quat{q.w(), q.x(), q.y(), q.z()}; }

// Bullet keeps a thin skin around convex shapes; ours is small so that boxes touch where
// they look as if they touch.
constexpr float kMargin = 0.01f;
// A manifold point this close counts as touching: resting contacts hover about here.
constexpr float kTouchDistance = 0.005f;
// Ray casts "to infinity" stop here, far beyond any level.
constexpr float kLongestRay = 1.0e5f;

// How a collider sits in Bullet: Static has a plain collision object, Kinematic has its own body
// that follows the object, InDynamicBody is a child shape in its Rigidbody's compound.
enum class Kind { Static, Kinematic, InDynamicBody };

float maxAbs(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

// The shape's own size with the object's scale applied (Bullet shapes are rebuilt when the
// scale changes, so curved shapes can take the largest axis as the standard engines do).
std::unique_ptr<btCollisionShape> makePrimitive(const Collider& collider, Vec3 scale,
                                                const MeshCollider::Triangles* mesh,
                                                std::unique_ptr<btTriangleMesh>& meshData) {
  // Half extents and radii must be positive, so a mirrored scale counts by its size only; mesh
  // vertices below keep the sign.
  const Vec3 s = glm::abs(scale);
  if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
    // A flat box still gets a tiny thickness: size (2, 0, 2) at scale 1 becomes half extents (1,
    // 0.0001, 1).
    const Vec3 half = glm::max(glm::abs(box->size) * s * 0.5f, Vec3(1e-4f));
    auto shape = std::make_unique<btBoxShape>(toBt(half));
    // The margin lies inside the box, so it can't exceed the smallest half extent: a half extent
    // of 0.004 lowers it from 0.01 to 0.004.
    shape->setMargin(std::min(kMargin, std::min({half.x, half.y, half.z})));
    return shape;
  }
  if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
    return std::make_unique<btSphereShape>(std::max(1e-4f, std::abs(sphere->radius) * std::max({s.x, s.y, s.z})));
  }
  if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
    const int axis = std::clamp(capsule->direction, 0, 2);
    const float along = s[axis];
    // The radius grows with the larger of the two scales across the axis, the length with the
    // scale along it.
    const float across = axis == 0 ? maxAbs(s.y, s.z) : axis == 1 ? maxAbs(s.x, s.z) : maxAbs(s.x, s.y);
    const float radius = std::max(1e-4f, std::abs(capsule->radius) * across);
    // Bullet wants the length between the cap centres. Radius 0.5 and height 2 at scale 1 give 1;
    // doubling only the scale across gives radius 1 and length 0, a sphere.
    const float cylinder = std::max(0.0f, std::abs(capsule->height) * along - 2.0f * radius);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    return std::make_unique<btCapsuleShape>(radius, cylinder);
  }
  if (mesh != nullptr && mesh->indices.size() >= 3) {
    meshData = std::make_unique<btTriangleMesh>();
    for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
      const auto vertex = [&](std::size_t k) {
        const std::uint32_t index = mesh->indices[i + k];
        return index < mesh->positions.size() ? toBt(mesh->positions[index] * scale) : btVector3(0, 0, 0);
      };
      meshData->addTriangle(vertex(0), vertex(1), vertex(2), true);
    }
    // The shape reads its triangles from meshData and does not copy them, so the record has to
    // keep meshData as long as the shape.
    return std::make_unique<btBvhTriangleMeshShape>(meshData.get(), true);
  }
  return nullptr;
}

Vec3 centerOf(const Collider& collider) {
  if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) return box->center;
  if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) return sphere->center;
  if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) return capsule->center;
  return Vec3(0.0f);
}

// The fields of a primitive as they were when its shape was built.
struct ShapeKey {
  Vec3 center{0.0f};
  // Size for a box; radius for a sphere; radius, height and direction for a capsule.
  Vec4 dims{0.0f};
  std::uint64_t meshVersion = 0;
  friend bool operator==(const ShapeKey&, const ShapeKey&) = default;
};

// Worked out at each refresh, which is how a field written directly by game code is noticed
// without a call to shapeChanged.
ShapeKey shapeKeyOf(const Collider& collider) {
  ShapeKey key;
  key.center = centerOf(collider);
  if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) key.dims = Vec4(box->size, 0.0f);
  if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) key.dims = Vec4(sphere->radius, 0, 0, 1);
  if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
    key.dims = Vec4(capsule->radius, capsule->height, static_cast<float>(capsule->direction), 2);
  }
  // Stands in for comparing the triangles. Asking for the version also refreshes them from the
  // MeshFilter, so a changed mesh is noticed here.
  if (const auto* mesh = dynamic_cast<const MeshCollider*>(&collider)) key.meshVersion = mesh->trianglesVersion();
  return key;
}

}  // namespace

struct ColliderRecord;

// A dynamic Rigidbody: one Bullet body whose compound shape holds the solid, non-mesh
// colliders of its own object.
struct BodyRecord {
  Rigidbody* rigidbody = nullptr;
  int group = 0;  // shared by every collider moving with this Rigidbody
  // Not owned; detach takes a record out of this list before the record goes.
  std::vector<ColliderRecord*> members;
  // Declared before body so that it is destroyed after it: the Bullet body holds a raw pointer to
  // this shape.
  std::unique_ptr<btCompoundShape> shape;
  std::unique_ptr<btRigidBody> body;
  bool dirty = true;
  float mass = 0.0f;
  bool useGravity = true;
  int layer = 0;
  // The pose last exchanged with the object. A different one at the next sync means game code
  // moved it.
  Vec3 writtenPosition{0.0f};
  Quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct ColliderRecord {
  Collider* collider = nullptr;
  // Not reused, so a collider removed and added again counts as new in the pair tables, while one
  // that is only rebuilt keeps its id.
  std::uint64_t id = 0;
  // Weak, so that a waiting event doesn't keep a destroyed object alive and can tell that it is
  // gone.
  std::weak_ptr<Object> object;
  Kind kind = Kind::Static;
  Rigidbody* rigidbody = nullptr;
  BodyRecord* body = nullptr;
  std::unique_ptr<btTriangleMesh> meshData;
  std::unique_ptr<btCollisionShape> primitive;   // userPointer: this record
  std::unique_ptr<btCompoundShape> offsetShape;  // holds the primitive when the centre is not the origin
  std::unique_ptr<btCollisionObject> bullet;     // its own Bullet object (not for members of a dynamic body)
  bool attached = false;
  bool dirty = true;
  ShapeKey shapeKey;
  Vec3 scale{1.0f};
  Vec3 position{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  int layer = 0;
  bool trigger = false;
};

// Two collider ids, the smaller first, so a pair has one key whichever way round Bullet reports
// it.
struct PairKey {
  std::uint64_t a;
  std::uint64_t b;
  friend auto operator<=>(const PairKey&, const PairKey&) = default;
};

// Holds objects and not records, because a record may be gone by the time the event is sent.
struct PairInfo {
  std::weak_ptr<Object> a;
  std::weak_ptr<Object> b;
  bool trigger = false;
};

// Bullet holds raw pointers to the shapes, bodies and records owned here, so each is taken out of
// the Bullet world before it is freed.
class Physics::Impl {
 public:
  explicit Impl(Physics& owner)
      : owner_(owner), dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
    world_.getPairCache()->setOverlapFilterCallback(&filter_);
    world_.setDebugDrawer(&drawer_);
  }

  ~Impl() {
    for (auto& record : records_) detach(*record);
    for (auto& [rigidbody, body] : bodies_) dropBody(*body);
  }

  // Pairs that need no Bullet work at all: static against static, colliders of one body, and
  // layers the matrix keeps apart.
  struct Filter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
      if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0 ||
          (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) == 0) {
        return false;
      }
      const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
      const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
      if (a->isStaticObject() && b->isStaticObject()) return false;
      // Index 0 marks static scenery, which has no group. Other objects carry their Rigidbody's
      // group, counted from 1, so a body never meets its own triggers or child colliders.
      return a->getUserIndex() == 0 || a->getUserIndex() != b->getUserIndex();
    }
  };

  struct Drawer : btIDebugDraw {
    DebugLines* lines = nullptr;
    void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override {
      // The target is set only while drawColliders runs; at other times drawing does nothing.
      if (lines != nullptr) lines->add(fromBt(from), fromBt(to), Color{color.x(), color.y(), color.z(), 1.0f});
    }
    void drawContactPoint(const btVector3&, const btVector3&, btScalar, int, const btVector3&) override {}
    void reportErrorWarning(const char*) override {}
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int mode) override { mode_ = mode; }
    [[nodiscard]] int getDebugMode() const override { return mode_; }
    int mode_ = DBG_DrawWireframe;
  };

  // ---- records -------------------------------------------------------------------------

  void add(Collider& collider) {
    // A second registration is ignored, so a collider never has two records.
    if (index_.contains(&collider)) return;
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &collider;
    record->id = ++nextId_;
    record->object = collider.object().shared_from_this();
    index_.emplace(&collider, record.get());
    records_.push_back(std::move(record));
    // At once, so a query right after the collider appears already sees it.
    refresh(*records_.back());
    // For a dynamic body refresh only lists the collider as a member; this builds the body.
    rebuildDirtyBodies();
  }

  void remove(Collider& collider) {
    const auto found = index_.find(&collider);
    if (found == index_.end()) return;
    ColliderRecord* record = found->second;
    // Detaching comes first, while the record still exists, since Bullet points at it.
    detach(*record);
    index_.erase(found);
    const auto at = std::find_if(records_.begin(), records_.end(), [&](const auto& r) { return r.get() == record; });
    // The order of records_ has no meaning, so the last record fills the gap and no others shift.
    std::swap(*at, records_.back());
    records_.pop_back();
    rebuildDirtyBodies();
  }

  void markDirty(Collider& collider) {
    const auto found = index_.find(&collider);
    if (found == index_.end()) return;
    // Forces a rebuild even when the shape key compares equal.
    found->second->dirty = true;
    refresh(*found->second);
    rebuildDirtyBodies();
  }

  void addBody(Rigidbody& rigidbody) {
    // Its colliders join it at once, so velocities set right away take.
    const Object& owner = rigidbody.object();
    for (std::size_t i = 0; i < records_.size(); ++i) {
      // A collider at or below the owner may now have a different nearest Rigidbody, so refresh
      // decides again for each of them.
      for (const Object* at = &records_[i]->collider->object(); at != nullptr; at = at->parent()) {
        if (at == &owner) {
          refresh(*records_[i]);
          break;
        }
      }
    }
    rebuildDirtyBodies();
  }

  void removeBody(Rigidbody& rigidbody) {
    // Its colliders cannot keep a pointer to it: they move back to whatever they are now.
    for (auto& record : records_) {
      if (record->rigidbody == &rigidbody) {
        detach(*record);
        // The record still names the old Rigidbody; the flag makes the next refresh rebuild it
        // whatever that pointer compares to.
        record->dirty = true;
      }
    }
    if (const auto found = bodies_.find(&rigidbody); found != bodies_.end()) {
      dropBody(*found->second);
      bodies_.erase(found);
    }
    // A velocity set before the body had colliders is kept without a BodyRecord, and a later
    // Rigidbody at the same address must not inherit it.
    savedVelocity_.erase(&rigidbody);
  }

  [[nodiscard]] int colliderCount() const {
    return static_cast<int>(std::count_if(records_.begin(), records_.end(), [](const auto& r) { return r->attached; }));
  }

  // ---- following the objects -----------------------------------------------------------

  void sync() {
    // Bullet stores group and mask when an object is added, so a changed layer matrix means adding
    // everything again.
    if (filtersChanged_) {
      filtersChanged_ = false;
      for (auto& record : records_) record->dirty = true;
      for (auto& [rigidbody, body] : bodies_) body->dirty = true;
    }
    // Records come first: refresh may add entries to bodies_ or mark them dirty, and that has to
    // be settled before the loop over the bodies.
    for (std::size_t i = 0; i < records_.size(); ++i) refresh(*records_[i]);
    for (auto& [rigidbody, body] : bodies_) {
      if (!body->dirty && body->body != nullptr) followTeleport(*body);
    }
    rebuildDirtyBodies();
  }

  void refresh(ColliderRecord& record) {
    Collider& collider = *record.collider;
    Object& object = collider.object();
    Rigidbody* rigidbody = collider.attachedRigidbody();
    Kind kind = Kind::Static;
    if (rigidbody != nullptr) {
      // Triggers, meshes and colliders on child objects don't join the compound; they follow their
      // object as kinematic shapes even under a dynamic Rigidbody.
      const bool solidMember =
          !collider.isTrigger && dynamic_cast<MeshCollider*>(&collider) == nullptr && &rigidbody->object() == &object;
      kind = (!rigidbody->isKinematic && solidMember) ? Kind::InDynamicBody : Kind::Kinematic;
    }
    const Transform& transform = object.transform();
    const Vec3 scale = transform.lossyScale();
    const ShapeKey key = shapeKeyOf(collider);
    // These values are baked into the Bullet shape, its flags or its filters, so a difference in
    // one means a full detach and attach. A change of position or rotation alone takes the cheaper
    // path below.
    if (record.dirty || kind != record.kind || rigidbody != record.rigidbody || scale != record.scale ||
        !(key == record.shapeKey) || object.layer() != record.layer || collider.isTrigger != record.trigger) {
      detach(record);
      record.kind = kind;
      record.rigidbody = rigidbody;
      record.scale = scale;
      record.shapeKey = key;
      record.layer = object.layer();
      record.trigger = collider.isTrigger;
      record.dirty = false;
      attach(record, transform.position(), transform.rotation());
      return;
    }
    if (record.kind == Kind::InDynamicBody) return;  // its body moves it
    const Vec3 position = transform.position();
    const Quat rotation = transform.rotation();
    if (position != record.position || rotation != record.rotation) {
      record.position = position;
      record.rotation = rotation;
      if (record.bullet != nullptr) {
        record.bullet->setWorldTransform(btTransform(toBt(rotation), toBt(position)));
        // Done at once so that queries before the next step find the collider in its new place.
        world_.updateSingleAabb(record.bullet.get());
      }
    }
  }

  // Builds the shape and puts it in the world. Expects detach to have cleared the old Bullet
  // objects and refresh to have filled in kind, scale, key, layer and trigger.
  void attach(ColliderRecord& record, Vec3 position, Quat rotation) {
    const MeshCollider::Triangles* triangles = nullptr;
    if (const auto* mesh = dynamic_cast<const MeshCollider*>(record.collider)) triangles = &mesh->triangles();
    record.primitive = makePrimitive(*record.collider, record.scale, triangles, record.meshData);
    // The record stays unattached, and refresh tries again only when one of the values it compares
    // changes, such as the mesh version.
    if (record.primitive == nullptr) return;  // a mesh collider without triangles
    // Hits are traced back to their collider through this pointer, also when the primitive is a
    // child of a compound.
    record.primitive->setUserPointer(&record);
    record.position = position;
    record.rotation = rotation;
    // The centre is scaled but not rotated, since the pose rotates it: centre (0, 1, 0) at scale
    // (1, 2, 1) gives (0, 2, 0).
    const Vec3 offset = record.shapeKey.center * record.scale;

    if (record.kind == Kind::InDynamicBody) {
      BodyRecord& body = bodyFor(*record.rigidbody);
      body.members.push_back(&record);
      // The body itself is built later by rebuildDirtyBodies, so several colliders joining in one
      // sync cost one rebuild.
      body.dirty = true;
      record.body = &body;
      record.attached = true;
      return;
    }

    btCollisionShape* shape = record.primitive.get();
    if (offset != Vec3(0.0f)) {
      // Bullet primitives are centred on their own origin, so a compound with one child carries
      // the offset.
      record.offsetShape = std::make_unique<btCompoundShape>(false, 1);
      record.offsetShape->addChildShape(btTransform(btQuaternion::getIdentity(), toBt(offset)), shape);
      shape = record.offsetShape.get();
    }
    const btTransform pose(toBt(rotation), toBt(position));
    // The layer's bit is the group and its matrix row is the mask, which Filter checks in both
    // directions.
    const int group = static_cast<int>(layerBit(record.layer));
    const int mask = static_cast<int>(owner_.matrix_[static_cast<std::size_t>(record.layer)]);
    if (record.kind == Kind::Static) {
      record.bullet = std::make_unique<btCollisionObject>();
      record.bullet->setCollisionShape(shape);
      record.bullet->setWorldTransform(pose);
      record.bullet->setUserIndex(0);
      record.bullet->setUserPointer(&record);
      // Bullet still finds contacts for such an object but applies no force, which lets
      // collectPairs report triggers.
      if (record.trigger)
        record.bullet->setCollisionFlags(record.bullet->getCollisionFlags() |
                                         btCollisionObject::CF_NO_CONTACT_RESPONSE);
      world_.addCollisionObject(record.bullet.get(), group, mask);
    } else {
      btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape);
      info.m_startWorldTransform = pose;
      auto body = std::make_unique<btRigidBody>(info);
      int flags = body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT;
      // Mass 0 makes Bullet flag the body as static. Filter drops pairs of two static objects, so
      // without clearing the flag a moving trigger would never meet scenery.
      flags &= ~btCollisionObject::CF_STATIC_OBJECT;
      if (record.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
      body->setCollisionFlags(flags);
      // Bullet must not put it to sleep, as its object may move at any time.
      body->setActivationState(DISABLE_DEACTIVATION);
      // Asks for a BodyRecord even when the Rigidbody is kinematic: without members it builds no
      // Bullet body and just supplies the group.
      body->setUserIndex(bodyFor(*record.rigidbody).group);
      body->setUserPointer(&record);
      world_.addRigidBody(body.get(), group, mask);
      record.bullet = std::move(body);
    }
    record.attached = true;
  }

  // Takes the collider out of Bullet and frees its shapes. A shared body is taken down with it, so
  // rebuildDirtyBodies has to run afterwards for the remaining members to return.
  void detach(ColliderRecord& record) {
    if (record.body != nullptr) {
      auto& members = record.body->members;
      members.erase(std::remove(members.begin(), members.end(), &record), members.end());
      record.body->dirty = true;
      // The body's compound points at this record's primitive: take it down now.
      dropBulletBody(*record.body);
      record.body = nullptr;
    }
    if (record.bullet != nullptr) {
      if (auto* body = btRigidBody::upcast(record.bullet.get())) {
        world_.removeRigidBody(body);
      } else {
        world_.removeCollisionObject(record.bullet.get());
      }
      record.bullet.reset();
    }
    // Outermost first: the compound points at the primitive, and a mesh primitive at meshData.
    record.offsetShape.reset();
    record.primitive.reset();
    record.meshData.reset();
    record.attached = false;
  }

  BodyRecord& bodyFor(Rigidbody& rigidbody) {
    auto found = bodies_.find(&rigidbody);
    if (found == bodies_.end()) {
      auto body = std::make_unique<BodyRecord>();
      body->rigidbody = &rigidbody;
      // Starts at 1, because 0 means no group.
      body->group = ++nextGroup_;
      found = bodies_.emplace(&rigidbody, std::move(body)).first;
    }
    return *found->second;
  }

  // Puts the velocities aside so that a rebuild doesn't stop a moving body; rebuildBody gives them
  // back. The members and their primitives stay as they are.
  void dropBulletBody(BodyRecord& body) {
    if (body.body != nullptr) {
      savedVelocity_[body.rigidbody] = {fromBt(body.body->getLinearVelocity()),
                                        fromBt(body.body->getAngularVelocity())};
      world_.removeRigidBody(body.body.get());
      body.body.reset();
    }
    body.shape.reset();
  }

  // Ends a body for good: unlike dropBulletBody it releases the members and forgets the velocity.
  void dropBody(BodyRecord& body) {
    for (ColliderRecord* member : body.members) {
      member->body = nullptr;
      member->attached = false;
      member->dirty = true;
    }
    body.members.clear();
    dropBulletBody(body);
    savedVelocity_.erase(body.rigidbody);
  }

  void rebuildDirtyBodies() {
    for (auto& [rigidbody, body] : bodies_) {
      if (body->dirty) rebuildBody(*body);
    }
  }

  // Builds the Bullet body anew from the current members and the Rigidbody's settings, at the
  // object's present pose.
  void rebuildBody(BodyRecord& body) {
    body.dirty = false;
    dropBulletBody(body);
    // With no members there is no Bullet body, but a saved velocity waits for the next collider.
    if (body.members.empty()) return;
    Rigidbody& rigidbody = *body.rigidbody;
    const Transform& transform = rigidbody.object().transform();
    body.shape = std::make_unique<btCompoundShape>(false, static_cast<int>(body.members.size()));
    // Children are placed from the object's origin, so that origin, and not the middle of the
    // colliders, is the centre of mass.
    for (ColliderRecord* member : body.members) {
      member->primitive->setUserPointer(member);
      body.shape->addChildShape(btTransform(btQuaternion::getIdentity(), toBt(member->shapeKey.center * member->scale)),
                                member->primitive.get());
    }
    // Bullet treats mass 0 as immovable, so a dynamic body gets at least 0.0001.
    body.mass = std::max(rigidbody.mass, 1e-4f);
    body.useGravity = rigidbody.useGravity;
    body.layer = rigidbody.object().layer();
    btVector3 inertia(0, 0, 0);
    body.shape->calculateLocalInertia(body.mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(body.mass, nullptr, body.shape.get(), inertia);
    body.writtenPosition = transform.position();
    body.writtenRotation = transform.rotation();
    info.m_startWorldTransform = btTransform(toBt(body.writtenRotation), toBt(body.writtenPosition));
    body.body = std::make_unique<btRigidBody>(info);
    body.body->setUserIndex(body.group);
    // Set before addRigidBody, which otherwise gives the body the world's gravity.
    if (!body.useGravity) body.body->setFlags(body.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Far below Bullet's defaults of 0.8 and 1.0, so a slowly moving body isn't put to sleep
    // early.
    body.body->setSleepingThresholds(0.05f, 0.05f);
    world_.addRigidBody(body.body.get(), static_cast<int>(layerBit(body.layer)),
                        static_cast<int>(owner_.matrix_[static_cast<std::size_t>(body.layer)]));
    if (!body.useGravity) body.body->setGravity(btVector3(0, 0, 0));
    // Comes either from the body just dropped or from a setVelocity call made before there was
    // one.
    if (const auto saved = savedVelocity_.find(&rigidbody); saved != savedVelocity_.end()) {
      body.body->setLinearVelocity(toBt(saved->second.first));
      body.body->setAngularVelocity(toBt(saved->second.second));
      savedVelocity_.erase(saved);
    }
  }

  // Game code moved a dynamic body's object since the last step: the body jumps there.
  void followTeleport(BodyRecord& body) {
    Rigidbody& rigidbody = *body.rigidbody;
    // The stored mass is clamped, so the clamped value is compared too: mass 0 is stored as 0.0001
    // and must not cause a rebuild at each sync.
    if (rigidbody.mass != body.mass && std::max(rigidbody.mass, 1e-4f) != body.mass) body.dirty = true;
    if (rigidbody.useGravity != body.useGravity || rigidbody.object().layer() != body.layer) body.dirty = true;
    // The rebuild reads the pose itself, so a moved object needs nothing more here.
    if (body.dirty) return;
    const Transform& transform = rigidbody.object().transform();
    const Vec3 position = transform.position();
    const Quat rotation = transform.rotation();
    if (position != body.writtenPosition || rotation != body.writtenRotation) {
      body.writtenPosition = position;
      body.writtenRotation = rotation;
      body.body->setWorldTransform(btTransform(toBt(rotation), toBt(position)));
      // A sleeping body would otherwise hang at its new place until something disturbed it.
      body.body->activate(true);
      world_.updateSingleAabb(body.body.get());
    }
  }

  void writeBack() {
    for (auto& [rigidbody, body] : bodies_) {
      if (body->body == nullptr) continue;
      const btTransform& pose = body->body->getWorldTransform();
      Transform& transform = rigidbody->object().transform();
      transform.setPosition(fromBt(pose.getOrigin()));
      transform.setRotation(fromBt(pose.getRotation()));
      // Read back from the Transform in place of Bullet's values: if the Transform rounds what it
      // is given, the difference would look like a teleport at the next sync.
      body->writtenPosition = transform.position();
      body->writtenRotation = transform.rotation();
    }
  }

  // ---- stepping and events -------------------------------------------------------------

  void step(float seconds) {
    sync();
    // At most one substep, as long as the whole step, so Bullet doesn't cut the time into steps of
    // its own.
    world_.stepSimulation(seconds, 1, seconds);
    writeBack();
    collectPairs();
  }

  // Finds the collider behind a hit. In a compound the index picks the child, and one out of range
  // falls back to the first, the only child of an offset collider. For other shapes the index is
  // ignored; in a mesh it is a triangle number.
  static ColliderRecord* recordOf(const btCollisionObject* object, int childIndex) {
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape->isCompound()) {
      const auto* compound = static_cast<const btCompoundShape*>(shape);
      if (compound->getNumChildShapes() == 0) return nullptr;
      if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) childIndex = 0;
      return static_cast<ColliderRecord*>(compound->getChildShape(childIndex)->getUserPointer());
    }
    return static_cast<ColliderRecord*>(shape->getUserPointer());
  }

  void collectPairs() {
    // Ordered by id, so the same contacts give their events in the same order.
    std::map<PairKey, PairInfo> now;
    const int manifolds = dispatcher_.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
      const btPersistentManifold* manifold = dispatcher_.getManifoldByIndexInternal(m);
      for (int p = 0; p < manifold->getNumContacts(); ++p) {
        const btManifoldPoint& point = manifold->getContactPoint(p);
        // Bullet also keeps points of shapes that are merely near each other: a gap of 0.004
        // counts as touching, 0.01 does not.
        if (point.getDistance() > kTouchDistance) continue;
        ColliderRecord* a = recordOf(manifold->getBody0(), point.m_index0);
        ColliderRecord* b = recordOf(manifold->getBody1(), point.m_index1);
        if (a == nullptr || b == nullptr || a == b) continue;
        if (a->id > b->id) std::swap(a, b);
        // Further points of the same pair change nothing, so a box resting on four corners is one
        // contact.
        now.try_emplace(PairKey{a->id, b->id}, PairInfo{a->object, b->object, a->trigger || b->trigger});
      }
    }
    ended_.clear();
    began_.clear();
    // A pair only in the old table has ended, one only in the new table has begun. With (1, 2) and
    // (1, 3) before and (1, 3) and (2, 3) now, (1, 2) ends and (2, 3) begins.
    for (const auto& [key, info] : pairs_) {
      if (!now.contains(key)) ended_.push_back(info);
    }
    for (const auto& [key, info] : now) {
      if (!pairs_.contains(key)) began_.push_back(info);
    }
    pairs_ = std::move(now);
  }

  void dispatchEvents(World& world) {
    // Copies: the callbacks may add or remove colliders, which touches the pair tables.
    const std::vector<PairInfo> ended = std::move(ended_);
    const std::vector<PairInfo> began = std::move(began_);
    ended_.clear();
    began_.clear();
    // Leaving is reported before entering, so an object passing from one trigger to another within
    // a step is out of the first before it is in the second.
    for (const PairInfo& pair : ended) {
      if (!pair.trigger) continue;  // the world hears of contacts beginning only
      // The lock also keeps both objects alive through the callback; if one is already destroyed
      // the event is dropped.
      const auto a = pair.a.lock();
      const auto b = pair.b.lock();
      if (a != nullptr && b != nullptr) world.dispatchTriggerExit(*a, *b);
    }
    for (const PairInfo& pair : began) {
      const auto a = pair.a.lock();
      const auto b = pair.b.lock();
      if (a == nullptr || b == nullptr) continue;
      if (pair.trigger) {
        world.dispatchTriggerEnter(*a, *b);
      } else {
        world.dispatchCollisionEnter(*a, *b);
      }
    }
  }

  // ---- queries ------------------------------------------------------------------------

  static bool passes(const btBroadphaseProxy* proxy, LayerMask mask, QueryTriggers triggers) {
    // Queries go by the collider's layer and the caller's mask; the layer matrix has no say. The
    // cast to unsigned suits layer 31, the sign bit of Bullet's int.
    if ((static_cast<LayerMask>(proxy->m_collisionFilterGroup) & mask) == 0) return false;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return triggers == QueryTriggers::Collide ||
           (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) == 0;
  }

  struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, LayerMask mask, QueryTriggers triggers)
        : ClosestRayResultCallback(from, to), mask_(mask), triggers_(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return passes(proxy, mask_, triggers_); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
      childIndex = -1;
      // For a compound Bullet gives the child's index here, for a mesh the triangle's.
      if (result.m_localShapeInfo != nullptr) childIndex = result.m_localShapeInfo->m_triangleIndex;
      const btScalar fraction = ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
      // The base class keeps the object of the nearest hit but not its child, so the index is
      // saved alongside it.
      if (m_collisionObject == result.m_collisionObject) hitIndex = childIndex;
      return fraction;
    }
    int childIndex = -1;
    int hitIndex = -1;
    LayerMask mask_;
    QueryTriggers triggers_;
  };

  bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, LayerMask mask,
               QueryTriggers triggers) {
    const float length = glm::length(direction);
    // Written as negations so that NaN fails too. An infinite maxDistance passes and is cut to
    // kLongestRay below.
    if (!(length > 0.0f) || !(maxDistance > 0.0f) || !std::isfinite(length)) return false;
    const float distance = std::min(maxDistance, kLongestRay);
    const Vec3 unit = direction / length;
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + unit * distance);
    RayCallback callback(from, to, mask, triggers);
    world_.rayTest(from, to, callback);
    DebugLines* lines = debugLines();
    if (!callback.hasHit()) {
      if (lines != nullptr) lines->add(origin, origin + unit * distance, Color{1.0f, 0.2f, 0.2f, 1.0f});
      return false;
    }
    ColliderRecord* record = recordOf(callback.m_collisionObject, callback.hitIndex);
    if (record == nullptr) return false;
    hit.collider = record->collider;
    hit.object = &record->collider->object();
    hit.point = fromBt(callback.m_hitPointWorld);
    hit.normal =
        fromBt(callback.m_hitNormalWorld.fuzzyZero() ? btVector3(0, 0, 0) : callback.m_hitNormalWorld.normalized());
    // The ray was built from a unit direction, so this is in world units whatever length the
    // caller's vector had: fraction 0.25 of a 40 unit ray is 10.
    hit.distance = callback.m_closestHitFraction * distance;
    if (lines != nullptr) lines->add(origin, hit.point, Color{0.2f, 1.0f, 0.2f, 1.0f});
    return true;
  }

  // Fills the caller's span and counts. Colliders beyond its size are left out, so a count equal
  // to the size may be incomplete.
  struct Collector {
    std::span<Collider*> results;
    int written = 0;
    // Contact tests report a collider once per touching point: those need the check.
    bool add(Collider* collider, bool maybeSeen = true) {
      if (written >= static_cast<int>(results.size())) return false;
      const auto end = results.begin() + written;
      if (!maybeSeen || std::find(results.begin(), end, collider) == end) {
        results[static_cast<std::size_t>(written++)] = collider;
      }
      return true;
    }
  };

  // Gathers the colliders a sphere touches or, with only_ set, just notes whether that one is
  // among them.
  struct SphereContacts : btCollisionWorld::ContactResultCallback {
    SphereContacts(const btCollisionObject& query, Collector& collector, LayerMask mask, QueryTriggers triggers,
                   const ColliderRecord* only)
        : query_(query), collector_(collector), mask_(mask), triggers_(triggers), only_(only) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return passes(proxy, mask_, triggers_); }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override {
      const bool firstIsQuery = wrap0->getCollisionObject() == &query_;
      const btCollisionObjectWrapper* other = firstIsQuery ? wrap1 : wrap0;
      const int index = firstIsQuery ? index1 : index0;
      // Bullet can also report points across a small gap; only touching or overlapping ones count.
      if (point.getDistance() > 0.0f) return 0;
      ColliderRecord* record = nullptr;
      // The wrapper may stand for a single triangle or a child shape. Going up through the parents
      // reaches the first shape that carries a record.
      for (const btCollisionObjectWrapper* w = other; w != nullptr && record == nullptr; w = w->m_parent) {
        record = static_cast<ColliderRecord*>(w->getCollisionShape()->getUserPointer());
      }
      if (record == nullptr) record = recordOf(other->getCollisionObject(), index);
      if (record == nullptr) return 0;
      if (only_ != nullptr) {
        if (record == only_) found = true;
      } else {
        collector_.add(record->collider);
      }
      return 0;
    }
    bool found = false;
    const btCollisionObject& query_;
    Collector& collector_;
    LayerMask mask_;
    QueryTriggers triggers_;
    const ColliderRecord* only_;
  };

  // Tests the shapes themselves. A negative or NaN radius finds nothing, and radius 0 becomes a
  // sphere of 0.0001.
  int overlapSphere(Vec3 center, float radius, std::span<Collider*> results, LayerMask mask, QueryTriggers triggers) {
    if (results.empty() || !(radius >= 0.0f)) return 0;
    btSphereShape shape(std::max(radius, 1e-4f));
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    Collector collector{results};
    SphereContacts callback(query, collector, mask, triggers, nullptr);
    world_.contactTest(&query, callback);
    return collector.written;
  }

  struct BoundsCallback : btBroadphaseAabbCallback {
    BoundsCallback(Vec3 center, float radius, Collector& collector, LayerMask mask, QueryTriggers triggers)
        : center_(center), radius2_(radius * radius), collector_(collector), mask_(mask), triggers_(triggers) {}
    bool process(const btBroadphaseProxy* proxy) override {
      if (!passes(proxy, mask_, triggers_)) return true;
      // The sphere against the exact box: the broadphase itself works with looser boxes.
      const Vec3 closest = glm::clamp(center_, fromBt(proxy->m_aabbMin), fromBt(proxy->m_aabbMax));
      const Vec3 gap = closest - center_;
      // For a box from 0 to 1 on each axis and a centre at (2, 0.5, 0.5) the gap is 1, so radius
      // 0.9 misses: 1 is more than 0.81.
      if (glm::dot(gap, gap) > radius2_) return true;
      const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      // An object of one collider points straight at it; a dynamic body's holds several.
      if (const auto* own = static_cast<const ColliderRecord*>(object->getUserPointer())) {
        collector_.add(own->collider, false);
        return true;
      }
      const btCollisionShape* shape = object->getCollisionShape();
      if (shape->isCompound() && static_cast<const btCompoundShape*>(shape)->getNumChildShapes() > 1) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        // The test used the bounds of the whole body, so its colliders are reported together even
        // if only some are near.
        for (int i = 0; i < compound->getNumChildShapes(); ++i) {
          if (const auto* record = recordOf(object, i)) collector_.add(record->collider, false);
        }
      } else if (const auto* record = recordOf(object, 0)) {
        collector_.add(record->collider, false);  // the broadphase visits each object once
      }
      return true;
    }
    Vec3 center_;
    float radius2_;
    Collector& collector_;
    LayerMask mask_;
    QueryTriggers triggers_;
  };

  // Cheaper and looser than overlapSphere: only bounds are compared, so a collider the sphere
  // doesn't touch may be reported.
  int overlapSphereBounds(Vec3 center, float radius, std::span<Collider*> results, LayerMask mask,
                          QueryTriggers triggers) {
    if (results.empty() || !(radius >= 0.0f)) return 0;
    Collector collector{results};
    BoundsCallback callback(center, radius, collector, mask, triggers);
    broadphase_.aabbTest(toBt(center - Vec3(radius)), toBt(center + Vec3(radius)), callback);
    return collector.written;
  }

  bool overlapsSphere(const Collider& collider, Vec3 center, float radius) {
    const auto found = index_.find(const_cast<Collider*>(&collider));
    if (found == index_.end() || !found->second->attached || !(radius >= 0.0f)) return false;
    ColliderRecord& record = *found->second;
    btCollisionObject* target = record.bullet.get();
    // A member of a dynamic body has no Bullet object of its own, so the whole body is tested and
    // the callback picks out this collider.
    if (target == nullptr && record.body != nullptr) target = record.body->body.get();
    if (target == nullptr) return false;
    btSphereShape shape(std::max(radius, 1e-4f));
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    Collector unused{{}};
    SphereContacts callback(query, unused, kAllLayers, QueryTriggers::Collide, &record);
    world_.contactPairTest(&query, target, callback);
    return callback.found;
  }

  [[nodiscard]] Vec3 velocity(const Rigidbody& rigidbody) const {
    const auto found = bodies_.find(const_cast<Rigidbody*>(&rigidbody));
    // A kinematic Rigidbody, or one without solid primitives on its object, has no Bullet body and
    // reports zero.
    if (found == bodies_.end() || found->second->body == nullptr) return Vec3(0.0f);
    return fromBt(found->second->body->getLinearVelocity());
  }

  void setVelocity(Rigidbody& rigidbody, Vec3 velocity) {
    const auto found = bodies_.find(&rigidbody);
    if (found == bodies_.end() || found->second->body == nullptr) {
      savedVelocity_[&rigidbody] = {velocity, Vec3(0.0f)};  // for when it gets its colliders
      return;
    }
    found->second->body->setLinearVelocity(toBt(velocity));
    // Bullet does not wake a sleeping body when its velocity is set.
    found->second->body->activate(true);
  }

  void addImpulse(Rigidbody& rigidbody, Vec3 impulse) {
    const auto found = bodies_.find(&rigidbody);
    if (found == bodies_.end() || found->second->body == nullptr) return;
    // Changes the velocity by impulse divided by mass: 10 on a mass of 2 adds 5. Acting at the
    // centre of mass, it adds no spin.
    found->second->body->applyCentralImpulse(toBt(impulse));
    found->second->body->activate(true);
  }

  void setGravity(Vec3 gravity) { world_.setGravity(toBt(gravity)); }

  DebugLines* debugLines() {
    DebugLines* lines = owner_.world_.findSystem<DebugLines>();
    return (lines != nullptr && lines->wanted()) ? lines : nullptr;
  }

  void drawColliders() {
    DebugLines* lines = debugLines();
    if (lines == nullptr) return;
    drawer_.lines = lines;
    world_.debugDrawWorld();
    drawer_.lines = nullptr;
  }

  // Set by setLayersCollide and acted on in the next sync, so many changes in a row cost one
  // rebuild.
  bool filtersChanged_ = false;

 private:
  Physics& owner_;
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  Filter filter_;
  Drawer drawer_;
  // Held by pointer because index_ and Bullet's user pointers refer to the records, which must not
  // move when the vector grows.
  std::vector<std::unique_ptr<ColliderRecord>> records_;
  std::unordered_map<Collider*, ColliderRecord*> index_;
  std::unordered_map<Rigidbody*, std::unique_ptr<BodyRecord>> bodies_;
  // Linear, then angular velocity, for a Rigidbody that has no Bullet body at the moment.
  std::unordered_map<Rigidbody*, std::pair<Vec3, Vec3>> savedVelocity_;
  std::map<PairKey, PairInfo> pairs_;
  std::vector<PairInfo> began_;
  std::vector<PairInfo> ended_;
  std::uint64_t nextId_ = 0;
  int nextGroup_ = 0;
};

Physics::Physics(World& world) : world_(world) {
  // All layers collide until setLayersCollide says otherwise.
  matrix_.fill(kAllLayers);
  impl_ = std::make_unique<Impl>(*this);
  impl_->setGravity(gravity_);
}

// Defined here because Impl has to be complete where impl_ is destroyed.
Physics::~Physics() = default;

bool Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, LayerMask mask,
                      QueryTriggers triggers) {
  return impl_->raycast(origin, direction, maxDistance, hit, mask, triggers);
}

int Physics::overlapSphere(Vec3 center, float radius, std::span<Collider*> results, LayerMask mask,
                           QueryTriggers triggers) {
  return impl_->overlapSphere(center, radius, results, mask, triggers);
}

int Physics::overlapSphereBounds(Vec3 center, float radius, std::span<Collider*> results, LayerMask mask,
                                 QueryTriggers triggers) {
  return impl_->overlapSphereBounds(center, radius, results, mask, triggers);
}

bool Physics::overlapsSphere(const Collider& collider, Vec3 center, float radius) {
  return impl_->overlapsSphere(collider, center, radius);
}

void Physics::setLayersCollide(int layerA, int layerB, bool collide) {
  ENGINE_CHECK(layerA >= 0 && layerA < layers::kCount && layerB >= 0 && layerB < layers::kCount, "layers are 0 to 31");
  const auto a = static_cast<std::size_t>(layerA);
  const auto b = static_cast<std::size_t>(layerB);
  if (collide) {
    // Both rows change, which keeps the matrix symmetric: layers 3 and 5 set bit 5 in row 3 and
    // bit 3 in row 5.
    matrix_[a] |= layerBit(layerB);
    matrix_[b] |= layerBit(layerA);
  } else {
    matrix_[a] &= ~layerBit(layerB);
    matrix_[b] &= ~layerBit(layerA);
  }
  impl_->filtersChanged_ = true;
}

bool Physics::layersCollide(int layerA, int layerB) const {
  if (layerA < 0 || layerA >= layers::kCount || layerB < 0 || layerB >= layers::kCount) return false;
  return (matrix_[static_cast<std::size_t>(layerA)] & layerBit(layerB)) != 0;
}

void Physics::setGravity(Vec3 gravity) {
  gravity_ = gravity;
  impl_->setGravity(gravity);
}

// Lets queries see objects moved since the last step, without simulating or sending events.
void Physics::syncTransforms() { impl_->sync(); }

int Physics::colliderCount() const { return impl_->colliderCount(); }

// Events wait until poses and pair tables are complete, since callbacks may add or remove
// colliders.
void Physics::fixedStep(float stepSeconds) {
  impl_->step(stepSeconds);
  impl_->dispatchEvents(world_);
}

void Physics::frame() { impl_->drawColliders(); }

void Physics::addCollider(Collider& collider) { impl_->add(collider); }
void Physics::removeCollider(Collider& collider) { impl_->remove(collider); }
void Physics::markShapeChanged(Collider& collider) { impl_->markDirty(collider); }
void Physics::addRigidbody(Rigidbody& body) { impl_->addBody(body); }
void Physics::removeRigidbody(Rigidbody& body) { impl_->removeBody(body); }
Vec3 Physics::velocityOf(const Rigidbody& body) const { return impl_->velocity(body); }
void Physics::setVelocityOf(Rigidbody& body, Vec3 velocity) { impl_->setVelocity(body, velocity); }
void Physics::addImpulseTo(Rigidbody& body, Vec3 impulse) { impl_->addImpulse(body, impulse); }

}  // namespace engine
