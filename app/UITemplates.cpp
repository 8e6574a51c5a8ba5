#include "app/UITemplates.h"

#include <string>

#include "core/SceneTutorialTargetLookup.h"
#include "core/SettingsProfile.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CameraViewport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FitToParent.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "ui/BottomBar.h"
#include "ui/FadeBackground.h"
#include "ui/GameModeItem.h"
#include "ui/GamepadNavigator.h"
#include "ui/GamePlayPanel.h"
#include "ui/GunSlotInArsenal.h"
#include "ui/GunTapItem.h"
#include "ui/LosePanel.h"
#include "ui/PausePanel.h"
#include "ui/SelectGameModePanel.h"
#include "ui/SettingsPanel.h"
#include "ui/ShopArsenalPanel.h"
#include "ui/SlotEquipItem.h"
#include "ui/GuideMask.h"
#include "ui/HandedLayout.h"
#include "ui/InAppReview.h"
#include "ui/PanelNoInternet.h"
#include "ui/PanelRating.h"
#include "ui/TutorialHint.h"
#include "ui/TutorialPanel.h"
#include "ui/UIMainManager.h"
#include "ui/WinPanel.h"
#include "services/AdsWarning.h"
#include "services/BannerAdsLoader.h"
#include "services/NativeAdsUI.h"

namespace app {
namespace {

using engine::RectTransform;
using glm::vec2;

const glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.6f};
const glm::vec4 kGold{1.0f, 0.84f, 0.3f, 1.0f};
constexpr float kLabelSize = 46.0f;

// Whether `rt` covers the whole canvas: the canvas itself, or stretched over it without margins.
bool CoversTheCanvas(const RectTransform* rt) {
    for (; rt; rt = rt->parentRect()) {
        if (rt->GetComponent<engine::Canvas>()) return true;
        if (rt->anchorMin() != vec2(0) || rt->anchorMax() != vec2(1) || rt->offsetMin() != vec2(0) ||
            rt->offsetMax() != vec2(0))
            return false;
    }
    return false;
}

// The edge (0), middle (0.5) or far edge (1) of the reference a coordinate keeps its distance to.
float NearestEdge(float at, float length) { return at < length / 3 ? 0.0f : at > length * 2 / 3 ? 1.0f : 0.5f; }

constexpr vec2 kReference{engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight};
constexpr vec2 kByPlace{-1, -1};

// A point-anchored element at `center` (canvas units from the lower-left of its parent, as laid out
// on the 1920x1080 reference). On a full-screen panel it is anchored to the edge, corner or middle
// it lies nearest to (or to `anchor`) and keeps its distance from there, so on a canvas smaller
// than the reference (a large interface scale) or of another shape the controls stay on screen at
// their edges; inside a box it keeps its place.
RectTransform* Rect(const std::string& name, RectTransform* parent, vec2 center, vec2 size, vec2 anchor = kByPlace) {
    RectTransform* rt = RectTransform::Create(name, parent);
    if (CoversTheCanvas(parent)) {
        if (anchor == kByPlace) anchor = {NearestEdge(center.x, kReference.x), NearestEdge(center.y, kReference.y)};
        rt->SetLayout(anchor, anchor, center - anchor * kReference, size);
    } else {
        rt->SetLayout({0, 0}, {0, 0}, center, size);
    }
    return rt;
}

RectTransform* Stretch(const std::string& name, RectTransform* parent) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->SetStretch();
    return rt;
}

engine::Image* AddImage(RectTransform* rt, const std::string& sprite, glm::vec4 color = glm::vec4(1.0f)) {
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->SetSprite(sprite);
    image->SetColor(color);
    return image;
}

// A picture that only decorates: touches pass through it to the element it sits on.
engine::Image* Picture(const std::string& name, RectTransform* parent, vec2 center, vec2 size, const std::string& sprite) {
    engine::Image* image = AddImage(Rect(name, parent, center, size), sprite);
    image->SetRaycastTarget(false);
    return image;
}

engine::Text* Label(const std::string& name, RectTransform* parent, vec2 center, vec2 size, const std::string& text,
                    float fontSize = kLabelSize, glm::vec4 color = glm::vec4(1.0f)) {
    auto* label = Rect(name, parent, center, size)->gameObject()->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetBold(true);
    label->SetColor(color);
    return label;
}

engine::Text* FillLabel(RectTransform* parent, const std::string& text, float fontSize = kLabelSize) {
    auto* label = Stretch(parent->gameObject()->name() + "Label", parent)->gameObject()->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetBold(true);
    return label;
}

// A button whose picture is its touch area; its listener is added by the caller.
engine::Button* PlainButton(const std::string& name, RectTransform* parent, vec2 center, vec2 size,
                            const std::string& sprite, vec2 anchor = kByPlace) {
    RectTransform* rt = Rect(name, parent, center, size, anchor);
    AddImage(rt, sprite);
    return rt->gameObject()->AddComponent<engine::Button>();
}

