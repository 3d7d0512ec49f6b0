/*
 * Keeps a mesh that is either handed in or built on demand from the shape fields. mesh() and
 * version() both go through buildShapeIfNeeded, which compares the fields with those of the last
 * build and makes a new mesh and version when they differ. The setters for shape fields therefore
 * only store values.
 */
#include "engine/mesh/MeshFilter.h"

#include <atomic>

#include "engine/core/StateWriter.h"
#include "engine/mesh/Primitives.h"

namespace engine {

namespace {

// Versions are unique across every filter, so a renderer that keys its cache on
// (filter, version) never mistakes one mesh for another.
std::uint64_t nextVersion() {
  static std::atomic<std::uint64_t> counter{0};
  // The first number handed out is 1, which leaves 0 to mean that a filter has no version yet.
  return ++counter;
}

}  // namespace

MeshPtr makeShapeMesh(MeshShape shape, Vec3 size, const ShapeDetail& detail) {
  switch (shape) {
    case MeshShape::None:
      return nullptr;
    case MeshShape::Box:
      return std::make_shared<const Mesh>(makeBox(size));
    case MeshShape::Sphere:
      return std::make_shared<const Mesh>(makeSphere(size.x * 0.5f));
    case MeshShape::Capsule:
      // Round shapes take their radius from half of x: size (1, 2, 1) gives a capsule of radius
      // 0.5 and height 2.
      return std::make_shared<const Mesh>(makeCapsule(size.x * 0.5f, size.y));
    case MeshShape::Cylinder:
      return std::make_shared<const Mesh>(makeCylinder(size.x * 0.5f, size.y));
    case MeshShape::Plane:
      return std::make_shared<const Mesh>(makePlane(Vec2(size.x, size.z)));
    case MeshShape::BevelBox:
      return std::make_shared<const Mesh>(makeBevelledBox(size, detail.bevel));
    case MeshShape::Lathe:
      return std::make_shared<const Mesh>(makeLathe(detail.profile));
    case MeshShape::Extrusion:
      return std::make_shared<const Mesh>(makeExtrusion(detail.outline, size.z));
  }
  return nullptr;
}

void MeshFilter::buildShapeIfNeeded() const {
  if (!fromShape_) return;
  // Any changed field counts, even one the shape does not use: a new bevel on a sphere builds it
  // again under a new version.
  if (version_ != 0 && builtShape_ == shape_ && builtSize_ == size_ && builtBevel_ == bevel_ &&
      builtProfile_ == profile_ && builtOutline_ == outline_) {
    return;
  }
  mesh_ = makeShapeMesh(shape_, size_, ShapeDetail{bevel_, profile_, outline_});
  builtShape_ = shape_;
  builtSize_ = size_;
  builtBevel_ = bevel_;
  builtProfile_ = profile_;
  builtOutline_ = outline_;
  version_ = nextVersion();
}

MeshPtr MeshFilter::mesh() const {
  buildShapeIfNeeded();
  return mesh_;
}

void MeshFilter::setMesh(MeshPtr mesh) {
  mesh_ = std::move(mesh);
  // Stops the shape fields from replacing this mesh; a later setBevel, setProfile or setOutline
  // changes nothing until setShape turns building on again.
  fromShape_ = false;
  shape_ = MeshShape::None;
  version_ = nextVersion();
}

void MeshFilter::setShape(MeshShape shape, Vec3 size) {
  shape_ = shape;
  size_ = size;
  fromShape_ = true;
}

std::uint64_t MeshFilter::version() const {
  // Builds first, so the number returned belongs to the mesh that mesh() would give now.
  buildShapeIfNeeded();
  return version_;
}

void MeshFilter::dumpState(StateWriter& out) const {
  const MeshPtr current = mesh();
  // The enum value is the index into the names, so both lists have to keep the same order.
  out["shape"] = std::string(kMeshShapeNames[static_cast<std::size_t>(shape_)]);
  out["size"] = {size_.x, size_.y, size_.z};
  out["vertices"] = current ? current->vertexCount() : 0;
  std::size_t triangles = 0;
  if (current) {
    for (const SubMesh& subMesh : current->subMeshes) triangles += triangleCount(subMesh);
  }
  out["triangles"] = triangles;
}

void MeshFilter::describe(TypeBuilder<MeshFilter>& type) {
  // Binds the fields themselves, not the setters; a value written this way is noticed by the
  // comparison in buildShapeIfNeeded.
  type.field("shape", &MeshFilter::shape_)
      .field("size", &MeshFilter::size_)
      .field("bevel", &MeshFilter::bevel_)
      .field("profile", &MeshFilter::profile_)
      .field("outline", &MeshFilter::outline_);
}

}  // namespace engine
