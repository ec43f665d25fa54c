/*
 * Finds or makes the canvas a service screen sits on, puts an instance of the screen's template
 * there and takes it down again. Build loads the template before it asks Parent for a canvas, so a
 * failed load leaves no empty canvas behind. Parent looks the shared canvas up again on each call
 * and falls back to the one remembered in ownCanvas_.
 */
#include "engine/ui/ServiceScreenHost.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

GameObject* ServiceScreenHost::Parent() {
    if (GameObject* g = FindObject("CanvasPopupGeneral"))
        if (auto* c = g->GetComponent<Canvas>(); c && c->isActiveAndEnabled() && !g->IsDestroying()) return g;
    if (GameObject* own = ownCanvas_.Get(); own && !own->IsDestroying()) return own;
    GameObject* own = CreateObject(name_);
    own->AddComponent<RectTransform>();
    own->AddComponent<CanvasScaler>();
    own->AddComponent<Canvas>()->SetSortingOrder(order_);
    DontDestroyOnLoad(own);
    ownCanvas_ = Ref<GameObject>(own);
    return own;
}

GameObject* ServiceScreenHost::Build(const char* templatePath) {
    auto proto = Resources::Load<GameObject>(templatePath);
    if (!proto) {
        if (!reported_) Log::Error(std::string("The screen template \"") + templatePath + "\" is missing; the screen cannot show");
        reported_ = true;
        return nullptr;
    }
    GameObject* parent = Parent();
    GameObject* screen = Instantiate(proto.get(), parent);
    if (screen) KeepOnTop(screen);
    return screen;
}

void ServiceScreenHost::Close(Ref<GameObject>& screen) {
    if (GameObject* g = screen.Get()) Destroy(g);
    screen.Reset();
    // ownCanvas_ is set only by Parent when it creates a canvas, so the game's shared canvas is
    // not destroyed here.
    if (GameObject* own = ownCanvas_.Get()) Destroy(own);
    ownCanvas_.Reset();
}

void ServiceScreenHost::KeepOnTop(GameObject* screen) {
    if (!screen || !screen->parent()) return;
    if (screen->GetSiblingIndex() != screen->parent()->childCount() - 1)
        screen->SetSiblingIndex(screen->parent()->childCount() - 1);
}

}  // namespace engine
