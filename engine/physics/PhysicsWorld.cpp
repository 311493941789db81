#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <unordered_map>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsProxy.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SceneryCast.h"
#include "engine/physics/SolidRay.h"
#include "engine/physics/StaticGrid.h"

namespace stripes {
namespace {

constexpr float kGravity = -9.81f;
constexpr float kLongestRay = 1e6f;
constexpr int kAllGroups = btBroadphaseProxy::AllFilter;
// Static entries added or moved before the broadphase trees are rebuilt, and the steps they
// need to settle first (Bullet moves a still entry to its static tree after two steps).
constexpr int kStaticBurst = 64;
constexpr long kSettleSteps = 3;
constexpr int kBottomUpLeaves = 64;

// Bullet's own walk over its broadphase, every collider of the world offered to one ray.
struct BroadphaseWalk : btBroadphaseRayCallback {
    explicit BroadphaseWalk(SolidRay& ray) : ray(ray) {
        const btVector3 way = ray.to() - ray.from();
        const btVector3 direction = way.normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = direction[i] == 0.f ? BT_LARGE_FLOAT : 1.f / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.f;
        }
        m_lambda_max = direction.dot(way);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        ray.visit(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    SolidRay& ray;
};

// The moving entries whose bounds a ray crosses.
struct MoverWalk : btDbvt::ICollide {
    explicit MoverWalk(SolidRay& ray) : ray(ray) {}
    void Process(const btDbvtNode* leaf) override {
        const auto& e = *static_cast<const PhysicsProxy*>(leaf->data);
        if (e.bullet && e.bullet->getBroadphaseHandle())
            ray.visit(*e.bullet);
    }
    SolidRay& ray;
};

}  // namespace

struct PhysicsWorld::Impl final : btOverlapFilterCallback {
    Impl() {
        dynamics.setGravity(btVector3(0.f, kGravity, 0.f));
        // Static entries are moved by hand (see place()); only moving ones need fresh bounds.
        dynamics.setForceUpdateAllAabbs(false);
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(this);
    }
    ~Impl() override {
        for (auto& e : entries)
            leave(*e);
        entries.clear();
    }

    bool needBroadphaseCollision(btBroadphaseProxy* x, btBroadphaseProxy* y) const override {
        const PhysicsProxy* a =
            PhysicsProxy::of(static_cast<btCollisionObject*>(x->m_clientObject));
        const PhysicsProxy* b =
            PhysicsProxy::of(static_cast<btCollisionObject*>(y->m_clientObject));
        if (!a->moves() && !b->moves())
            return false;
        // A body never touches its own trigger volumes.
        return !(a->body && a->body == b->body);
    }

    PhysicsProxy& newEntry(ProxyKind kind, Object& object) {
        auto e = std::make_unique<PhysicsProxy>();
        e->id = nextId++;
        e->kind = kind;
        e->object = &object;
        e->slot = entries.size();
        entries.push_back(std::move(e));
        return *entries.back();
    }

    void destroyEntry(PhysicsProxy& e) {
        unfollow(e);
        leave(e);
        contacts.entryRemoved(e.id);
        const size_t slot = e.slot;
        std::swap(entries[slot], entries.back());
        entries[slot]->slot = slot;
        entries.pop_back();
    }