template <class F>
engine::Button* Button(const std::string& name, RectTransform* parent, vec2 center, vec2 size, const std::string& sprite,
                       F onClick, vec2 anchor = kByPlace) {
    engine::Button* button = PlainButton(name, parent, center, size, sprite, anchor);
    button->onClick().AddListener(std::move(onClick));
    return button;
}

RectTransform* RectOf(engine::Component* c) { return c->GetComponent<RectTransform>(); }

// A full-screen animated panel carrying the panel component T.
template <class T>
T* Panel(const std::string& name, RectTransform* parent, bool visible, bool dim) {
    RectTransform* rt = Stretch(name, parent);
    auto* element = rt->gameObject()->AddComponent<engine::UIElement>();
    element->SetDimBackground(dim);
    if (dim) {
        element->inAnimation().scale = 0.85f;
        element->inAnimation().ease = engine::UiEase::OutBack;
        element->inAnimation().duration = 0.3f;
    }
    element->SetVisibleImmediately(visible);
    T* panel = rt->gameObject()->template AddComponent<T>();
    panel->uiElement = element;
    return panel;
}

// The framed box in the middle of a dialog panel, with its title.
RectTransform* DialogBar(RectTransform* panel, const std::string& title, vec2 size = {900, 640},
                         const std::string& sprite = "ui_panel") {
    RectTransform* bar = Rect("Bar", panel, {960, 540}, size);
    AddImage(bar, sprite);
    Label("Title", bar, {size.x / 2, size.y - 70}, {size.x - 80, 90}, title, 64, kGold);
    return bar;
}

// Money or zombie counter: a bar with an icon and a number.
engine::Text* Counter(const std::string& name, RectTransform* parent, vec2 center, const std::string& icon,
                      vec2 anchor = kByPlace) {
    RectTransform* bar = Rect(name + "Bar", parent, center, {320, 84}, anchor);
    AddImage(bar, "ui_bar")->SetRaycastTarget(false);
    Picture(name + "Icon", bar, {48, 42}, {64, 64}, icon);
    return Label(name, bar, {190, 42}, {220, 70}, "0", 48);
}

BottomBar* BuildBottomBar(RectTransform* root, UIMainManager* ui) {
    auto* bar = Panel<BottomBar>("BottomBar", root, true, false);
    RectTransform* rt = RectOf(bar);
    bar->moneyTxt = Counter("MoneyTxt", rt, {200, 1010}, "icon_money");
    engine::Button* settings = Button("SettingsBtn", rt, {1710, 1010}, {110, 110}, "ui_button_round", [bar] { bar->OnSettings(); });
    Picture("Icon", RectOf(settings), {55, 55}, {72, 72}, "icon_gear");
    engine::Button* sound = Button("SoundBtn", rt, {1840, 1010}, {110, 110}, "ui_button_round", [bar] { bar->OnSound(); });
    bar->soundImg = Picture("SoundIcon", RectOf(sound), {55, 55}, {70, 70}, "ui_sound_on");
    engine::Button* reload = Button("MenuReloadBtn", rt, {1790, 600}, {140, 140}, "ui_button_round", [bar] { bar->OnReload(); });
    Picture("Icon", RectOf(reload), {70, 70}, {90, 90}, "icon_reload");
    engine::Button* swap = Button("MenuSwapBtn", rt, {1790, 420}, {140, 140}, "ui_button_round", [bar] { bar->OnSwap(); });
    Picture("Icon", RectOf(swap), {70, 70}, {90, 90}, "icon_swap");
    bar->swapWeapongo = swap->gameObject();
    // Kept beside Battle at the right edge, so the two never meet on a small canvas.
    engine::Button* arsenal =
        Button("ArsenalBtn", rt, {1250, 110}, {320, 130}, "ui_button_blue", [bar] { bar->OnAsenal(); }, {1, 0});
    FillLabel(RectOf(arsenal), "ARSENAL");
    engine::Button* battle = Button("BattleBtn", rt, {1650, 115}, {420, 150}, "ui_button_green", [bar] { bar->OnBattle(); });
    FillLabel(RectOf(battle), "BATTLE", 56);
    Stretch("BattleBtnRect", RectOf(battle));
    // The room's action buttons go to the other thumb for a left-handed player.
    auto* handed = rt->gameObject()->AddComponent<HandedLayout>();
    handed->mirrored = {RectOf(reload), RectOf(swap)};
    ui->bottomBar = bar;
    return bar;
}

