#pragma once
// The background music: the menu track on the three menu screens, the gameplay track in every
// other scene. It lives across scene loads (a second copy removes itself), so the music runs
// on between screens of one kind and switches only between the menus and play.
#include "engine/core/Behaviour.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Ref.h"

namespace stripes {

class AudioSource;
struct SceneInfo;

class SoundManager : public Behaviour {
  public:
    static void describe(TypeBuilder<SoundManager>& type);

    Ref<AudioSource> MM;  // the menu music: the source on the manager's own object
    Ref<AudioSource> GP;  // the gameplay music, under the same surviving object
    static ClassWide<Ref<SoundManager>> instance;

    // The surviving manager, or null.
    static SoundManager* Instance() { return instance.get().get(); }

    void OnLevelFinishedLoading(const SceneInfo& scene);

  protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

  private:
    void SoundHandling();
    bool isSurvivor() const;
};

}  // namespace stripes
