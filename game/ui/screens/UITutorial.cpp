/*
 * Shows one help page at a time and slides from page to page. FindComponents fills the references
 * and the map from type to page, which must be there before Open can force a page. The current
 * index is shared by all paging: the buttons change it when a slide starts, the slide moves the
 * content, and its end calls ShowPage to settle content and page at the centre. Closing plays a
 * state that calls Despawn by name, or despawns at once when there is no animator.
 */
#include "game/ui/screens/UITutorial.h"
#include "game/core/pool/ObjectPool.h"
#include "game/core/prefs/PrefsStore.h"
#include "game/core/startup/CanvasType.h"
#include "game/core/startup/GameMgr.h"
#include "game/core/startup/PopupMgr.h"
#include "game/core/startup/UIMgr.h"
#include "game/core/startup/UIType.h"
#include "game/core/utils/GameConst.h"
#include "game/core/utils/TransformExt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/AnimationEvents.h"
#include "engine/render/Animator.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tween.h"

namespace Tumblewick {
namespace {

engine::RectTransform* PageRect(engine::GameObject* g) { return g ? g->GetComponent<engine::RectTransform>() : nullptr; }

// The closing state calls it by name when it ends.
const bool kDespawnEvent = [] {
    // Runs while the program's static objects are initialised; the bool just gives the call a
    // place to run. The string is the link to the animation, so renaming the method alone does not
    // change it.
    engine::AnimationEvents::Register<UITutorial>("Despawn", &UITutorial::Despawn);
    return true;
}();

}  // namespace

UITutorial* UITutorial::Open(TutorialType type, bool showNavigation) {
    GameMgr* game = GameMgr::instance;
    if (!game || !game->popupMgr || !game->uiMgr) return nullptr;
    // A screen already up takes the new page; showing it again would stack a second copy.
    UITutorial* screen = game->uiMgr->uiTutorial.Get();
    // OnCreated sets uiTutorial and Despawn here does not clear it, so the reference can name a
    // copy lying inactive in the pool. Being non-null is therefore not enough to count as open.
    if (!screen || !screen->gameObject()->activeInHierarchy()) {
        game->popupMgr->ShowUI(UIType::UITutorial, CanvasType::CanvasPopupGameplay);
        // Read again, because a copy made by ShowUI registers itself in OnCreated.
        screen = game->uiMgr->uiTutorial.Get();
    }
    if (!screen) return nullptr;
    screen->ForceShowTut(type, showNavigation);
    // Also returned when the type has no page; ForceShowTut has then logged it and left the screen
    // as it was.
    return screen;
}

void UITutorial::OnEnabled() {
    BaseUI::OnEnabled();
    PlayState(kOpenState);
}

void UITutorial::OnStarted() { BaseUI::OnStarted(); }

void UITutorial::OnCreated() {
    BaseUI::OnCreated();
    if (GameMgr::instance && GameMgr::instance->uiMgr) GameMgr::instance->uiMgr->uiTutorial = this;
}

void UITutorial::LoadResources() { BaseUI::LoadResources(); }

float UITutorial::PageScale() {
    // A width of zero counts as 1, which keeps the division below defined.
    const float width = static_cast<float>(std::max(1, engine::Screen::width()));
    const float r = static_cast<float>(engine::Screen::height()) / width;
    const float r0 = GameConst::OriginScreenResolution.y / GameConst::OriginScreenResolution.x;
    // A screen whose height-to-width ratio is three quarters of the reference ratio gets a scale
    // of 0.75. Taller screens stay at 1, so pages are never enlarged.
    return r > r0 ? 1.0f : r / r0;
}

void UITutorial::FindComponents() {
    BaseUI::FindComponents();
    auto find = [this](const char* name) -> engine::Transform* {
        engine::Transform* t = TransformExt::FindDeep(transform(), name);
        if (!t) engine::Log::Error(std::string("UITutorial: the template has no \"") + name + "\"", gameObject());
        return t;
    };
    auto button = [&](const char* name) -> engine::Button* {
        engine::Transform* t = find(name);
        return t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
    };
    btNext = button(kNextName);
    btPrev = button(kPrevName);
    if (engine::Transform* t = find(kContentName)) rectContentTut = t->gameObject()->GetComponent<engine::RectTransform>();
    if (engine::Transform* t = find(kDescriptionName)) txtDesciptionTut = t->gameObject()->GetComponent<engine::Text>();
    trContainDots = find(kDotsName);

    std::shared_ptr<engine::GameObject> dotTemplate = engine::Resources::Load<engine::GameObject>(kDotTemplate);
    if (!dotTemplate) engine::Log::Error(std::string("UITutorial: no dot template at \"") + kDotTemplate + "\"", gameObject());
    // Without the content there are no pages: pageCount answers 0 and the paging methods return
    // early.
    if (!rectContentTut) return;
    const float scale = PageScale();
    engine::Transform* content = rectContentTut->transform();
    for (int i = 0; i < content->childCount(); ++i) {
        engine::GameObject* page = content->GetChild(i)->gameObject();
        page->transform()->SetLocalScale(engine::Vec3{scale, scale, scale});
        // Each dot is added as its page is visited, so dot i belongs to page i, which DotAt and
        // ShowPage rely on. The container must hold no other children before this loop.
        if (dotTemplate && trContainDots) engine::Instantiate(dotTemplate.get(), trContainDots->gameObject());
        // A page without a type still counts, has its dot and can be browsed to, but cannot be
        // forced. When two pages name the same type, the later one takes the entry.
        if (auto* kind = page->GetComponent<ItemUITutorialType>()) dictTutObjects[kind->tutType] = page;
        else engine::Log::Error("UITutorial: page " + std::to_string(i) + " names no page type", page);
    }
}

void UITutorial::RegisterButtons() {
    BaseUI::RegisterButtons();
    if (btNext) btNext->onClick.AddListener([this] { OnClickNext(); });
    if (btPrev) btPrev->onClick.AddListener([this] { OnClickPrev(); });
    engine::Transform* close = TransformExt::FindDeep(transform(), kCloseName);
    auto* closeButton = close ? close->gameObject()->GetComponent<engine::Button>() : nullptr;
    if (closeButton) closeButton->onClick.AddListener([this] { OnClickClose(); });
    else engine::Log::Error(std::string("UITutorial: the template has no button \"") + kCloseName + "\"", gameObject());
}

int UITutorial::pageCount() const { return rectContentTut ? rectContentTut->transform()->childCount() : 0; }

engine::GameObject* UITutorial::PageAt(int index) const {
    if (!rectContentTut || index < 0 || index >= pageCount()) return nullptr;
    return rectContentTut->transform()->GetChild(index)->gameObject();
}

engine::GameObject* UITutorial::DotAt(int index) const {
    // Checks the number of dots and not pageCount, because there are none when their template did
    // not load. ShowPage then shows pages without highlights.
    if (!trContainDots || index < 0 || index >= trContainDots->childCount()) return nullptr;
    return trContainDots->GetChild(index)->gameObject();
}

void UITutorial::ForceShowTut(TutorialType type, bool showNavigation) {
    int index = -1;
    auto page = dictTutObjects.find(type);
    // The map keeps the page object, and its sibling position gives the index, the same numbering
    // PageAt and DotAt use. An entry whose page is gone counts as no page.
    if (page != dictTutObjects.end() && page->second) index = page->second->transform()->GetSiblingIndex();
    if (index < 0) {
        // A template without the page: the screen keeps what it shows.
        engine::Log::Error("UITutorial: no page for " + engine::ToString(type) + "; the page is skipped", gameObject());
        return;
    }
    currentIndexTut = index;
    ShowPage(currentIndexTut);
    // Set in both directions, because an open or reused copy still carries the setting of the
    // previous call. The close button is not touched, so a forced page can be closed too.
    if (btNext) btNext->gameObject()->SetActive(showNavigation);
    if (btPrev) btPrev->gameObject()->SetActive(showNavigation);
    if (trContainDots) trContainDots->gameObject()->SetActive(showNavigation);
}

void UITutorial::ShowPage(int n) {
    // An index without a page returns before anything changes. The method does not store n:
    // callers that move to another page set currentIndexTut themselves.
    engine::GameObject* shown = PageAt(n);
    if (!shown) return;
    // 1
    for (int i = 0; i < pageCount(); ++i) {
        if (engine::GameObject* dot = DotAt(i); dot && dot->transform()->childCount() > 0)
            dot->transform()->GetChild(0)->gameObject()->SetActive(false);
        // Goes through all pages, since during a slide both the outgoing and the incoming page are
        // active.
        if (engine::GameObject* page = PageAt(i); page->activeSelf()) page->SetActive(false);
    }
    // 2
    if (engine::GameObject* dot = DotAt(n); dot && dot->transform()->childCount() > 0)
        dot->transform()->GetChild(0)->gameObject()->SetActive(true);
    // The loop has switched this page off too if it was on, so showing the current page again
    // disables and re-enables it.
    if (!shown->activeSelf()) shown->SetActive(true);
    // 3
    if (engine::RectTransform* rect = PageRect(shown)) rect->SetAnchoredPosition({0, 0});
    // After a slide to the next page the page sits at 1000 and the content at -1000, which cancel
    // out. Setting both to 0 together keeps the page where the player sees it.
    rectContentTut->SetAnchoredPosition({0, 0});
    // 4-5
    if (auto* kind = shown->GetComponent<ItemUITutorialType>()) {
        PrefsStore::SetTutorialPartShown(kind->tutType);
        // A type without a description keeps the text that is already there.
        auto text = GameConst::DescriptionTutorials.find(kind->tutType);
        if (txtDesciptionTut && text != GameConst::DescriptionTutorials.end()) txtDesciptionTut->SetText(text->second);
    }
}

void UITutorial::OnClickNext() {
    const int count = pageCount();
    if (count == 0) return;
    // A press during a slide first settles the page that was coming in, so the new slide starts
    // from the centre and not from halfway.
    ShowPage(currentIndexTut);
    // Of three pages, 0 leads to 1, 1 to 2, and 2 back to 0. The new page waits at x 1000 while
    // the content moves to -1000. With a single page, that page itself slides in.
    Slide(currentIndexTut < count - 1 ? currentIndexTut + 1 : 0, posTutRight, -kSlideDistance);
}

void UITutorial::OnClickPrev() {
    const int count = pageCount();
    if (count == 0) return;
    ShowPage(currentIndexTut);
    // The mirror of OnClickNext: from page 0 of three it goes to 2, which waits at x -1000 while
    // the content moves to 1000.
    Slide(currentIndexTut > 0 ? currentIndexTut - 1 : count - 1, posTutLeft, kSlideDistance);
}

void UITutorial::Slide(int newIndex, engine::Vec2 incomingAt, float contentTo) {
    // Changed at the start of the slide, so another press counts on from the incoming page. The
    // index must name an existing page; both callers wrap it within pageCount.
    currentIndexTut = newIndex;
    engine::GameObject* incoming = PageAt(newIndex);
    // The outgoing page stays active and travels out with the content; ShowPage switches it off at
    // the end.
    incoming->SetActive(true);
    if (engine::RectTransform* rect = PageRect(incoming)) rect->SetAnchoredPosition(incomingAt);
    engine::RectTransform* content = rectContentTut.Get();
    // An unfinished slide is stopped first, so that two tweens do not drive the same position.
    engine::Tweens::KillAll(content, false);
    // The callbacks run on later frames, when the screen may be gone, so they hold references and
    // test them before use.
    engine::Ref<engine::RectTransform> held(content);
    engine::Ref<UITutorial> self(this);
    engine::Tweens::AnchorPosX(
        content, [held] { return held ? held->anchoredPosition() : engine::Vec2{0, 0}; },
        [held](engine::Vec2 p) {
            if (held) held->SetAnchoredPosition(p);
        },
        contentTo, kSlideSeconds)
        .SetEase(engine::Ease::InOutSine)
        // The screen may be open while the game is paused.
        .SetUpdate(engine::TweenUpdate::FrameUnscaled)
        .OnComplete([self] {
            if (self) self->ShowCurrentPage();
        });
}

void UITutorial::ShowCurrentPage() { ShowPage(currentIndexTut); }

void UITutorial::OnClickClose() {
    // Stored at the click, so the record does not depend on the closing animation reaching its
    // end.
    PrefsStore::SetTutorialShown(true);
    PlayState(kCloseState);
}

void UITutorial::Despawn() { ObjectPool::Despawn(gameObject(), false); }

void UITutorial::PlayState(const char* state) {
    auto* animator = GetComponent<engine::Animator>();
    if (!animator) {
        // Without its animation the screen still opens, and closes at once.
        if (std::string(state) == kCloseState) Despawn();
        return;
    }
    // Layer 0 from time 0, so a reused copy replays the state from its beginning.
    animator->Play(state, 0, 0.0f);
}

// The page marker is registered as well, because it sits on the template's pages and carries the
// type FindComponents reads.
TW_REGISTER_COMPONENT(ItemUITutorialType)
TW_REGISTER_COMPONENT(UITutorial)

}  // namespace Tumblewick