void BuildSelectGameMode(RectTransform* root, UIMainManager* ui) {
    auto* panel = Panel<SelectGameModePanel>("SelectGameModePanel", root, false, true);
    RectTransform* bar = DialogBar(RectOf(panel), "GAME MODE");
    struct Row {
        const char* name;
        const char* label;
        GameModeType mode;
        float y;
    };
    for (const Row& row : {Row{"ButtonStardard", "STANDARD", GameModeType::Stardard, 420},
                           Row{"ButtonSurvival", "SURVIVAL", GameModeType::Survival, 270}}) {
        engine::Button* b = PlainButton(row.name, bar, {450, row.y}, {700, 130}, "ui_mode_normal");
        GameModeItem* item = b->gameObject()->AddComponent<GameModeItem>();
        b->onClick().AddListener([item] { item->OnSelect(); });
        item->bar = b->GetComponent<engine::Image>();
        item->gameModeType = row.mode;
        FillLabel(RectOf(b), row.label);
        panel->gameModeItems.push_back(item);
    }
    FillLabel(RectOf(Button("BackBtnSelectMode", bar, {260, 100}, {300, 110}, "ui_button_grey", [panel] { panel->OnBack(); })),
              "BACK");
    FillLabel(RectOf(Button("NextBtnSelectMode", bar, {640, 100}, {300, 110}, "ui_button_green", [panel] { panel->OnNext(); })),
              "NEXT");
    ui->selectGameModePanel = panel;
}

// The native-ad holder of an empty cell: a quiet frame until an ad fills its content (icon,
// headline, advertiser, call to action and the ad-choices mark).
engine::GameObject* BuildNativeAd(RectTransform* cell) {
    RectTransform* holder = Rect("NativeAds", cell, {150, 125}, {260, 200});
    AddImage(holder, "", {0.1f, 0.1f, 0.12f, 0.5f})->SetRaycastTarget(false);
    auto* ad = holder->gameObject()->AddComponent<NativeAdsUI>();
    ad->_siblingIndex = holder->transform().GetSiblingIndex(); // stays over the cell's own pictures
    RectTransform* content = Stretch("NativeAdContent", holder);
    AddImage(content, "", {0.16f, 0.17f, 0.22f, 0.95f})->SetRaycastTarget(false);
    ad->_content = content->gameObject();
    ad->_icon = Picture("NativeAdIcon", content, {130, 160}, {56, 56}, "");
    ad->_adChoices = Picture("NativeAdChoices", content, {244, 186}, {22, 22}, "");
    ad->_adHeadline = Label("NativeAdHeadline", content, {130, 118}, {250, 30}, "", 20, kGold);
    ad->_adAdvertiser = Label("NativeAdAdvertiser", content, {130, 92}, {250, 24}, "", 16);
    RectTransform* cta = Rect("NativeAdCallToAction", content, {130, 45}, {200, 56});
    AddImage(cta, "ui_button_green");
    ad->_adCallToAction = FillLabel(cta, "", 26);
    ad->_adCallToAction->SetRaycastTarget(false);
    Label("NativeAdTag", content, {20, 186}, {30, 20}, "Ad", 16, kGold);
    return holder->gameObject();
}

GunSlotInArsenal* BuildGunCell(const std::string& name, RectTransform* parent, vec2 center) {
    engine::Button* b = PlainButton(name, parent, center, {300, 250}, "ui_gun_cell_normal");
    GunSlotInArsenal* cell = b->gameObject()->AddComponent<GunSlotInArsenal>();
    b->onClick().AddListener([cell] { cell->OnClick(); });
    RectTransform* rt = RectOf(b);
    cell->gunBg = b->GetComponent<engine::Image>();
    cell->gunImage = Picture("GunImage", rt, {150, 140}, {250, 125}, "");
    cell->gunNameTxt = Label("GunName", rt, {150, 40}, {280, 56}, "", 38);
    cell->wahtTxt = Label("Placeholder", rt, {150, 125}, {280, 56}, "", 34);
    cell->priceTxt = Label("Price", rt, {150, 215}, {200, 40}, "", 30);
    cell->priceTxt->gameObject()->SetActive(false);
    engine::Image* dollar = Picture("DollarBar", rt, {150, 215}, {200, 44}, "ui_dollar_bar");
    cell->dollarBar = dollar->gameObject();
    cell->dollarBar->SetActive(false);
    engine::Image* info = Picture("InfoBtn", rt, {265, 215}, {44, 44}, "ui_button_round");
    cell->infoBtn = info->gameObject();
    cell->infoBtn->SetActive(false);
    cell->nativeAds = BuildNativeAd(rt);
    return cell;
}

SlotEquipItem* BuildEquipSlot(const std::string& name, RectTransform* parent, vec2 center, WeaponCategoryType category,
                              const std::string& caption) {
    engine::Button* b = PlainButton(name, parent, center, {320, 170}, "ui_gun_cell_normal");
    SlotEquipItem* slot = b->gameObject()->AddComponent<SlotEquipItem>();
    b->onClick().AddListener([slot] { slot->OnEquip(); });
    RectTransform* rt = RectOf(b);
    Label("Caption", rt, {160, 145}, {300, 40}, caption, 30, kGold);
    slot->gunImg = Picture("GunImg", rt, {160, 70}, {240, 110}, "");
    slot->arrowImg = Picture("ArrowImg", rt, {290, 30}, {40, 40}, "ui_slot_arrow");
    slot->weaponCategoryType = category;
    return slot;
}