    // Bodies and trigger volumes that move with them follow their objects every step, and so
    // do static colliders of objects driven by behaviours (a walking human). Plain scenery
    // stays where it entered the world: checking thousands of rocks each step costs more
    // than all the rays of a level.
    static bool drivenByBehaviour(const Object& object) {
        for (const Object* at = &object; at; at = at->parent()) {
            for (auto& c : at->components()) {
                if (dynamic_cast<const Behaviour*>(c.get()))
                    return true;
            }
        }
        return false;
    }
    void follow(PhysicsProxy& e) {
        if (e.followSlot != SIZE_MAX)
            return;
        changed(e);  // it leaves the grid
        e.followSlot = followed.size();
        followed.push_back(&e);
        if (e.kind != ProxyKind::Trigger)
            e.rayLeaf = movers.insert(btDbvtVolume::FromCR(btVector3(0.f, 0.f, 0.f), 0.f), &e);
        moversStale = true;
    }
    void unfollow(PhysicsProxy& e) {
        if (e.followSlot == SIZE_MAX)
            return;
        followed[e.followSlot] = followed.back();
        followed[e.followSlot]->followSlot = e.followSlot;
        followed.pop_back();
        e.followSlot = SIZE_MAX;
        if (e.rayLeaf)
            movers.remove(e.rayLeaf);
        e.rayLeaf = nullptr;
        changed(e);
    }

    // Rays see scenery through the grid and moving things through the movers' tree; either
    // is brought up to date by the next ray after a change.
    static bool inGrid(const PhysicsProxy& e) {
        return e.kind == ProxyKind::Static && e.followSlot == SIZE_MAX;
    }
    void changed(const PhysicsProxy& e) {
        if (inGrid(e))
            gridStale = true;
        moversStale = true;
    }
    // `lifeChanges`: the world's count, so the grid learns of objects destroyed or deactivated
    // before their colliders leave.
    void refreshRays(uint64_t lifeChanges) {
        if (gridStale) {
            std::vector<const btCollisionObject*> scenery;
            for (auto& e : entries) {
                if (inGrid(*e) && inWorld(*e))
                    scenery.push_back(e->bullet.get());
            }
            grid.build(scenery);
            gridStale = false;
        } else if (lifeChanges != gridLifeChanges) {
            grid.refreshLive();
        }
        gridLifeChanges = lifeChanges;
        if (moversStale) {
            for (PhysicsProxy* e : followed) {
                if (!e->rayLeaf || !e->bullet)
                    continue;
                // With the broadphase's slack: a ray along a face still meets it.
                btVector3 low, high;
                boundsOf(*e->bullet, low, high);
                btDbvtVolume bounds = btDbvtVolume::FromMM(low, high);
                movers.update(e->rayLeaf, bounds);
            }
            moversStale = false;
        }
    }

    static bool inWorld(const PhysicsProxy& e) {
        return e.bullet && e.bullet->getBroadphaseHandle() != nullptr;
    }

    // Moving entries join Bullet's world. Entries that stand still live in its broadphase
    // only: pairs and rays still find them there, while the per-step sweeps over the world's
    // objects (kinematic state, bounds, islands) stay as short as the list of moving things.
    void enter(PhysicsProxy& e) {
        if (!e.bullet || inWorld(e))
            return;
        if (!withinBounds(*e.bullet)) {
            // Scales on scales can outgrow what each field allows; such a shape would break
            // the broadphase, so it stays out of the world.
            Log::warn("collider on \"" + e.object->path() + "\" left out: it reaches beyond 1e6 m");
            return;
        }
        if (e.kind == ProxyKind::Body) {
            dynamics.addRigidBody(e.rigid(), kAllGroups, kAllGroups);
        } else if (e.body) {
            dynamics.addCollisionObject(e.bullet.get(), kAllGroups, kAllGroups);
        } else {
            btVector3 low, high;
            boundsOf(*e.bullet, low, high);
            e.bullet->setBroadphaseHandle(
                broadphase.createProxy(low, high, e.bullet->getCollisionShape()->getShapeType(),
                                       e.bullet.get(), kAllGroups, kAllGroups, &dispatcher));
            ++staticChanges;
            lastStaticChange = steps;
        }
        changed(e);
    }

