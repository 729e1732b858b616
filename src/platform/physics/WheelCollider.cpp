// The raycast wheel: suspension, spin and the joint tyre solve of a body's wheels. The solve works
// on impulses against the body's predicted velocity, so a held wheel cancels exactly what
// gravity and the other forces would add this step: parked cars do not creep.
#include "platform/physics/WheelCollider.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Entity.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelSolver.h"

namespace platform {
using namespace physics_detail;

namespace {
constexpr float kSlipSpeedFloor = 1.f;  // m/s: slips are not blown up near standstill
constexpr int kIterations = 10;
constexpr std::size_t kMaxWheels = 8;
constexpr float kAirBearingTorque = 2.f;  // N m that slows a wheel spinning in the air

float smooth(float t) {
    t = std::clamp(t, 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

glm::mat3 toGlm(const btMatrix3x3& m) {
    glm::mat3 out;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) out[c][r] = m[r][c];
    return out;
}

float forwardSlipOf(float wheelSpeed, float vLong) {
    return (wheelSpeed - vLong) / std::max({std::fabs(vLong), std::fabs(wheelSpeed), kSlipSpeedFloor});
}
float sidewaysSlipOf(float vLat, float vLong) { return vLat / std::max(std::fabs(vLong), kSlipSpeedFloor); }

// Combined grip: the longitudinal force may use the whole longitudinal limit, and the sideways
// force what the ellipse leaves, but never less than kMinSideShare of its own limit; without
// that floor a driven rear axle at its grip limit has no sideways hold at all and the car spins.
constexpr float kMinSideShare = 0.6f;
void clampCombined(float& jf, float& js, float jfMax, float jsMax) {
    jf = std::clamp(jf, -jfMax, jfMax);
    const float used = jfMax > 0.f ? jf / jfMax : 0.f;
    const float cap = jsMax * std::max(kMinSideShare, std::sqrt(std::max(0.f, 1.f - used * used)));
    js = std::clamp(js, -cap, cap);
}

// Moves `spin` towards zero by at most `capacity` of angular impulse (never past zero).
void brakeSpin(float& spin, float inertia, float capacity) {
    const float momentum = spin * inertia;
    if (!(std::fabs(momentum) > capacity))
        spin = 0.f;
    else
        spin -= std::copysign(capacity, momentum) / inertia;
}
}  // namespace

float WheelFrictionCurve::evaluate(float slip) const {
    const float s = std::fabs(slip);
    float v;
    if (s <= extremumSlip)
        v = extremumSlip > 0.f ? extremumValue * s / extremumSlip : extremumValue;
    else if (s >= asymptoteSlip)
        v = asymptoteValue;
    else
        v = extremumValue +
            (asymptoteValue - extremumValue) * smooth((s - extremumSlip) / (asymptoteSlip - extremumSlip));
    return v * stiffness;
}

float WheelFrictionCurve::limit(float slip) const {
    return std::fabs(slip) <= extremumSlip ? extremumValue * stiffness : evaluate(slip);
}

void WheelCollider::onEnable() {
    body_ = entity().getComponentInParent<RigidBody>();
    if (body_) body_->wheels_.push_back(this);
}

void WheelCollider::onDisable() {
    if (body_) std::erase(body_->wheels_, this);
    body_ = nullptr;
    grounded_ = false;
    hit_ = WheelHit{};
}

bool WheelCollider::getGroundHit(WheelHit& hit) const {
    hit = hit_;
    return grounded_;
}

Vec3 WheelCollider::mountPoint() const { return transform().transformPoint(center); }

void WheelCollider::getWorldPose(Vec3& position, Quat& rotation) const {
    const Quat q = transform().rotation();
    position = mountPoint() - q * kUp * extension_;
    rotation = q * glm::angleAxis(glm::radians(steerAngle), kUp) * glm::angleAxis(glm::radians(rotation_), kRight);
}

float WheelCollider::rpm() const { return spin_ * 60.f / (2.f * glm::pi<float>()); }

void WheelSolver::step(RigidBody& body, const PhysicsWorld& world, float dt) {
    btRigidBody* rb = body.bullet();
    if (!rb || body.isKinematic() || dt <= 0.f) return;
    struct Contact {
        WheelCollider* wheel;
        btRigidBody* ground = nullptr;
        Collider* collider = nullptr;
        Vec3 point, normal, fwd, side, r, groundVel;
        float load = 0.f, inertia = 1.f, kf = 0.f, ks = 0.f, softness = 0.f;
        float jf = 0.f, js = 0.f, jb = 0.f, jfMax = 0.f, jsMax = 0.f, jbMax = 0.f;
    };
    std::array<Contact, kMaxWheels> contacts;
    std::size_t n = 0;

    const Vec3 com = toGlm(rb->getCenterOfMassPosition());
    const float invMass = rb->getInvMass();
    const glm::mat3 invI = toGlm(rb->getInvInertiaTensorWorld());

    // Suspension: one ray per wheel, forces added at once.
    for (WheelCollider* w : body.wheels()) {
        if (!w->isActiveAndEnabled()) continue;
        const Quat q = w->transform().rotation();
        const Vec3 up = q * kUp;
        const float inertia = std::max(0.5f * w->mass * w->radius * w->radius, 1e-3f);
        const float travel = std::max(w->suspensionDistance, 0.f);
        const Vec3 mount = w->mountPoint();
        RaycastHit hit;
        if (n >= kMaxWheels || !world.raycast(mount, -up, travel + w->radius, &hit, &body)) {
            w->grounded_ = false;
            w->hit_ = WheelHit{};
            w->extension_ = travel;
            w->compression_ = 0.f;
            w->spin_ += dt * w->motorTorque / inertia;
            const float cap = (w->brakeTorque + kAirBearingTorque) * dt;
            brakeSpin(w->spin_, inertia, cap);
            w->rotation_ = std::fmod(w->rotation_ + glm::degrees(w->spin_ * dt), 360.f);
            continue;
        }
        Contact& c = contacts[n++];
        c.wheel = w;
        c.inertia = inertia;
        c.point = hit.point;
        c.collider = hit.collider;
        c.normal = hit.normal;
        c.r = hit.point - com;
        c.ground = hit.rigidbody ? hit.rigidbody->bullet() : nullptr;
        if (c.ground && c.ground->getInvMass() <= 0.f) c.ground = nullptr;
        c.groundVel = c.ground ? hit.rigidbody->pointVelocity(hit.point) : Vec3(0.f);
        w->extension_ = std::clamp(hit.distance - w->radius, 0.f, travel);
        w->compression_ = travel - w->extension_;
        const Vec3 vPoint = body.pointVelocity(hit.point) - c.groundVel;
        const float rate = -glm::dot(vPoint, up);
        c.load = std::max(w->suspensionSpring.spring * w->compression_ + w->suspensionSpring.damper * rate, 0.f);
        // Along the contact normal: a pitched body at rest gets no sideways push from its springs.
        const btVector3 f = toBt(c.normal * c.load);
        rb->applyForce(f, toBt(c.r));
        if (c.ground) c.ground->applyForce(-f, toBt(hit.point) - c.ground->getCenterOfMassPosition());
        const Vec3 heading = q * glm::angleAxis(glm::radians(w->steerAngle), kUp) * kForward;
        Vec3 fwd = heading - c.normal * glm::dot(heading, c.normal);
        if (glm::dot(fwd, fwd) < 1e-8f) fwd = glm::cross(q * kRight, c.normal);
        c.fwd = glm::normalize(fwd);
        c.side = glm::cross(c.normal, c.fwd);
        w->grounded_ = true;
    }

    // The body's velocity at the end of this step if nothing else acted, gravity included.
    Vec3 v = toGlm(rb->getLinearVelocity()) + dt * (invMass * toGlm(rb->getTotalForce()) + toGlm(rb->getGravity()));
    Vec3 av = toGlm(rb->getAngularVelocity()) + dt * (invI * toGlm(rb->getTotalTorque()));
    auto pointVel = [&](const Contact& c) { return v + glm::cross(av, c.r) - c.groundVel; };
    auto push = [&](const Contact& c, const Vec3& impulse) {
        v += impulse * invMass;
        av += invI * glm::cross(c.r, impulse);
    };
    auto effMass = [&](const Vec3& r, const Vec3& d) {
        const Vec3 rd = glm::cross(r, d);
        return invMass + glm::dot(rd, invI * rd);
    };

    for (std::size_t i = 0; i < n; ++i) {
        Contact& c = contacts[i];
        WheelCollider& w = *c.wheel;
        w.spin_ += dt * w.motorTorque / c.inertia;
        // Grip limits from the slip the wheel ended the last step with: sticking tyres hold up to
        // the extremum, sliding ones get the curve's lower value until they grip again.
        c.jfMax = c.load * w.forwardFriction.limit(w.hit_.forwardSlip) * dt;
        c.jsMax = c.load * w.sidewaysFriction.limit(w.hit_.sidewaysSlip) * dt;
        c.jbMax = (std::max(w.brakeTorque, 0.f) + w.rollingResistance * c.load * w.radius) * dt;
        c.kf = effMass(c.r, c.fwd);
        c.ks = effMass(c.r, c.side);
        // While rolling the tyre gives sideways like a real one, in proportion to its slip
        // angle (the curve's slope below the extremum); standing, it holds rigidly.
        const WheelFrictionCurve& sc = w.sidewaysFriction;
        const float cornering = sc.extremumSlip > 0.f ? sc.extremumValue * sc.stiffness / sc.extremumSlip : 0.f;
        const float rolling = std::fabs(glm::dot(pointVel(c), c.fwd));
        if (cornering > 0.f && c.load > 0.f) c.softness = rolling / (c.load * cornering * dt);
    }

    for (int it = 0; it < kIterations; ++it) {
        // Alternate the sweep direction so no wheel of a pair always has the last word.
        for (std::size_t k = 0; k < n; ++k) {
            Contact& c = contacts[it % 2 ? n - 1 - k : k];
            WheelCollider& w = *c.wheel;
            const float R = w.radius;
            const Vec3 vel = pointVel(c);
            const float vl = glm::dot(vel, c.fwd);
            const float jsWanted = c.js - (glm::dot(vel, c.side) + c.softness * c.js) / (c.ks + c.softness);
            // Longitudinal: first try holding the wheel still with what the brake has left.
            float jf = c.jf - vl / c.kf, js = jsWanted;
            clampCombined(jf, js, c.jfMax, c.jsMax);
            const float holdImpulse = -c.inertia * w.spin_ + (jf - c.jf) * R;
            if (!(std::fabs(c.jb + holdImpulse) > c.jbMax)) {
                c.jb += holdImpulse;
                w.spin_ = 0.f;
            } else {
                // The brake slips: it slows the wheel as far as it can, then the tyre meets the
                // free wheel halfway.
                const float jbNew = std::clamp(c.jb - c.inertia * w.spin_, -c.jbMax, c.jbMax);
                w.spin_ += (jbNew - c.jb) / c.inertia;
                c.jb = jbNew;
                const float u = w.spin_ * R - vl;
                jf = c.jf + u / (R * R / c.inertia + c.kf);
                js = jsWanted;
                clampCombined(jf, js, c.jfMax, c.jsMax);
                w.spin_ -= (jf - c.jf) * R / c.inertia;
            }
            push(c, c.fwd * (jf - c.jf) + c.side * (js - c.js));
            c.jf = jf;
            c.js = js;
        }
    }

    for (std::size_t i = 0; i < n; ++i) {
        Contact& c = contacts[i];
        WheelCollider& w = *c.wheel;
        const Vec3 force = (c.fwd * c.jf + c.side * c.js) / dt;
        rb->applyForce(toBt(force), toBt(c.r));
        if (c.ground) c.ground->applyForce(toBt(-force), toBt(c.point) - c.ground->getCenterOfMassPosition());
        const Vec3 pv = pointVel(c);
        const float vl = glm::dot(pv, c.fwd);
        w.hit_.point = c.point;
        w.hit_.normal = c.normal;
        w.hit_.forwardDir = c.fwd;
        w.hit_.sidewaysDir = c.side;
        w.hit_.force = c.load;
        w.hit_.forwardSlip = forwardSlipOf(w.spin_ * w.radius, vl);
        w.hit_.sidewaysSlip = sidewaysSlipOf(glm::dot(pv, c.side), vl);
        w.hit_.collider = c.collider;
        w.rotation_ = std::fmod(w.rotation_ + glm::degrees(w.spin_ * dt), 360.f);
    }
    rb->activate(true);
}

}  // namespace platform