void BuildShopArsenal(RectTransform* root, UIMainManager* ui) {
    auto* shop = Panel<ShopArsenalPanel>("ShopArsenalPanel", root, false, false);
    // The arsenal is composed for the whole reference screen (the preview officer's part on the
    // left, the shop on the right), so it is kept whole and fitted to the canvas at every
    // interface scale instead of spreading its cells over edges.
    RectTransform* rt = Rect("ShopFrame", RectOf(shop), {960, 540}, kReference, {0.5f, 0.5f});
    rt->gameObject()->AddComponent<engine::FitToParent>();
    // The left third stays clear for the preview officer; the right two thirds and a header strip
    // hold the shop and cover the menu bar, which stays shown behind it.
    const glm::vec4 backdrop{0.09f, 0.1f, 0.14f, 1.0f};
    AddImage(Rect("ShopBack", rt, {1330, 540}, {1180, 1080}), "", backdrop);
    AddImage(Rect("ShopHeader", rt, {370, 1010}, {740, 140}), "", backdrop);
    // The clear part, where the preview officer's camera draws (the scene links the two). It takes
    // the taps on the preview, which would otherwise reach the officer in the room behind the shop.
    RectTransform* preview = Rect(kShopPreviewArea, rt, {370, 470}, {740, 940});
    AddImage(preview, "", glm::vec4(0.0f));
    preview->gameObject()->AddComponent<engine::CameraViewport>();
    Label("ShopTitle", rt, {290, 1010}, {260, 80}, "ARSENAL", 52, kGold);
    shop->moneyTxt = Counter("ShopMoneyTxt", rt, {595, 1010}, "icon_money");
    engine::Button* back = Button("BackBtnShop", rt, {90, 1010}, {110, 110}, "ui_button_round", [shop] { shop->OnBack(); });
    Picture("Icon", RectOf(back), {55, 55}, {70, 70}, "icon_back");
    shop->backBtnGo = back->gameObject();
    const char* tabNames[ShopArsenalPanel::kTabCount] = {"PistolBtn", "SmgBtn", "RifleBtn", "ShotgunBtn", "SoonBtn"};
    const char* tabTitles[ShopArsenalPanel::kTabCount] = {"PISTOL", "SMG", "RIFLE", "SHOTGUN", ""};
    for (int i = 0; i < ShopArsenalPanel::kTabCount; ++i) {
        engine::Button* b =
            PlainButton(tabNames[i], rt, {880.0f + 212.0f * static_cast<float>(i), 960}, {200, 90}, "ui_tab_normal");
        GunTapItem* tab = b->gameObject()->AddComponent<GunTapItem>();
        b->onClick().AddListener([tab] { tab->OnSelect(); });
        tab->bgNormal = b->GetComponent<engine::Image>();
        tab->gunTitle = FillLabel(RectOf(b), tabTitles[i], 38);
        shop->gunTapItems.push_back(tab);
    }
    int index = 0;
    for (float y : {720.0f, 450.0f}) {
        for (float x : {1010.0f, 1330.0f, 1650.0f}) {
            const std::string name = index == 0 ? "GunSlotBtn" : "GunSlotBtn" + std::to_string(index);
            shop->gunSlots.push_back(BuildGunCell(name, rt, {x, y}));
            ++index;
        }
    }
    shop->equipItems.push_back(BuildEquipSlot("EquipSlot1", rt, {900, 150}, WeaponCategoryType::Pisol, "SLOT 1"));
    shop->equipItems.push_back(BuildEquipSlot("EquipSlot2", rt, {1240, 150}, WeaponCategoryType::SMG, "SLOT 2"));
    engine::Button* start = Button("startBtnShop", rt, {1650, 150}, {380, 140}, "ui_button_green", [shop] { shop->OnBattle(); });
    FillLabel(RectOf(start), "BATTLE", 56);
    shop->nextBtnGo = start->gameObject();
    ui->shopArsenalPanel = shop;
}

engine::Joystick* BuildJoystick(RectTransform* parent) {
    RectTransform* base = Rect(std::string(SceneTutorialTargetLookup::kJoystickName), parent, {270, 270}, {330, 330});
    AddImage(base, "ui_joystick_base");
    auto* stick = base->gameObject()->AddComponent<engine::Joystick>();
    engine::Image* handle = Picture("Handle", base, {165, 165}, {150, 150}, "ui_joystick_handle");
    RectTransform* handleRect = handle->rectTransform();
    handleRect->SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {150, 150});
    stick->SetHandle(handleRect);
    return stick;
}