    void leave(PhysicsProxy& e) {
        if (!inWorld(e))
            return;
        if (e.kind == ProxyKind::Body) {
            dynamics.removeRigidBody(e.rigid());
        } else if (e.body) {
            dynamics.removeCollisionObject(e.bullet.get());
        } else {
            btBroadphaseProxy* handle = e.bullet->getBroadphaseHandle();
            broadphase.getOverlappingPairCache()->cleanProxyFromPairs(handle, &dispatcher);
            broadphase.destroyProxy(handle, &dispatcher);
            e.bullet->setBroadphaseHandle(nullptr);
        }
        changed(e);
    }

    // An entry's bounds as Bullet keeps them: a little larger, for contacts about to start.
    static bool withinBounds(const btCollisionObject& o) {
        btVector3 low, high;
        boundsOf(o, low, high);
        for (int i = 0; i < 3; ++i) {
            if (!isSaneNumber(low[i]) || !isSaneNumber(high[i]))
                return false;
        }
        return true;
    }

    static void boundsOf(const btCollisionObject& o, btVector3& low, btVector3& high) {
        o.getCollisionShape()->getAabb(o.getWorldTransform(), low, high);
        const btVector3 reach(gContactBreakingThreshold, gContactBreakingThreshold,
                              gContactBreakingThreshold);
        low -= reach;
        high += reach;
    }

    // Rebuilds the broadphase trees once a burst of static entries (a scene load) has
    // settled into the tree of things that stand still; moving bodies then find their pairs
    // in far fewer nodes.
    void settleStatics() {
        ++steps;
        if (staticChanges < kStaticBurst || steps - lastStaticChange < kSettleSteps)
            return;
        // Bullet's default (small subtrees built bottom-up up to 128 leaves) takes 40 ms
        // for 5,000 boxes; 64 takes a quarter of that for a tree nearly as good.
        broadphase.m_sets[1].optimizeTopDown(kBottomUpLeaves);
        staticChanges = 0;
    }

    // The nearest body in the world at or above `from`.
    PhysicsProxy* bodyAbove(const Object& from) const {
        for (const Object* at = &from; at; at = at->parent()) {
            auto it = bodies.find(at->get<RigidBody>());
            if (it != bodies.end())
                return it->second;
        }
        return nullptr;
    }

    // Puts a collider into the world: into the body above it, or as an entry of its own.
    void home(Collider& c) {
        PhysicsProxy* owner = bodyAbove(c.object());
        if (owner && !c.isTrigger) {
            owner->colliders.push_back(&c);
            colliders[&c] = owner;
            rebuildBody(*owner);
            return;
        }
        PhysicsProxy& e =
            newEntry(c.isTrigger ? ProxyKind::Trigger : ProxyKind::Static, c.object());
        e.collider = &c;
        e.body = owner ? owner->body : nullptr;
        if (!buildAlone(e, Pose::of(c.object()))) {
            destroyEntry(e);
            colliders[&c] = nullptr;
            return;
        }
        enter(e);
        if (owner)
            owner->triggers.push_back(&e);
        if (owner || drivenByBehaviour(c.object()))
            follow(e);
        colliders[&c] = &e;
    }

    // Takes a collider out of the world; it stays known to the module.
    void unhome(Collider& c) {
        auto it = colliders.find(&c);
        if (it == colliders.end() || !it->second)
            return;
        PhysicsProxy& e = *it->second;
        it->second = nullptr;
        if (e.kind == ProxyKind::Body) {
            std::erase(e.colliders, &c);
            rebuildBody(e);
            return;
        }
        if (e.body)
            std::erase(bodies.at(e.body)->triggers, &e);
        destroyEntry(e);
    }

