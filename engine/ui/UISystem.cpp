#include "engine/ui/UISystem.h"

#include <algorithm>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "engine/automation/Automation.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/Painter2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIElement.h"

namespace engine {
namespace {

// What a component is to the interface. Walks ask this for every component of every element each
// frame, so the answer is kept per concrete type (a dynamic cast per component per walk costs more
// than the rest of the walk together).
enum Kind : unsigned { kOther = 0, kGroup = 1, kRect = 2, kCanvas = 4, kGraphic = 8 };

unsigned KindOf(const Component& c) {
    static std::vector<std::pair<const std::type_info*, unsigned>> known;
    const std::type_info* type = &typeid(c);
    for (const auto& [t, kind] : known)
        if (t == type) return kind; // one type_info per type in this program; a duplicate entry would only cost a slot
    unsigned kind = kOther;
    if (dynamic_cast<const CanvasGroup*>(&c)) kind |= kGroup;
    if (dynamic_cast<const RectTransform*>(&c)) kind |= kRect;
    if (dynamic_cast<const Canvas*>(&c)) kind |= kCanvas;
    if (dynamic_cast<const Graphic*>(&c)) kind |= kGraphic;
    known.emplace_back(type, kind);
    return kind;
}

struct WalkState {
    RectTransform::Layout layout;  // the layout children of this object are placed in
    float alpha = 1.0f;            // product of the canvas groups' alphas so far
    bool blocks = true;            // every group so far blocks ray casts
};

// Visits the graphics of a canvas's tree in drawing order (parents before children, siblings in
// order), with the layout and group state that applies to each. Inactive subtrees are skipped, and
// so are nested canvases, which are visited on their own turn; `prune` skips the subtrees of
// objects whose state makes them irrelevant (invisible for drawing, not blocking for ray casts).
// The visitor must not change the hierarchy.
template <class Prune, class Visit>
void WalkTree(GameObject* object, const WalkState& parent, bool isRoot, Prune&& prune, Visit&& visit) {
    if (!object->activeInHierarchy()) return;
    // One pass over the components sorts out what this object is.
    WalkState state = parent;
    const RectTransform* rt = nullptr;
    bool hasGraphics = false;
    for (const auto& c : object->components()) {
        Component* component = c.get();
        if (!component->IsAlive()) continue;
        const unsigned kind = KindOf(*component);
        if (kind & kGroup) {
            const auto* g = static_cast<const CanvasGroup*>(component);
            if (!g->enabled()) continue;
            state.alpha *= g->alpha();
            state.blocks = state.blocks && g->blocksRaycasts();
        }
        if ((kind & kRect) && !rt) rt = static_cast<const RectTransform*>(component);
        if ((kind & kCanvas) && !isRoot) return;
        hasGraphics = hasGraphics || (kind & kGraphic);
    }
    if (prune(state)) return;
    if (rt) {
        state.layout = rt->ComputeLayoutIn(parent.layout);
        if (hasGraphics)
            for (const auto& c : object->components())
                if (c->IsAlive() && (KindOf(*c) & kGraphic) && c->isActiveAndEnabled()) visit(*static_cast<Graphic*>(c.get()), state);
    } else {
        state.layout = RectTransform::RootLayout();
    }
    const auto& children = object->transform().children();
    for (size_t i = 0; i < children.size(); ++i) WalkTree(children[i]->gameObject(), state, false, prune, visit);
}

WalkState CanvasStart(const Canvas& canvas) {
    WalkState s;
    const RectTransform* rt = canvas.rectTransform();
    const RectTransform* parent = rt ? rt->parentRect() : nullptr;
    s.layout = parent ? parent->ComputeLayout() : RectTransform::RootLayout();
    return s;
}

// The first live pointer handler on the object or its ancestors.
Component* HandlerFor(GameObject* object) {
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject()->components())
            if (c->isActiveAndEnabled() && dynamic_cast<PointerHandler*>(c.get())) return c.get();
    return nullptr;
}

PointerHandler* AsHandler(const Ref<Component>& ref) {
    Component* c = ref.get();
    return c && c->isActiveAndEnabled() ? dynamic_cast<PointerHandler*>(c) : nullptr;
}

} // namespace

UISystem::UISystem() {
    listenerId_ = Input::AddPointerListener([this](const PointerEvent& e) { OnPointer(e); });
    Automation::SetElementLocator([](std::string_view name) -> std::optional<glm::vec2> {
        const RectTransform* rt = FindElement(name);
        if (!rt) return std::nullopt;
        return rt->worldRect().center();
    });
    Automation::AddStateContributor("ui", [](nlohmann::json& state) { state["visiblePanels"] = VisiblePanelNames(); });
}

UISystem::~UISystem() {
    Input::RemovePointerListener(listenerId_);
    Automation::SetElementLocator(nullptr);
    Automation::SetStickDriver(nullptr);
    Automation::RemoveStateContributor("ui");
}