void BuildGamePlay(RectTransform* root, UIMainManager* ui) {
    auto* hud = Panel<GamePlayPanel>("GamePlayPanel", root, false, false);
    RectTransform* rt = RectOf(hud);
    // The top row: health and zombies from the left edge, money and Pause from the right, so the
    // row holds together down to the smallest canvas (the largest interface scale).
    RectTransform* hp = Rect("PlayerHp", rt, {330, 1010}, {560, 60});
    for (int i = 0; i < 10; ++i) {
        hud->playerHpSprites.push_back(
            Picture("Hp" + std::to_string(i), hp, {30.0f + 55.0f * static_cast<float>(i), 30}, {46, 40}, "ui_hp_white"));
    }
    hud->totalEnemyTxt = Counter("TotalEnemyTxt", rt, {810, 1010}, "icon_zombie", {0, 1});
    hud->moyneyTxt = Counter("HudMoneyTxt", rt, {1580, 1010}, "icon_money", {1, 1});
    engine::Button* pause = Button("PauseBtn", rt, {1840, 1010}, {110, 110}, "ui_button_round", [hud] { hud->OnPause(); });
    Picture("Icon", RectOf(pause), {55, 55}, {70, 70}, "icon_pause");
    engine::Joystick* stick = BuildJoystick(rt);
    engine::Button* reload = Button("ReloadBtn", rt, {1480, 150}, {170, 170}, "ui_button_round", [hud] { hud->OnReload(); });
    Picture("Icon", RectOf(reload), {85, 85}, {110, 110}, "icon_reload");
    engine::Button* kick = Button("KickBtn", rt, {1700, 290}, {170, 170}, "ui_button_round", [hud] { hud->OnKick(); });
    Picture("Icon", RectOf(kick), {85, 85}, {110, 110}, "icon_kick");
    // Kept above Kick from the bottom edge, so the two never meet on a small canvas.
    engine::Button* swap =
        Button("SwapBtn", rt, {1780, 510}, {150, 150}, "ui_button_round", [hud] { hud->OnSwap(); }, {1, 0});
    Picture("Icon", RectOf(swap), {75, 75}, {95, 95}, "icon_swap");
    hud->btnSwap = swap->gameObject();
    auto* handed = rt->gameObject()->AddComponent<HandedLayout>();
    handed->mirrored = {RectOf(stick), RectOf(reload), RectOf(kick), RectOf(swap)};
    ui->gamePlayPanel = hud;
}

// Kills and money lines of a result panel.
void ResultLines(RectTransform* bar, engine::Text*& kills, engine::Text*& money) {
    Picture("KillsIcon", bar, {300, 430}, {70, 70}, "icon_zombie");
    Label("KillsCaption", bar, {470, 430}, {260, 70}, "KILLS", 44);
    kills = Label("KillsTxt", bar, {650, 430}, {200, 70}, "0", 52, kGold);
    Picture("MoneyIcon", bar, {300, 320}, {70, 70}, "icon_money");
    Label("MoneyCaption", bar, {470, 320}, {260, 70}, "MONEY", 44);
    money = Label("MoneyTxt", bar, {650, 320}, {200, 70}, "0", 52, kGold);
}

void BuildWin(RectTransform* root, UIMainManager* ui) {
    auto* win = Panel<WinPanel>("WinPanel", root, false, true);
    RectTransform* bar = DialogBar(RectOf(win), "VICTORY");
    ResultLines(bar, win->enemyDieTxt, win->moneyTxt);
    engine::Button* video = Button("X2Btn", bar, {260, 110}, {340, 120}, "ui_button_orange", [win] { win->WatchVideoX2(); });
    Picture("Icon", RectOf(video), {50, 60}, {60, 60}, "icon_video");
    Label("X2Label", RectOf(video), {195, 60}, {240, 100}, "x2 VIDEO", 42);
    FillLabel(RectOf(Button("NextBtn", bar, {640, 110}, {320, 120}, "ui_button_green", [win] { win->OnNextLevel(); })),
              "NEXT");
    ui->winPanel = win;
}

void BuildLose(RectTransform* root, UIMainManager* ui) {
    auto* lose = Panel<LosePanel>("LosePanel", root, false, true);
    const vec2 size{1100, 780};
    RectTransform* bar = DialogBar(RectOf(lose), "YOU DIED", size);
    lose->killedByTxt = Label("KilledByTxt", bar, {550, 600}, {1000, 70}, "", 46, {1.0f, 0.45f, 0.4f, 1.0f});
    // Kills and money on the left, the recap's figures in the middle, the damage by kind on the right.
    Picture("KillsIcon", bar, {110, 480}, {70, 70}, "icon_zombie");
    Label("KillsCaption", bar, {240, 480}, {180, 70}, "KILLS", 40);
    lose->enemyDieTxt = Label("KillsTxt", bar, {380, 480}, {120, 70}, "0", 48, kGold);
    Picture("MoneyIcon", bar, {110, 380}, {70, 70}, "icon_money");
    Label("MoneyCaption", bar, {240, 380}, {180, 70}, "MONEY", 40);
    lose->moneyTxt = Label("MoneyTxt", bar, {380, 380}, {120, 70}, "0", 48, kGold);
    lose->recapTxt = Label("RecapTxt", bar, {590, 410}, {300, 220}, "", 38);
    lose->recapTxt->SetAlignment(engine::TextAnchor::UpperLeft);
    lose->damageTxt = Label("DamageTxt", bar, {900, 410}, {300, 220}, "", 38);
    lose->damageTxt->SetAlignment(engine::TextAnchor::UpperLeft);
    FillLabel(RectOf(Button("LoseHomeBtn", bar, {330, 110}, {320, 120}, "ui_button_grey", [lose] { lose->OnTestingRoom(); })),
              "HOME");
    FillLabel(RectOf(Button("TryAgainBtn", bar, {770, 110}, {320, 120}, "ui_button_green", [lose] { lose->OnRetryLevel(); })),
              "TRY AGAIN");
    ui->losePanel = lose;
}

