/*
 * Shows the privacy notice one second after the behaviour starts, unless Preferences record an
 * earlier showing. The delayed call activates the panel and stores that record; accepting merely
 * hides the panel again, and the policy button opens the page kept in the settings.
 */
#include "game/frontend/PrivacyPolicyHandlerScript.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "engine/store/Preferences.h"
#include "game/frontend/Links.h"
#include "game/progress/PrefKeys.h"

namespace stripes {

Object* PrivacyPolicyHandlerScript::notice() const {
    Object* panel = object().child(0);
    if (!panel)
        Log::warn("PrivacyPolicyHandlerScript: no notice panel (child 0)");
    return panel;
}

void PrivacyPolicyHandlerScript::onStart() {
    invoke<&PrivacyPolicyHandlerScript::ActiveDialogMain>(1.f);
}

void PrivacyPolicyHandlerScript::ActiveDialogMain() {
    if (Preferences::getInt(PrefKeys::NoticeShown, 0) != 0)
        return;
    // The panel is looked up before the record is written, so a scene without one leaves
    // NoticeShown unset and a later start tries again.
    Object* panel = notice();
    if (!panel)
        return;
    panel->setActive(true);
    // Recorded when shown, not when accepted: the player sees the notice once either way.
    Preferences::setInt(PrefKeys::NoticeShown, 1);
}

void PrivacyPolicyHandlerScript::AcceptButtonClick() {
    if (Object* panel = notice())
        panel->setActive(false);
}

// Leaves the notice open, so the player can still accept it after reading the policy.
void PrivacyPolicyHandlerScript::PrivacyButtonClick() {
    Links::openSetting(world(), "PrivacyPolicyUrl");
}

void PrivacyPolicyHandlerScript::describe(TypeBuilder<PrivacyPolicyHandlerScript>& type) {
    type.op("ActiveDialogMain", &PrivacyPolicyHandlerScript::ActiveDialogMain)
        .op("AcceptButtonClick", &PrivacyPolicyHandlerScript::AcceptButtonClick)
        .op("PrivacyButtonClick", &PrivacyPolicyHandlerScript::PrivacyButtonClick);
}

}  // namespace stripes