UISystem* UISystem::Find() { return Engine::Exists() ? Engine::Current().GetSystem<UISystem>() : nullptr; }

UISystem& UISystem::Require() {
    if (UISystem* ui = Find()) return *ui;
    return *Engine::Current().AddSystem<UISystem>();
}

// --- canvases and joysticks -------------------------------------------------------------------

void UISystem::RegisterCanvas(Canvas* canvas) {
    UnregisterCanvas(canvas);
    canvases_.emplace_back(canvas);
}

void UISystem::UnregisterCanvas(Canvas* canvas) {
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                   [canvas](const Ref<Canvas>& c) { return !c || c.get() == canvas; }),
                    canvases_.end());
}

const std::vector<Canvas*>& UISystem::OrderedCanvases() const {
    std::vector<Canvas*>& out = orderedCanvases_;
    out.clear();
    for (const Ref<Canvas>& c : canvases_)
        if (Canvas* canvas = c.get(); canvas && canvas->isActiveAndEnabled()) out.push_back(canvas);
    // Stable, by insertion: a handful of canvases, asked for on every pointer event, and
    // std::stable_sort takes a buffer from the heap at each call.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->sortingOrder() < out[j - 1]->sortingOrder(); --j) std::swap(out[j], out[j - 1]);
    return out;
}

void UISystem::RegisterJoystick(Joystick* joystick) {
    UnregisterJoystick(joystick);
    joysticks_.emplace_back(joystick);
    Automation::SetStickDriver([this](bool hold, glm::vec2 axes) { DriveStick(hold, axes); });
}

void UISystem::UnregisterJoystick(Joystick* joystick) {
    joysticks_.erase(std::remove_if(joysticks_.begin(), joysticks_.end(),
                                    [joystick](const Ref<Joystick>& j) { return !j || j.get() == joystick; }),
                     joysticks_.end());
}

Joystick* UISystem::StickJoystick() const {
    Joystick* first = nullptr;
    for (const Ref<Joystick>& ref : joysticks_) {
        Joystick* j = ref.get();
        if (!j || !j->isActiveAndEnabled()) continue;
        if (j->gameObject()->name() == "Movement") return j;
        if (!first) first = j;
    }
    return first;
}

void UISystem::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Render) {
        if (!Painter2D::recording()) return; // headless: nothing is drawn, so nothing is built
        drawList_.Clear();
        BuildDrawList(drawList_);
        painter_.Paint(drawList_);
        return;
    }
    // The stick driver stays while a joystick is on screen or the script's finger still holds one
    // (so `stick release` can always lift it). It is dropped here, never inside its own call.
    if (phase != FramePhase::FrameEnd) return;
    joysticks_.erase(std::remove_if(joysticks_.begin(), joysticks_.end(), [](const Ref<Joystick>& j) { return !j; }),
                     joysticks_.end());
    if (joysticks_.empty() && !stickHeld_) Automation::SetStickDriver(nullptr);
}

void UISystem::DriveStick(bool hold, glm::vec2 axes) {
    if (!hold) {
        if (stickHeld_) Input::QueuePointer({kStickFinger, stickPosition_, PointerPhase::Up});
        stickHeld_ = false;
        return;
    }
    Joystick* j = StickJoystick();
    if (!j) {
        Log::Warning("stick: no joystick is on screen to hold");
        return;
    }
    // A finger as a player would use it: down on the stick's centre, then to the point for the axes.
    if (!stickHeld_) Input::QueuePointer({kStickFinger, j->ScreenPointForAxes({0, 0}), PointerPhase::Down});
    stickHeld_ = true;
    stickPosition_ = j->ScreenPointForAxes(axes);
    Input::QueuePointer({kStickFinger, stickPosition_, PointerPhase::Move});
}

// --- queries ------------------------------------------------------------------------------------

Graphic* UISystem::Raycast(glm::vec2 screen) const {
    Graphic* top = nullptr;
    for (Canvas* canvas : OrderedCanvases())
        WalkTree(canvas->gameObject(), CanvasStart(*canvas), true, [](const WalkState& s) { return !s.blocks; },
                 [&](Graphic& g, const WalkState& s) {
            if (!g.raycastTarget()) return;
            const glm::vec2 a = s.layout.frame.Apply(s.layout.local.min);
            const glm::vec2 b = s.layout.frame.Apply(s.layout.local.max());
            const UiRect r{glm::min(a, b), glm::abs(b - a)};
            if (r.Contains(screen) && g.IsRaycastLocationValid(screen)) top = &g;
        });
    return top;
}

bool UISystem::IsReachable(const RectTransform& element) {
    const UISystem* ui = Find();
    if (!ui || !element.gameObject()->activeInHierarchy()) return false;
    const Graphic* top = ui->Raycast(element.worldRect().center());
    for (const Transform* t = top ? &top->transform() : nullptr; t; t = t->parent())
        if (t == &element.transform()) return true;
    return false;
}