void BuildPause(RectTransform* root, UIMainManager* ui) {
    auto* pause = Panel<PausePanel>("PausePanel", root, false, true);
    RectTransform* bar = DialogBar(RectOf(pause), "PAUSED", {800, 560});
    FillLabel(RectOf(Button("ResumeBtn", bar, {400, 300}, {420, 130}, "ui_button_green", [pause] { pause->OnResume(); })),
              "RESUME", 52);
    FillLabel(RectOf(Button("PauseHomeBtn", bar, {260, 110}, {300, 120}, "ui_button_grey", [pause] { pause->OnHome(); })),
              "HOME");
    engine::Button* sound = Button("PauseSoundBtn", bar, {540, 110}, {120, 120}, "ui_button_round", [pause] { pause->OnSound(); });
    pause->soundImg = Picture("SoundIcon", RectOf(sound), {60, 60}, {76, 76}, "ui_sound_on");
    engine::Button* settings =
        Button("PauseSettingsBtn", bar, {680, 110}, {120, 120}, "ui_button_round", [pause] { pause->OnSettings(); });
    Picture("Icon", RectOf(settings), {60, 60}, {78, 78}, "icon_gear");
    ui->pausePanel = pause;
}

// A caption at the left of a settings row.
void RowCaption(RectTransform* bar, const std::string& name, float y, const std::string& text) {
    Label(name, bar, {230, y}, {380, 80}, text, 42, kGold);
}

// A settings button with its label; returns the label so the panel can write its value.
template <class F>
engine::Text* SettingButton(const std::string& name, RectTransform* bar, vec2 center, vec2 size, const std::string& text,
                            F onClick, engine::Image** background = nullptr) {
    engine::Button* b = Button(name, bar, center, size, "ui_tab_normal", std::move(onClick));
    if (background) *background = b->GetComponent<engine::Image>();
    return FillLabel(RectOf(b), text, 40);
}

void BuildSettings(RectTransform* root, UIMainManager* ui) {
    auto* panel = Panel<SettingsPanel>("SettingsPanel", root, false, true);
    const vec2 size{1160, 780};
    RectTransform* bar = DialogBar(RectOf(panel), "SETTINGS", size);
    engine::Button* close =
        Button("SettingsCloseBtn", bar, {size.x - 70, size.y - 70}, {100, 100}, "ui_button_round", [panel] { panel->OnClose(); });
    Picture("Icon", RectOf(close), {50, 50}, {64, 64}, "icon_close");
    const vec2 wide{220, 90};
    RowCaption(bar, "QualityCaption", 600, "QUALITY");
    panel->qualityBgs.resize(3);
    const char* qualityNames[] = {"QualityLow", "QualityMedium", "QualityHigh"};
    const char* qualityLabels[] = {"LOW", "MEDIUM", "HIGH"};
    for (int i = 0; i < 3; ++i) {
        const auto level = static_cast<QualityLevel>(i);
        SettingButton(qualityNames[i], bar, {550.0f + 240.0f * static_cast<float>(i), 600}, wide, qualityLabels[i],
                      [panel, level] { panel->OnQuality(level); }, &panel->qualityBgs[static_cast<size_t>(i)]);
    }
    RowCaption(bar, "FpsCaption", 496, "FRAME RATE");
    SettingButton("Fps30", bar, {550, 496}, wide, "30 FPS", [panel] { panel->OnFps(SettingsProfile::kBatteryFps); },
                  &panel->fps30Bg);
    SettingButton("Fps60", bar, {790, 496}, wide, "60 FPS", [panel] { panel->OnFps(SettingsProfile::kFullFps); },
                  &panel->fps60Bg);
    RowCaption(bar, "LeftHandedCaption", 392, "LEFT-HANDED");
    panel->leftHandedTxt = SettingButton("LeftHandedBtn", bar, {550, 392}, wide, "OFF", [panel] { panel->OnLeftHanded(); });
    RowCaption(bar, "UiScaleCaption", 288, "INTERFACE");
    SettingButton("UiScaleDown", bar, {490, 288}, {100, 90}, "-", [panel] { panel->OnUiScale(-1); });
    panel->uiScaleTxt = Label("UiScaleTxt", bar, {640, 288}, {180, 80}, "100 %", 44);
    SettingButton("UiScaleUp", bar, {790, 288}, {100, 90}, "+", [panel] { panel->OnUiScale(1); });
    RowCaption(bar, "SoundCaption", 184, "SOUND");
    panel->soundTxt = SettingButton("SettingsSoundBtn", bar, {550, 184}, wide, "ON", [panel] { panel->OnSound(); });
    Label("MusicCaption", bar, {830, 184}, {200, 80}, "MUSIC", 42, kGold);
    panel->musicTxt = SettingButton("SettingsMusicBtn", bar, {1010, 184}, {200, 90}, "ON", [panel] { panel->OnMusic(); });
    RowCaption(bar, "VibrationCaption", 80, "VIBRATION");
    panel->vibrationTxt =
        SettingButton("SettingsVibrationBtn", bar, {550, 80}, wide, "ON", [panel] { panel->OnVibration(); });
    ui->settingsPanel = panel;
}

