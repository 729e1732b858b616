// Gathering and batching. Opaque items are sorted by mesh so equal meshes become one instanced
// draw, and those draws go nearest first; translucent ones are sorted far to near and only
// neighbours with the same mesh merge.
#include "platform/render/RenderQueue.h"

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/core/Scenes.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Trail.h"

namespace platform {
namespace {

// Flat pieces (painted lines, asphalt) cast no visible shadow; leaving them out saves draws.
constexpr float kFlatCasterHeight = 0.05f;
// Consecutive trail points further apart than this are separate skid marks.
constexpr float kTrailBreak = 2.5f;

Vec4 toVec(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// Markers pulse; they guide the player and are never dropped for distance.
bool pulses(const MeshRenderer& r) {
    // One pulsing material is enough to exempt the whole renderer, other submeshes included; a
    // renderer with no materials gives false.
    return std::any_of(r.materials().begin(), r.materials().end(), [](const Material& m) { return m.pulse; });
}

}  // namespace

// The FX reserves are in vertices, six to a quad: room for 2048 particles and 4096 trail segments.
// The instance buffer is shared by the three passes, hence 3 * 2048 = 6144.
RenderQueue::RenderQueue() {
    for (auto* v : {&opaqueItems_, &transparentItems_, &shadowItems_}) v->reserve(2048);
    instances_.reserve(6144);
    for (auto* v : {&opaque_, &transparent_, &shadow_}) v->reserve(512);
    particleVerts_.reserve(6 * 2048);
    trailVerts_.reserve(6 * 4096);
}

template <class V, class T>
void RenderQueue::push(V& vec, T&& value) {
    // Tested before the push_back, because a full vector reallocates exactly then; afterwards the
    // growth could no longer be seen.
    if (vec.size() == vec.capacity()) ++growths_;
    vec.push_back(std::forward<T>(value));
}

// One walk over the scenes fills the item lists and FX vertices, then batch() turns the items into
// draws. Items and batches hold raw pointers into the renderers and their meshes, so the results
// are usable only while those components live.
void RenderQueue::build(SceneManager& scenes, const ViewSetup& view, const Frustum* shadow,
                        const RenderDetail& detail) {
    opaqueItems_.clear();
    transparentItems_.clear();
    shadowItems_.clear();
    particleVerts_.clear();
    trailVerts_.clear();
    sun_ = nullptr;
    visible_ = culled_ = 0;
    const Frustum frustum = Frustum::fromViewProjection(view.projection * view.view);
    const float farthest2 = detail.drawDistance * detail.drawDistance;

    scenes.forEachEntity([&](Entity& e) {
        if (!e.activeInHierarchy()) return;
        for (const auto& owned : e.components()) {
            Component* c = owned.get();
            if (!c->isActiveAndEnabled()) continue;
            if (auto* r = dynamic_cast<MeshRenderer*>(c)) {
                const Mesh* mesh = r->mesh().get();
                if (!mesh || mesh->indices.empty()) continue;
                const Mat4 model = e.transform().drawnLocalToWorld();
                const Aabb box = Aabb::transformed(model, mesh->boundsMin, mesh->boundsMax);
                // The point of the box closest to the eye, so a huge object is judged by its near
                // side. With the eye at x = 0 and a box from 10 to 20 the distance is 10; inside
                // the box it is 0 and the object stays.
                const Vec3 toNearest = glm::clamp(view.eye, box.min, box.max) - view.eye;
                if (farthest2 > 0.f && glm::dot(toNearest, toNearest) > farthest2 && !pulses(*r)) {
                    ++culled_;
                    continue;
                }
                const bool seen = frustum.intersects(box);
                // An object outside the view may still throw its shadow into it, so it goes on to
                // the shadow list although it is counted as culled.
                const bool casts =
                    shadow && r->castShadows && (box.max.y - box.min.y) > kFlatCasterHeight && shadow->intersects(box);
                if (!seen)
                    ++culled_;
                else
                    ++visible_;
                if (!seen && !casts) continue;
                // Measured to the box centre along the view axis, not as a straight distance; it
                // can be negative for a large object reaching behind the eye.
                const float depth = glm::dot((box.min + box.max) * 0.5f - view.eye, view.forward);
                // A mesh without submeshes still takes one pass, with s = 0 standing for its whole
                // index list.
                const std::size_t subs = std::max<std::size_t>(mesh->submeshes.size(), 1);
                for (std::size_t s = 0; s < subs; ++s) {
                    if (!mesh->submeshes.empty() && mesh->submeshes[s].indexCount == 0) continue;
                    // Submeshes beyond the last material reuse it: two materials on four submeshes
                    // give 0, 1, 1, 1.
                    const Material* m =
                        r->material(std::min(s, r->materials().empty() ? 0 : r->materials().size() - 1));
                    static const Material kDefault;
                    if (!m) m = &kDefault;
                    Item item{mesh, &r->mesh(), std::uint32_t(s), depth, false, {}};
                    item.data.model = model;
                    item.data.color = toVec(m->color);
                    item.data.emission = toVec(m->emission);
                    item.data.params = {m->metallic, m->smoothness, m->pulse ? 1.f : 0.f, 0.f};
                    const bool translucent =
                        m->kind == Material::Kind::Transparent && (detail.glassBlended || m->pulse);
                    if (seen) push(translucent ? transparentItems_ : opaqueItems_, item);
                    // Glass lets the sun through; lamps are small and would shadow the light they give.
                    if (casts && m->kind == Material::Kind::Opaque) push(shadowItems_, item);
                }
            } else if (auto* l = dynamic_cast<Light*>(c)) {
                // The first active light met in the walk becomes the sun; later ones are ignored.
                if (!sun_) sun_ = l;
            } else if (auto* ps = dynamic_cast<ParticleSystem*>(c)) {
                if (!detail.particles) continue;
                for (const ParticleSystem::Particle& p : ps->particles()) {
                    // A lifetime of zero counts as fully aged, which avoids the division and gives
                    // alpha 0, so the particle is skipped below.
                    const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.f, 1.f) : 1.f;
                    Vec4 col = toVec(ps->color);
                    // The alpha factor peaks at t = 0.125 with 0.875; at t = 0.5 it is 0.5 and at
                    // t = 1 it is 0.
                    col.a *= std::min(t * 8.f, 1.f) * (1.f - t);  // fade in quickly, out slowly
                    if (col.a <= 0.002f || !frustum.contains(p.position + view.forward * p.size)) continue;
                    // Built from the camera's own axes, so the quad always faces the viewer.
                    const Vec3 rx = view.right * (p.size * 0.5f), uy = view.up * (p.size * 0.5f);
                    const FxVertex a{p.position - rx - uy, {-1, -1}, col}, b{p.position + rx - uy, {1, -1}, col},
                        c2{p.position + rx + uy, {1, 1}, col}, d{p.position - rx + uy, {-1, 1}, col};
                    for (const FxVertex& v : {a, b, c2, a, c2, d}) push(particleVerts_, v);
                }
            } else if (auto* tr = dynamic_cast<Trail*>(c)) {
                const auto& pts = tr->points();
                for (std::size_t i = 1; i < pts.size(); ++i) {
                    const Vec3 p0 = pts[i - 1], p1 = pts[i];
                    Vec3 d = p1 - p0;
                    // Flattened so that the strip's width lies level; the end points keep their
                    // own heights.
                    d.y = 0.f;
                    const float len = glm::length(d);
                    // The lower bound also protects the division by len below.
                    if (len < 1e-4f || len > kTrailBreak) continue;
                    const Vec3 side = Vec3(-d.z, 0.f, d.x) / len * (tr->width * 0.5f);
                    // Older marks fade out.
                    Vec4 c0 = toVec(tr->color), c1 = c0;
                    // Points run from oldest to newest: the factor is 0.25 at index 0 and reaches
                    // 1 at index 18. Adjoining segments compute the same alpha at their shared
                    // point, so no step shows.
                    c0.a *= std::min(1.f, float(i - 1) / 24.f + 0.25f);
                    c1.a *= std::min(1.f, float(i) / 24.f + 0.25f);
                    const Vec3 lift(0.f, 0.015f, 0.f);
                    const FxVertex a{p0 - side + lift, {0, 0}, c0}, b{p0 + side + lift, {0, 0}, c0},
                        c3{p1 + side + lift, {0, 0}, c1}, d4{p1 - side + lift, {0, 0}, c1};
                    for (const FxVertex& v : {a, b, c3, a, c3, d4}) push(trailVerts_, v);
                }
            }
        }
    });