bool UISystem::IsPointerOverUI(glm::vec2 screen) {
    const UISystem* ui = Find();
    return ui && ui->Raycast(screen) != nullptr;
}

RectTransform* UISystem::FindElement(std::string_view name) {
    if (!World::Exists()) return nullptr;
    RectTransform* inactive = nullptr;
    RectTransform* active = nullptr;
    World::Current().ForEachObject([&](GameObject* o) {
        if (active || o->name() != name) return;
        RectTransform* rt = o->GetComponent<RectTransform>();
        if (!rt) return;
        if (o->activeInHierarchy()) active = rt;
        else if (!inactive) inactive = rt;
    });
    return active ? active : inactive;
}

void UISystem::BuildDrawList(UiDrawList& list) const {
    for (Canvas* canvas : OrderedCanvases())
        WalkTree(canvas->gameObject(), CanvasStart(*canvas), true, [](const WalkState& s) { return s.alpha <= 0.0f; },
                 [&](Graphic& g, const WalkState& s) {
            const Button* button = g.GetComponent<Button>();
            glm::vec4 tint = button ? button->tint() : glm::vec4(1.0f);
            tint.a *= s.alpha;
            g.Populate(list, s.layout, tint);
        });
}

namespace {
// A visible panel of the current world; the shared dim background is none.
bool IsShownPanel(const UIElement* e, const UIElement* background) {
    const GameObject* owner = e->gameObject();
    return e->IsVisible() && e != background && e->IsAlive() && owner && owner->IsAlive() && owner->creationIndex() >= 0;
}

const UIElement* SharedBackgroundElement() {
    UISystem* ui = UISystem::Find();
    return ui ? ui->background().background() : nullptr;
}
} // namespace

std::vector<std::string> UISystem::VisiblePanelNames() {
    std::vector<std::string> names;
    if (!World::Exists()) return names;
    const UIElement* background = SharedBackgroundElement();
    std::vector<const UIElement*> shown;
    for (const UIElement* e : UIElement::All())
        if (IsShownPanel(e, background)) shown.push_back(e);
    // The world's order: by object, and by component within one (the registry's order).
    std::stable_sort(shown.begin(), shown.end(), [](const UIElement* a, const UIElement* b) {
        return a->gameObject()->creationIndex() < b->gameObject()->creationIndex();
    });
    for (const UIElement* e : shown) names.push_back(e->gameObject()->name());
    return names;
}

bool UISystem::IsPanelVisible(std::string_view name) {
    if (!World::Exists()) return false;
    const UIElement* background = SharedBackgroundElement();
    for (const UIElement* e : UIElement::All())
        if (IsShownPanel(e, background) && e->gameObject()->name() == name) return true;
    return false;
}

// --- pointer events -----------------------------------------------------------------------------

UISystem::Press* UISystem::FindPress(int finger) {
    auto it = std::find_if(presses_.begin(), presses_.end(), [finger](const Press& p) { return p.finger == finger; });
    return it == presses_.end() ? nullptr : &*it;
}

void UISystem::OnPointer(const PointerEvent& e) {
    switch (e.phase) {
    case PointerPhase::Down: OnDown(e); break;
    case PointerPhase::Move: OnMove(e); break;
    case PointerPhase::Up: OnUp(e); break;
    }
}

void UISystem::OnDown(const PointerEvent& e) {
    presses_.erase(std::remove_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.finger == e.finger; }),
                   presses_.end());
    Graphic* hit = Raycast(e.position);
    Component* handler = hit ? HandlerFor(hit->gameObject()) : nullptr;
    if (!handler) return; // nothing below, or an element that only blocks the touch
    presses_.push_back({e.finger, Ref<Component>(handler), e.position});
    // No pointer into presses_ is kept across the call: the handler may cause more presses.
    dynamic_cast<PointerHandler*>(handler)->OnPointerDown({e.finger, e.position, e.position});
}

void UISystem::OnMove(const PointerEvent& e) {
    Press* press = FindPress(e.finger);
    if (!press) return;
    const Ref<Component> handler = press->handler;
    const PointerEventData data{e.finger, e.position, press->pressPosition};
    if (PointerHandler* h = AsHandler(handler)) h->OnDrag(data);
}

void UISystem::OnUp(const PointerEvent& e) {
    Press* found = FindPress(e.finger);
    if (!found) return;
    const Press press = *found;
    presses_.erase(presses_.begin() + (found - presses_.data()));
    const PointerEventData data{e.finger, e.position, press.pressPosition};
    if (PointerHandler* h = AsHandler(press.handler)) h->OnPointerUp(data);
    // A click needs the lift over the same handler's elements (it may have gone in OnPointerUp).
    PointerHandler* h = AsHandler(press.handler);
    if (!h) return;
    Graphic* hit = Raycast(e.position);
    if (hit && HandlerFor(hit->gameObject()) == press.handler.get()) h->OnPointerClick(data);
}

} // namespace engine
