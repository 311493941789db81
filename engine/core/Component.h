#pragma once
// Something attached to a scene object: engine parts (bodies, sources, texts) and behaviours.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace stripes {

class Object;
class Transform;
class World;
struct SentName;
struct TypeInfo;
template <class T>
class TypeBuilder;

class Component {
  public:
    virtual ~Component() = default;

    Object& object() const { return *owner_; }
    Transform& transform() const;
    World& world() const;
    Ref<Object> objectRef() const;
    template <class Self>
    Ref<Self> refAs(Self* self) const {
        return Ref<Self>(self, token());
    }

    // The component's own enabled flag; the object's activation is separate.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    // The registered type of this component, or null for an unregistered one.
    const TypeInfo* typeInfo() const;

    // The names this component sends to behaviours, for the check when its scene loads
    // (SentName.h). Most send none.
    virtual void sentNames(std::vector<SentName>& /*out*/) const {}

  protected:
    // Hooks every component may have. Creation runs once, when its object is first active.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

  private:
    friend class Object;
    friend class World;
    const std::shared_ptr<LifeToken>& token() const;

    Object* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool enableHookOn_ = false;  // onEnable ran and onDisable has not yet
};

}  // namespace stripes