    // The shape and Bullet object of a static or trigger entry.
    bool buildAlone(PhysicsProxy& e, const Pose& pose) {
        ColliderShape shape = e.collider->buildShape(pose.scale, e.body != nullptr);
        if (!shape.shape)
            return false;
        e.parts.clear();
        e.parts.push_back(std::move(shape));
        e.partObjects = {e.object};
        if (!e.bullet)
            e.bullet = std::make_unique<btCollisionObject>();
        e.bullet->setUserPointer(&e);
        e.bullet->setCollisionShape(e.parts[0].shape.get());
        int flags =
            e.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (e.kind == ProxyKind::Trigger)
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        e.bullet->setCollisionFlags(flags);
        e.bullet->forceActivationState(e.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        place(e, pose);
        return true;
    }

    // Rebuilds a body from its colliders, keeping its motion.
    void rebuildBody(PhysicsProxy& e) {
        btVector3 spin(0.f, 0.f, 0.f);
        if (inWorld(e) && !e.body->isKinematic_) {
            e.body->velocity_ = fromBullet(e.rigid()->getLinearVelocity());
            spin = e.rigid()->getAngularVelocity();
        }
        leave(e);
        const Pose pose = Pose::of(*e.object);
        btCollisionShape* shape = joinParts(e, pose);
        if (!e.bullet) {
            e.motion =
                std::make_unique<btDefaultMotionState>(toBullet(pose.rotation, pose.position));
            e.bullet = std::make_unique<btRigidBody>(
                btRigidBody::btRigidBodyConstructionInfo(1.f, e.motion.get(), shape));
            e.bullet->setUserPointer(&e);
        }
        e.rigid()->setCollisionShape(shape);
        applyMotion(e);
        place(e, pose);
        if (!e.body->isKinematic_)
            e.rigid()->setAngularVelocity(spin);
        enter(e);
    }

    // A body's colliders as one shape, in the body object's frame.
    btCollisionShape* joinParts(PhysicsProxy& e, const Pose& pose) {
        e.parts.clear();
        e.partObjects.clear();
        std::vector<btTransform> where;
        const Quat toBody = glm::inverse(pose.rotation);
        for (Collider* c : e.colliders) {
            Object& o = c->object();
            const bool own = &o == e.object;
            const Pose at = own ? pose : Pose::of(o);
            ColliderShape shape = c->buildShape(at.scale, true);
            if (!shape.shape)
                continue;
            const Quat turn = own ? identityRotation() : toBody * at.rotation;
            const Vec3 from = own ? Vec3(0.f) : toBody * (at.position - pose.position);
            where.push_back(toBullet(turn, from + turn * shape.offset));
            e.partObjects.push_back(&o);
            e.parts.push_back(std::move(shape));
        }
        const bool alone =
            e.parts.size() == 1 && e.partObjects[0] == e.object && e.parts[0].offset == Vec3(0.f);
        if (alone) {
            e.joined.reset();
            return e.parts[0].shape.get();
        }
        if (e.parts.empty()) {
            // A body without colliders still moves; it just touches nothing.
            e.joined = std::make_unique<btEmptyShape>();
            return e.joined.get();
        }
        auto compound = std::make_unique<btCompoundShape>(false, int(e.parts.size()));
        for (size_t i = 0; i < e.parts.size(); ++i) {
            compound->addChildShape(where[i], e.parts[i].shape.get());
        }
        e.joined = std::move(compound);
        return e.joined.get();
    }

    // Dynamic or kinematic, with the body's mass, gravity and rotation settings.
    void applyMotion(PhysicsProxy& e) {
        RigidBody& b = *e.body;
        btRigidBody& rb = *e.rigid();
        rb.forceActivationState(DISABLE_DEACTIVATION);
        if (b.isKinematic_) {
            rb.setMassProps(0.f, btVector3(0.f, 0.f, 0.f));
            // Bullet marks a massless body static; ours is moved by its object.
            rb.setCollisionFlags((rb.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                 btCollisionObject::CF_KINEMATIC_OBJECT);
            rb.setLinearVelocity(btVector3(0.f, 0.f, 0.f));
            rb.setAngularVelocity(btVector3(0.f, 0.f, 0.f));
            rb.updateInertiaTensor();
            return;
        }
        const float mass = b.mass > 0.f ? b.mass : 1.f;
        btVector3 inertia(mass, mass, mass);
        if (!e.parts.empty())
            rb.getCollisionShape()->calculateLocalInertia(mass, inertia);
        rb.setCollisionFlags(rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                                        btCollisionObject::CF_STATIC_OBJECT));
        rb.setMassProps(mass, inertia);
        rb.setAngularFactor(b.freezeRotation ? 0.f : 1.f);
        if (b.useGravity) {
            rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            rb.setGravity(btVector3(0.f, kGravity, 0.f));
        } else {
            rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            rb.setGravity(btVector3(0.f, 0.f, 0.f));
        }
        rb.updateInertiaTensor();
        rb.setLinearVelocity(toBullet(b.velocity_));
    }

    // Puts an entry where its object stands.
    void place(PhysicsProxy& e, const Pose& pose) {
        e.placed = pose;
        if (e.kind == ProxyKind::Body) {
            const btTransform t = toBullet(pose.rotation, pose.position);
            e.motion->setWorldTransform(t);
            if (e.body->isKinematic_) {
                // Bullet reads the motion state and works out the velocity that pushes others.
                e.rigid()->setWorldTransform(t);
            } else {
                e.rigid()->setCenterOfMassTransform(t);
            }
            return;
        }
        const btTransform t =
            toBullet(pose.rotation, pose.position + pose.rotation * e.parts[0].offset);
        e.bullet->setWorldTransform(t);
        e.bullet->setInterpolationWorldTransform(t);
        if (inWorld(e) && !e.body)
            dynamics.updateSingleAabb(e.bullet.get());
        changed(e);
    }

    // Follows the objects that moved since the last step (a dynamic body that code moved is
    // carried to its new place).
    void placeAll() {
        for (size_t i = 0; i < followed.size(); ++i) {
            PhysicsProxy& e = *followed[i];
            const Pose now = Pose::of(*e.object);
            if (now == e.placed)
                continue;
            if (now.scale == e.placed.scale) {
                place(e, now);
            } else if (e.kind == ProxyKind::Body) {
                rebuildBody(e);
            } else {
                leave(e);
                if (buildAlone(e, now))
                    enter(e);
            }
        }
    }

    void writeBack() {
        for (auto& [body, e] : bodies) {
            if (body->isKinematic_)
                continue;
            const btTransform& t = e->rigid()->getWorldTransform();
            Transform& tr = e->object->transform();
            tr.setPosition(fromBullet(t.getOrigin()));
            tr.setRotation(fromBullet(t.getRotation()));
            e->placed = Pose::of(*e->object);
        }
    }

    void addBody(RigidBody& b) {
        if (bodies.count(&b))
            return;
        PhysicsProxy& e = newEntry(ProxyKind::Body, b.object());
        e.body = &b;
        bodies[&b] = &e;
        follow(e);
        // Colliders already in the world below this body now belong to it.
        std::vector<Collider*> mine;
        std::vector<Object*> stack{&b.object()};
        while (!stack.empty()) {
            Object* o = stack.back();
            stack.pop_back();
            for (auto& comp : o->components()) {
                auto* c = dynamic_cast<Collider*>(comp.get());
                if (c && colliders.count(c))
                    mine.push_back(c);
            }
            for (auto& child : o->children()) {
                if (!bodies.count(child->get<RigidBody>()))
                    stack.push_back(child.get());
            }
        }
        for (Collider* c : mine)
            unhome(*c);
        for (Collider* c : mine) {
            if (c->isTrigger) {
                home(*c);
            } else {
                e.colliders.push_back(c);
                colliders[c] = &e;
            }
        }
        rebuildBody(e);
    }

    void removeBody(RigidBody& b) {
        auto it = bodies.find(&b);
        if (it == bodies.end())
            return;
        PhysicsProxy& e = *it->second;
        if (!b.isKinematic_)
            b.velocity_ = fromBullet(e.rigid()->getLinearVelocity());
        std::vector<Collider*> orphans = e.colliders;
        for (PhysicsProxy* t : e.triggers) {
            orphans.push_back(t->collider);
            destroyEntry(*t);
        }
        for (Collider* c : orphans)
            colliders[c] = nullptr;
        bodies.erase(it);
        destroyEntry(e);
        // Colliders that stay live fall back to the next body up, or stand still.
        for (Collider* c : orphans) {
            if (c->isActiveAndEnabled())
                home(*c);
        }
    }

    // The library's pools hold thousands of touching pairs (4 MB); a level has a few dozen, and
    // pairs past the pool come from the heap.
    static btDefaultCollisionConstructionInfo poolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 256;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
        return info;
    }