    // Cleared once here and not in batch(), since all three calls append to it and firstInstance
    // counts from its start.
    instances_.clear();
    opaque_.clear();
    transparent_.clear();
    shadow_.clear();
    std::sort(transparentItems_.begin(), transparentItems_.end(),
              [](const Item& a, const Item& b) { return a.depth > b.depth; });
    batch(opaqueItems_, opaque_, Order::ByMeshNearestFirst);
    batch(transparentItems_, transparent_, Order::AsGiven);
    batch(shadowItems_, shadow_, Order::ByMesh);
}

// Appends to `out`, which must come in empty, and merges only runs of equal mesh and submesh. Left
// as given, A A B A makes three batches with counts 2, 1, 1, starting at instances 0, 2, 3 when
// the buffer was empty.
void RenderQueue::batch(std::vector<Item>& items, std::vector<Batch>& out, Order order) {
    if (order != Order::AsGiven)
        std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            // std::less gives a total order even for pointers to unrelated objects, which a plain
            // < does not promise.
            if (a.mesh != b.mesh) return std::less<const Mesh*>()(a.mesh, b.mesh);
            if (a.submesh != b.submesh) return a.submesh < b.submesh;
            // This also puts the nearest item at the head of each run, and a batch takes its
            // nearestDepth from that first item.
            return a.depth < b.depth;  // near first: cheaper overdraw
        });
    for (const Item& item : items) {
        if (out.empty() || out.back().mesh != item.mesh || out.back().submesh != item.submesh)
            push(out, Batch{item.mesh, item.handle, item.submesh, std::uint32_t(instances_.size()), 0, item.depth});
        ++out.back().instanceCount;
        push(instances_, item.data);
    }
    // A software renderer skips shading what the depth test already hides, so the batch that
    // reaches nearest goes first: it halves the shaded pixels in a city street.
    if (order == Order::ByMeshNearestFirst)
        std::sort(out.begin(), out.end(), [](const Batch& a, const Batch& b) {
            // Only the batch records move; the instance data stays put and is still found through
            // firstInstance. As that is unique to each batch, it settles ties the same way every
            // time.
            return a.nearestDepth != b.nearestDepth ? a.nearestDepth < b.nearestDepth
                                                    : a.firstInstance < b.firstInstance;
        });
}

// All particles together are one draw, and so are all trails.
std::size_t RenderQueue::drawCalls() const {
    return opaque_.size() + transparent_.size() + shadow_.size() + (particleVerts_.empty() ? 0 : 1) +
           (trailVerts_.empty() ? 0 : 1);
}

std::size_t RenderQueue::triangles() const {
    std::size_t n = 0;
    for (const auto* list : {&opaque_, &transparent_, &shadow_})
        for (const Batch& b : *list) {
            const std::size_t idx =
                b.mesh->submeshes.empty() ? b.mesh->indices.size() : b.mesh->submeshes[b.submesh].indexCount;
            // A 36-index mesh with 10 instances counts 12 * 10 = 120. Shadow batches are included,
            // so a visible caster counts twice.
            n += idx / 3 * b.instanceCount;
        }
    return n + (particleVerts_.size() + trailVerts_.size()) / 3;
}

}  // namespace platform