// Shown over the win panel by activation. It shares the win panel's dim: its own full-screen image is
// clear and only keeps taps off the win panel until the prompt is answered. Its box is opaque and
// larger than the win panel's on every side, so nothing of that panel shows through or around it.
void BuildRating(RectTransform* root, UIMainManager* ui) {
    RectTransform* rt = Stretch("PanelRating", root);
    AddImage(rt, "", {0, 0, 0, 0});
    auto* rating = rt->gameObject()->AddComponent<PanelRating>();
    rating->_goldStar = "icon_star_gold";
    rating->_silverStar = "icon_star_silver";
    RectTransform* bar = DialogBar(rt, "ENJOYING THE PATROL?", {1000, 700}, "ui_panel_solid");
    Label("Question", bar, {500, 490}, {900, 60}, "Rate Precinct Z", 44);
    for (int i = 0; i < 5; ++i) {
        rating->_btnArray.push_back(PlainButton("Star" + std::to_string(i + 1), bar,
                                                {260.0f + 120.0f * static_cast<float>(i), 330}, {110, 110},
                                                "icon_star_gold"));
    }
    rating->_btnNever = PlainButton("NeverBtn", bar, {190, 120}, {260, 110}, "ui_button_grey");
    FillLabel(RectOf(rating->_btnNever), "NEVER", 42);
    rating->_btnLater = PlainButton("LaterBtn", bar, {500, 120}, {260, 110}, "ui_button_blue");
    FillLabel(RectOf(rating->_btnLater), "LATER", 42);
    rating->_btnRate = PlainButton("RateBtn", bar, {810, 120}, {260, 110}, "ui_button_green");
    FillLabel(RectOf(rating->_btnRate), "RATE", 42);
    rt->gameObject()->SetActive(false);
    ui->panelRating = rating;
}

void BuildNoInternet(RectTransform* root) {
    RectTransform* rt = Stretch("PanelNoInternet", root);
    auto* panel = rt->gameObject()->AddComponent<PanelNoInternet>();
    RectTransform* content = Stretch("Content", rt);
    AddImage(content, "", {0, 0, 0, 0.85f});
    RectTransform* bar = DialogBar(content, "NO CONNECTION", {900, 520});
    Picture("Icon", bar, {450, 300}, {120, 120}, "icon_wifi_off");
    Label("Message", bar, {450, 190}, {840, 60}, "Turn on Wi-Fi or mobile data", 40);
    panel->btnOk = PlainButton("WifiOkBtn", bar, {450, 80}, {260, 100}, "ui_button_green");
    FillLabel(RectOf(panel->btnOk), "OK", 44);
    panel->_content = content->gameObject();
    panel->_content->SetActive(false);
}

void BuildTutorial(RectTransform* root, UIMainManager* ui) {
    auto* tutorial = Panel<TutorialPanel>("TutorialPanel", root, false, false);
    RectTransform* rt = RectOf(tutorial);
    // Where the opening step looks: the stretch of the testing room the zombies walk through.
    Rect("ZombieStartRect", rt, {960, 560}, {560, 440});
    Rect("HandTartgetRect", rt, {960, 470}, {40, 40});
    RectTransform* mask = Stretch("GuideMask", rt);
    tutorial->guiMask = mask->gameObject()->AddComponent<GuideMask>();
    tutorial->guiMask->SetColor({0.0f, 0.0f, 0.0f, 0.72f});
    tutorial->guiMask->_targetArea = Rect("TargetArea", mask, {960, 540}, {10, 10});
    RectTransform* circlePanel = Stretch("PanelCircleMask", rt);
    // Nothing below takes touches while the opening plays: a tap then could open a panel over the
    // widget the first step points at and leave the player no way on.
    AddImage(circlePanel, "", {0, 0, 0, 0});
    engine::Image* circle = Picture("Circle", circlePanel, {960, 560}, {560, 560}, "ui_circle");
    tutorial->panelCircleMask = circlePanel->gameObject();
    tutorial->circleTrans = &circle->transform();
    // The step's line, over the mask and beside the widget; it takes no touches.
    RectTransform* hintBar = Rect("TutorialHint", rt, {960, 900}, {840, 96});
    AddImage(hintBar, "ui_bar")->SetRaycastTarget(false);
    tutorial->hint = hintBar->gameObject()->AddComponent<TutorialHint>();
    tutorial->hint->hintTxt = Label("HintTxt", hintBar, {420, 48}, {800, 80}, "", 42, kGold);
    hintBar->gameObject()->SetActive(false);
    // The tap catcher covers the whole window, whatever its shape.
    RectTransform* tapRect = Stretch("BtnTap", rt);
    AddImage(tapRect, "", {0, 0, 0, 0});
    engine::Button* tap = tapRect->gameObject()->AddComponent<engine::Button>();
    tap->onClick().AddListener([tutorial] { tutorial->OnTap(); });
    tutorial->btnTap = tap->gameObject();
    // The fingertip (upper left of the picture) sits on the target.
    engine::Image* hand = Picture("Hand", rt, {960, 540}, {130, 130}, "icon_hand");
    tutorial->handRect = hand->rectTransform();
    tutorial->handRect->SetPivot({0.3f, 0.9f});
    ui->tutorialPanel = tutorial;
}