    btDefaultCollisionConfiguration config{poolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};

    std::vector<std::unique_ptr<PhysicsProxy>> entries;
    std::vector<PhysicsProxy*> followed;
    // Every collider the module knows, with its entry; null while it has none.
    std::unordered_map<const Collider*, PhysicsProxy*> colliders;
    std::unordered_map<const RigidBody*, PhysicsProxy*> bodies;
    ContactTracker contacts;
    StaticGrid grid;
    btDbvt movers;
    bool gridStale = false;
    uint64_t gridLifeChanges = 0;
    bool moversStale = false;
    uint32_t nextId = 1;
    long steps = 0;
    long lastStaticChange = 0;
    int staticChanges = 0;
};

PhysicsWorld::PhysicsWorld(World& world) : world_(world), impl_(std::make_unique<Impl>()) {
    world_.addSystem(*this, SystemOrder::Physics);
    world_.provide<PhysicsWorld>(*this);
    // Bodies first, so that their colliders join them at once.
    std::vector<Collider*> live;
    world_.forEachActive([&](Object& o) {
        if (!o.awake())
            return;
        for (auto& comp : o.components()) {
            if (!comp->isActiveAndEnabled())
                continue;
            if (auto* b = dynamic_cast<RigidBody*>(comp.get()))
                addBody(*b);
            if (auto* c = dynamic_cast<Collider*>(comp.get()))
                live.push_back(c);
        }
    });
    for (Collider* c : live)
        addCollider(*c);
}

PhysicsWorld::~PhysicsWorld() {
    world_.removeSystem(*this);
    world_.withdraw<PhysicsWorld>(*this);
}

PhysicsWorld* PhysicsWorld::of(World& world) {
    return world.service<PhysicsWorld>();
}

Vec3 PhysicsWorld::gravity() const {
    return fromBullet(impl_->dynamics.getGravity());
}

void PhysicsWorld::fixedStep(World& world, float dt) {
    impl_->placeAll();
    // No substeps: the world's clock already runs physics in fixed steps.
    impl_->dynamics.stepSimulation(dt, 0, dt);
    impl_->settleStatics();
    impl_->writeBack();
    impl_->moversStale = true;
    impl_->contacts.collect(impl_->dispatcher);
    impl_->contacts.dispatch(world);
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction,
                                                float maxDistance) const {
    return castWith(origin, direction, maxDistance, false, [&](SolidRay& ray) {
        impl_->refreshRays(world_.lifeChanges());
        impl_->grid.cast(ray);
        MoverWalk movers(ray);
        const btVector3 reach = ray.from() + (ray.to() - ray.from()) * ray.fraction();
        btDbvt::rayTest(impl_->movers.m_root, ray.from(), reach, movers);
    });
}

std::optional<RaycastHit> PhysicsWorld::raycastEveryCollider(Vec3 origin, Vec3 direction,
                                                             float maxDistance) const {
    return castWith(origin, direction, maxDistance, true, [&](SolidRay& ray) {
        BroadphaseWalk walk(ray);
        impl_->broadphase.rayTest(ray.from(), ray.to(), walk);
    });
}

template <class Walk>
std::optional<RaycastHit> PhysicsWorld::castWith(Vec3 origin, Vec3 direction, float maxDistance,
                                                 bool bulletGround, Walk&& walk) const {
    const float length = glm::length(direction);
    if (!(length > 1e-6f) || !(maxDistance > 0.f))
        return std::nullopt;
    maxDistance = std::min(maxDistance, kLongestRay);
    SolidRay ray(toBullet(origin), toBullet(origin + direction * (maxDistance / length)),
                 bulletGround);
    walk(ray);
    if (!ray.hasHit())
        return std::nullopt;
    RaycastHit hit;
    // The scenery's grid names its hits itself, without reading the collider's entry.
    hit.object = ray.named() ? ray.named() : PhysicsProxy::of(ray.object())->partObject(ray.part());
    hit.point = fromBullet(ray.point());
    hit.normal = glm::normalize(fromBullet(ray.normal()));
    hit.distance = ray.fraction() * maxDistance;
    return hit;
}

std::optional<RaycastHit> PhysicsWorld::sphereCast(Vec3 origin, Vec3 direction, float radius,
                                                   float maxDistance) const {
    const float length = glm::length(direction);
    if (!(length > 1e-6f) || !(maxDistance > 0.f) || !(radius > 0.f))
        return std::nullopt;
    maxDistance = std::min(maxDistance, kLongestRay);
    const btVector3 from = toBullet(origin);
    const btVector3 to = toBullet(origin + direction * (maxDistance / length));
    SceneryCast cast(from, to, radius);
    const btVector3 reach(radius, radius, radius);
    impl_->broadphase.rayTest(from, to, cast, -reach, reach);
    if (!cast.hasHit())
        return std::nullopt;
    RaycastHit hit;
    hit.object = PhysicsProxy::of(cast.object())->partObject(-1);
    hit.point = fromBullet(cast.point());
    hit.normal = glm::normalize(fromBullet(cast.normal()));
    hit.distance = cast.fraction() * maxDistance;
    return hit;
}

size_t PhysicsWorld::colliderCount() const {
    size_t n = 0;
    for (auto& e : impl_->entries)
        n += e->parts.size();
    return n;
}

void PhysicsWorld::addCollider(Collider& collider) {
    if (impl_->colliders.count(&collider))
        return;
    impl_->colliders[&collider] = nullptr;
    impl_->home(collider);
}

void PhysicsWorld::removeCollider(Collider& collider) {
    impl_->unhome(collider);
    impl_->colliders.erase(&collider);
}

void PhysicsWorld::addBody(RigidBody& body) {
    impl_->addBody(body);
}
void PhysicsWorld::removeBody(RigidBody& body) {
    impl_->removeBody(body);
}

void PhysicsWorld::kinematicChanged(RigidBody& body) {
    auto it = impl_->bodies.find(&body);
    if (it == impl_->bodies.end())
        return;
    PhysicsProxy& e = *it->second;
    impl_->leave(e);
    impl_->applyMotion(e);
    impl_->place(e, Pose::of(*e.object));
    impl_->enter(e);
}

Vec3 PhysicsWorld::velocityOf(const RigidBody& body) const {
    auto it = impl_->bodies.find(&body);
    if (it == impl_->bodies.end() || body.isKinematic_)
        return body.velocity_;
    return fromBullet(it->second->rigid()->getLinearVelocity());
}

void PhysicsWorld::setVelocity(RigidBody& body, const Vec3& velocity) {
    auto it = impl_->bodies.find(&body);
    if (it == impl_->bodies.end() || body.isKinematic_)
        return;
    it->second->rigid()->setLinearVelocity(toBullet(velocity));
}

void PhysicsWorld::addForce(RigidBody& body, const Vec3& force) {
    auto it = impl_->bodies.find(&body);
    if (it == impl_->bodies.end() || body.isKinematic_)
        return;
    it->second->rigid()->applyCentralForce(toBullet(force));
}

}  // namespace stripes
