/*
 * Shows a text in a pooled popup: FindComponents looks up the label, SetContent fills it and
 * Despawn returns the object to the pool.
 */
#include "game/ui/screens/PopupText.h"
#include "game/core/pool/ObjectPool.h"
#include "game/core/utils/TransformExt.h"
#include "engine/core/GameObject.h"

namespace QuillonFramework {

void PopupText::FindComponents() {
    BaseUI::FindComponents();
    engine::Transform* label = Tumblewick::TransformExt::FindDeep(transform(), kContentName);
    txt_content = label ? label->gameObject()->GetComponent<engine::Text>() : nullptr;
}

void PopupText::SetContent(const std::string& content) {
    // Without a label, or before FindComponents has found it, the text is dropped.
    if (txt_content) txt_content->SetText(content);
}

void PopupText::Despawn() { Tumblewick::ObjectPool::Despawn(gameObject(), false); }

TW_REGISTER_COMPONENT(PopupText)

}  // namespace QuillonFramework