void BuildFade(RectTransform* root, UIMainManager* ui) {
    RectTransform* rt = Stretch("FadeBackground", root);
    auto* fade = rt->gameObject()->AddComponent<FadeBackground>();
    fade->BgChangeScene = AddImage(rt, "", {0, 0, 0, 1});
    ui->fadeBackground = fade;
}

// The game controller's focus: a gold frame over everything, moved onto the focused button.
void BuildGamepadFocus(RectTransform* root) {
    auto* navigator = root->gameObject()->AddComponent<GamepadNavigator>();
    RectTransform* frame = Rect("GamepadFocus", root, {960, 540}, {100, 100}, {0.5f, 0.5f});
    constexpr float kLine = 8.0f;
    const struct Edge {
        const char* name;
        vec2 anchorMin, anchorMax, pivot, size;
    } edges[] = {{"Top", {0, 1}, {1, 1}, {0.5f, 1}, {0, kLine}},
                 {"Bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, kLine}},
                 {"Left", {0, 0}, {0, 1}, {0, 0.5f}, {kLine, 0}},
                 {"Right", {1, 0}, {1, 1}, {1, 0.5f}, {kLine, 0}}};
    for (const Edge& e : edges) {
        RectTransform* bar = RectTransform::Create(e.name, frame);
        bar->SetLayout(e.anchorMin, e.anchorMax, {0, 0}, e.size, e.pivot);
        AddImage(bar, "", kGold)->SetRaycastTarget(false);
    }
    frame->gameObject()->SetActive(false);
    navigator->focusFrame = frame;
}

// The banner belongs to the menu screens: its loader is active while the menu bar is on screen
// and the arsenal (which carries its own native ads) is not, so it never covers a battle control.
void BuildBannerLoader(RectTransform* root, UIMainManager* ui) {
    engine::GameObject* loader = Rect("BannerAdsLoader", root, {960, 1040}, {10, 10})->gameObject();
    loader->AddComponent<BannerAdsLoader>();
    engine::UIElement* menu = ui->bottomBar->uiElement;
    engine::UIElement* shop = ui->shopArsenalPanel->uiElement;
    const engine::Ref<engine::GameObject> target(loader);
    auto refresh = [target, menu, shop] {
        if (target) target->SetActive(menu->IsVisible() && !shop->IsVisible());
    };
    for (engine::UIElement* panel : {menu, shop}) {
        panel->onInAnimationStart().AddListener(refresh);
        panel->onOutAnimationStart().AddListener(refresh);
    }
    refresh();
}

// The warning that slides down before a looped interstitial, under the banner's place.
void BuildAdsWarning(RectTransform* root) {
    RectTransform* rt = RectTransform::Create("AdsWarning", root);
    rt->SetLayout({0.5f, 1.0f}, {0.5f, 1.0f}, {0, 140}, {600, 76}, {0.5f, 1.0f});
    AddImage(rt, "ui_bar")->SetRaycastTarget(false);
    auto* warning = rt->gameObject()->AddComponent<AdsWarning>();
    warning->_tmpContent = FillLabel(rt, "", 40);
    warning->_tmpContent->SetRaycastTarget(false);
    warning->_posShow = {0, -100, 0};
    warning->_posHide = {0, 140, 0};
    warning->_time = 0.3f;
}

engine::GameObject* BuildInterface() {
    engine::Canvas* canvas = engine::Canvas::Create("UIMainManager");
    RectTransform* root = canvas->rectTransform();
    auto* ui = canvas->gameObject()->AddComponent<UIMainManager>();
    RectTransform* dim = Stretch("Background", root);
    AddImage(dim, "", kDim);
    ui->background = dim->gameObject()->AddComponent<engine::UIElement>();
    ui->background->SetVisibleImmediately(false);
    BuildBottomBar(root, ui);
    BuildGamePlay(root, ui);
    BuildSelectGameMode(root, ui);
    BuildShopArsenal(root, ui);
    BuildWin(root, ui);
    BuildLose(root, ui);
    BuildPause(root, ui);
    BuildSettings(root, ui);
    BuildRating(root, ui);
    BuildTutorial(root, ui);
    BuildFade(root, ui);
    BuildNoInternet(root);
    BuildAdsWarning(root);
    BuildBannerLoader(root, ui);
    BuildGamepadFocus(root);
    // Kept across scene loads; the copy made with a later main scene destroys itself.
    engine::GameObject::Create("InAppReview")->AddComponent<InAppReview>();
    return canvas->gameObject();
}

} // namespace

void RegisterUITemplates() { engine::Templates::Register("UIMainManager", BuildInterface); }

} // namespace app
