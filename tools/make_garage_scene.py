#!/usr/bin/env python3
"""Writes the garage scene (content/scenes/Garage.json) and its row templates (content/templates/Menus/).

Layout is authored for a 1920x1080 reference canvas that scales to the window's height.
"""
import contentlib
from contentlib import (ACCENT, BUTTON, CYLINDER, GREEN, GREY, PANEL, WHITE, box, button, canvas_components, full,
                        image, light_component, material, node, overlay, picture, plain_button, rect, ref,
                        snapshot_camera, sound_player)
from contentlib import fitted_label as label


def placeholder_panel(name, title_key):
    """A panel whose screen is not built yet: a card with its title and a close button."""
    p = "Garage/GarageMenu/Panel/" + name
    return node(name, [full(), image("#0B1420C0"), {"type": "Panel"}], [
        node("Card", [rect(size=(900, 520)), image(PANEL)], [
            label("Title", size=56, color=ACCENT, key=title_key, r=rect((0.5, 1), pos=(0, -80), size=(860, 100))),
            button("CloseButton", rect((0.5, 0), pos=(0, 90), size=(360, 100)), "close()", p,
                   children=[label(key="button_back")]),
        ])], active=False)


MENU = "Garage/GarageMenu"
PANELS = MENU + "/Panel"


def top_bar():
    p = PANELS + "/TopBar"
    counter = lambda name, handler, x, mark: button(
        name, rect((1, 1), pos=(x, -60), size=(300, 84)), handler, p, color="#0E1A28E0", children=[
            picture("Mark", rect((0, 0.5), pos=(42, 0), size=(60, 60)), mark),
            label("Text", "0", 44, WHITE, 5, r=rect((0, 0), (1, 1), (-20, 0), (-100, 0)))])
    return node("TopBar", [rect((0, 1), (1, 1), (0, -60), (0, 120)),
                           {"type": "TopBar", "fields": {"_mainPanel": ref(PANELS + "/GameModePanel", "GameModePanel"),
                                                         "_background": ref(PANELS + "/Backdrop")}},
                           {"type": "InputInvalidator"}], [
        node("Bar", [full(), image("#0B1420D0", False)]),
        button("BackButton", rect((0, 0.5), pos=(170, 0), size=(280, 84)), "backButtonClick()", p,
               children=[label(size=40)]),
        button("SettingsButton", rect((0, 0.5), pos=(170, 0), size=(280, 84)), "settingsButtonClick()", p,
               children=[label(size=40)], active=False),
        # The title keeps clear of the back button on its left and the bead counter on its right.
        label("CarName", "", 56, ACCENT, 4, r=rect((0.5, 0.5), pos=(-180, 0), size=(860, 100))),
        counter("BeadsButton", "beadsButtonClick()", -520, "Menus/Bead"),
        counter("CoinsButton", "coinsButtonClick()", -190, "Menus/Coin"),
    ])


def game_mode_panel():
    p = PANELS + "/GameModePanel"

    def card(mode, x, sprite, key):
        return button(mode + "Card", rect(pos=(x, -20), size=(620, 600)), "itemClick('%s')" % mode, p, color=PANEL, children=[
            picture("Picture", rect((0.5, 1), pos=(0, -220), size=(560, 360)), sprite),
            label("Label", size=64, color=WHITE, key=key, r=rect((0.5, 0), pos=(0, 110), size=(580, 120)))])

    return node("GameModePanel", [full(), {"type": "GameModePanel", "fields": {
        "_quickRaceImage": ref(p + "/QuickRaceCard/Picture", "Image"), "_toolTip": ref(p + "/ToolTip", "ToolTip")}}], [
        card("Career", -340, "Menus/ModeCareer", "game_mode_Career"),
        card("QuickRace", 340, "Menus/ModeQuickRace", "game_mode_QuickRace"),
        # The tooltip draws its text in its own colour: its plate is dark inside a rim of that colour.
        node("ToolTip", [rect((0.5, 0), pos=(0, 130), size=(1100, 110)), image(ACCENT, False, "Menus/Tooltip"),
                         {"type": "ToolTip", "fields": {"_text": ref(p + "/ToolTip/Text", "Text")}}],
             [label("Text", size=36, r=rect((0, 0), (1, 1), (0, 0), (-40, -16)))], active=False),
    ], active=False)


def bar(name, field_type, index, y, is_weight=False):
    p = PANELS + "/ShowRoomPage/Stats/" + name
    children = [
        label("Name", size=30, color=GREY, align=3, r=rect((0, 1), pos=(170, -22), size=(320, 40))),
        node("Bar", [rect((0, 0), pos=(240, 26), size=(440, 26)), image("#0E1A28FF", False),
                     {"type": "HorizontalLayoutGroup", "fields": {"spacing": 4, "childControlWidth": True,
                                                                  "childControlHeight": True,
                                                                  "childForceExpandWidth": False,
                                                                  "childForceExpandHeight": True}}], [
            node("Point", [rect(size=(10, 26)), image(WHITE, False), {"type": "LayoutElement"},
                           {"type": "UpgaragePointVis"}], active=False)]),
    ]
    if is_weight:
        comp = {"type": "WeightPanel", "fields": {"label": "label_weight", "color": "#E89A3CFF",
                                                  "panelName": ref(p + "/Name", "Text"),
                                                  "progressBar": ref(p + "/Bar"),
                                                  "upgaragePoint": ref(p + "/Bar/Point", "UpgaragePointVis")}}
    else:
        # The bar binds its own button before its first frame: a scene binding too would buy two steps a tap.
        children.append(plain_button("UpgradeButton", rect((1, 0.5), pos=(-75, -6), size=(140, 64)), color=GREEN, children=[
            node("Active", [full(), image("#FFFFFF00", False)]),
            picture("CoinsIcon", rect((0, 0.5), pos=(22, 0), size=(30, 30)), "Menus/Coin"),
            picture("BeadsIcon", rect((0, 0.5), pos=(22, 0), size=(30, 30)), "Menus/Bead", active=False),
            label("Price", "0", 28, WHITE, 5, r=rect((0, 0), (1, 1), (12, 0), (-52, 0)))]))
        children[-1]["components"].append({"type": "ElementAccentuator", "fields": {"delay": 0}})
        comp = {"type": "UpgradePanel", "fields": {
            "upgradeType": index, "panelName": ref(p + "/Name", "Text"),
            "upgradePriceText": ref(p + "/UpgradeButton/Price", "Text"),
            "upgradeButton": ref(p + "/UpgradeButton", "Button"),
            "coinsIcon": ref(p + "/UpgradeButton/CoinsIcon"), "beadsIcon": ref(p + "/UpgradeButton/BeadsIcon"),
            "progressBar": ref(p + "/Bar"), "upgaragePoint": ref(p + "/Bar/Point", "UpgaragePointVis"),
            "inactive": "#4A5A6AFF", "active": "#FFD23FFF", "bought": "#7CFF8CFF"}}
    return node(name, [rect((0, 1), pos=(370, y), size=(700, 96)), image("#0E1A28A0", False), comp], children)


def show_room_page():
    p = PANELS + "/ShowRoomPage"
    big = lambda name, handler, x, colour, key, extra=None, active=True: button(
        name, rect((1, 0), pos=(x, 110), size=(340, 130)), handler, p, color=colour,
        children=[label(size=52, key=key)] + (extra or []), active=active)
    return node("ShowRoomPage", [full(),
        {"type": "Garage", "fields": {"GMPanel": ref(PANELS + "/GameModePanel", "GameModePanel")}},
        {"type": "GarageView", "fields": {
            "garage": ref(p, "Garage"),
            "prevButton": ref(p + "/PrevButton", "Button"), "nextButton": ref(p + "/NextButton", "Button"),
            "buyButton": ref(p + "/BuyButton", "Button"), "raceButton": ref(p + "/RaceButton", "Button"),
            "chargeButton": ref(p + "/ChargeButton", "Button"),
            "multiplayerButton": ref(p + "/MultiplayerButton", "Button"),
            "shareButton": ref(p + "/ShareButton", "Button"), "coinsButton": ref(p + "/CoinsButton", "Button"),
            "buyButtonPriceText": ref(p + "/BuyButton/Price", "Text"),
            "coinsIcon": ref(p + "/BuyButton/CoinsIcon"), "beadsIcon": ref(p + "/BuyButton/BeadsIcon"),
            "carNameText": ref(PANELS + "/TopBar/CarName", "Text"),
            "accelerationPanel": ref(p + "/Stats/Acceleration", "UpgradePanel"),
            "handlingPanel": ref(p + "/Stats/Handling", "UpgradePanel"),
            "speedPanel": ref(p + "/Stats/Speed", "UpgradePanel"),
            "robustnessPanel": ref(p + "/Stats/Robustness", "UpgradePanel"),
            "weightPanel": ref(p + "/Stats/Weight", "WeightPanel"),
            "careerPage": ref(PANELS + "/CareerPage", "TrackListView"),
            "quickRacePage": ref(PANELS + "/QuickRacePage", "Panel"),
            "platform": ref("Garage/CarPlatform")}}], [
        node("Stats", [rect((0, 1), pos=(0, -140), size=(0, 0), pivot=(0, 1))], [
            bar("Speed", "UpgradePanel", 2, -60), bar("Acceleration", "UpgradePanel", 1, -166),
            bar("Handling", "UpgradePanel", 0, -272), bar("Robustness", "UpgradePanel", 3, -378),
            bar("Weight", "WeightPanel", 0, -484, True)]),
        # The car stands between the two browse buttons, right of the stats column.
        plain_button("PrevButton", rect((0.5, 0.5), pos=(-170, -40), size=(120, 160)), color="#0E1A28C0",
                     children=[label(value="<", size=96)]),
        plain_button("NextButton", rect((1, 0.5), pos=(-90, -40), size=(120, 160)), color="#0E1A28C0",
                     children=[label(value=">", size=96)]),
        big("RaceButton", "", -220, GREEN, "button_race"),
        # "Buy" above, the price with its currency mark below: the two never share a line.
        plain_button("BuyButton", rect((1, 0), pos=(-220, 110), size=(340, 130)), color="#E0673AFF", children=[
            label(size=46, key="button_buy", r=rect((0.5, 1), pos=(0, -36), size=(320, 60))),
            picture("CoinsIcon", rect((0.5, 0), pos=(-70, 34), size=(40, 40)), "Menus/Coin"),
            picture("BeadsIcon", rect((0.5, 0), pos=(-70, 34), size=(40, 40)), "Menus/Bead", active=False),
            label("Price", "0", 38, WHITE, 3, r=rect((0.5, 0), pos=(40, 34), size=(170, 50)))]),
        big("ChargeButton", "", -220, "#3D7BD9FF", "button_charge", active=False),
        plain_button("ShareButton", rect((1, 0), pos=(-485, 110), size=(150, 130)), color=BUTTON,
                     children=[label(value="", size=30, key="button_share", r=rect((0, 0), (1, 1), (0, 0), (-16, -16)))]),
        plain_button("MultiplayerButton", rect((0, 0), pos=(170, 110), size=(280, 100)), color=BUTTON,
                     children=[label(size=32, key="multiplayer_label")], active=False),
        plain_button("CoinsButton", rect((0, 0), pos=(170, 110), size=(280, 100)), color="#0E1A28E0", children=[
            picture("Mark", rect((0, 0.5), pos=(46, 0), size=(56, 56)), "Menus/Coin"),
            label(size=34, key="bank_label", color=ACCENT, r=rect((0, 0), (1, 1), (30, 0), (-80, 0)))]),
        mode_badge(),
    ])


def mode_badge():
    """The chosen mode's picture and name, over the car view (GameModeCard)."""
    p = PANELS + "/ShowRoomPage/ModeBadge"
    return node("ModeBadge", [rect((0, 0), pos=(170, 250), size=(280, 110)), image("#0E1A28C0", False),
                              {"type": "GameModeCard", "fields": {
                                  "_gameModePanel": ref(PANELS + "/GameModePanel", "GameModePanel"),
                                  "_modes": [ref(p + "/Career"), ref(p + "/QuickRace")],
                                  "_text": ref(p + "/Text", "Text")}}], [
        picture("Career", rect((0, 0.5), pos=(70, 0), size=(124, 80)), "Menus/ModeCareer", active=False),
        picture("QuickRace", rect((0, 0.5), pos=(70, 0), size=(124, 80)), "Menus/ModeQuickRace", active=False),
        label("Text", size=32, align=3, r=rect((0, 0), (1, 1), (70, 0), (-150, -10)))])


def career_page():
    p = PANELS + "/CareerPage"
    return node("CareerPage", [full(), image("#0B1420B0"), {"type": "TrackListView", "fields": {
        "trackViewPrefab": {"asset": "templates/Menus/TrackRow", "type": "Template"},
        "facebookViewPrefab": {"asset": "templates/Menus/LoginRow", "type": "Template"},
        "tracksViewContent": ref(p + "/Scroll View/Viewport/Content"),
        "leaderBoardPanel": ref(p + "/LeaderboardPanel"),
        "seasonLockPanel": ref(p + "/SeasonLockPanel", "SeasonLockView"),
        "prevButton": ref(p + "/PrevButton", "Button"), "nextButton": ref(p + "/NextButton", "Button"),
        "topPanelText": ref(p + "/Title", "Text")}}], [
        label("Title", size=64, color=ACCENT, r=rect((0.5, 1), pos=(0, -190), size=(1000, 100))),
        plain_button("PrevButton", rect((0.5, 1), pos=(-620, -190), size=(110, 100)), children=[label(value="<", size=80)]),
        plain_button("NextButton", rect((0.5, 1), pos=(620, -190), size=(110, 100)), children=[label(value=">", size=80)]),
        node("Scroll View", [rect((0.5, 0.5), pos=(0, -90), size=(1360, 760)), image("#0E1A28C0"),
                             {"type": "ScrollRect", "fields": {"content": ref(p + "/Scroll View/Viewport/Content", "RectTransform"),
                                                               "viewport": ref(p + "/Scroll View/Viewport", "RectTransform"),
                                                               "horizontal": False}}], [
            node("Viewport", [full(), {"type": "RectMask2D"}], [
                node("Content", [rect((0, 1), (1, 1), (0, 0), (0, 0), pivot=(0.5, 1)),
                                 {"type": "VerticalLayoutGroup", "fields": {
                                     "spacing": 14, "padding": {"left": 20, "right": 20, "top": 20, "bottom": 20},
                                     "childControlWidth": True, "childControlHeight": True,
                                     "childForceExpandWidth": True, "childForceExpandHeight": False}},
                                 {"type": "ContentSizeFitter", "fields": {"verticalFit": 2}}])])]),
        node("SeasonLockPanel", [rect((0.5, 0.5), pos=(0, -90), size=(1360, 760)), {"type": "SeasonLockView", "fields": {
            "_background": ref(p + "/SeasonLockPanel/Background", "Image"),
            "_defaultPanel": ref(p + "/SeasonLockPanel/Default"), "_unlockPanel": ref(p + "/SeasonLockPanel/Unlock"),
            "topMessage": ref(p + "/SeasonLockPanel/Default/TopMessage", "Text"),
            "cupsText": ref(p + "/SeasonLockPanel/Default/Cups", "Text"),
            "messageAdvice": ref(p + "/SeasonLockPanel/Default/Advice", "Text"),
            "messageDefaultLock": ref(p + "/SeasonLockPanel/Default/Lock", "Text"),
            "messageUnlock": ref(p + "/SeasonLockPanel/Unlock/Lock", "Text")}}], [
            node("Plate", [full(), image(PANEL, False)]),
            node("Background", [full(), image(WHITE, False)], active=False),
            node("Default", [full()], [
                label("TopMessage", size=48, r=rect((0.5, 1), pos=(0, -140), size=(1200, 80))),
                label("Cups", size=140, color=ACCENT, r=rect(pos=(0, 40), size=(600, 180))),
                label("Advice", size=40, r=rect(pos=(0, -120), size=(1200, 80))),
                label("Lock", size=34, color=GREY, r=rect((0.5, 0), pos=(0, 100), size=(1200, 70)))]),
            node("Unlock", [full()], [
                label("Lock", size=40, color=GREY, r=rect(pos=(0, 0), size=(1200, 120)))], active=False)], active=False),
        leaderboard_panel(),
    ], active=False)


def quick_race_page():
    """The quick-race panel: the theme carousel between its previous and next buttons, and Start."""
    p = PANELS + "/QuickRacePage"
    lst = p + "/QuickRaceList"
    return node("QuickRacePage", [full(), image("#0B1420B0"), {"type": "QuickRaceView", "fields": {
        "_quickRaceList": ref(lst, "QuickRaceListView"), "_startButton": ref(p + "/StartButton", "Button")}}], [
        node("QuickRaceList", [rect(pos=(0, 20), size=(620, 600)),
                               {"type": "QuickRaceListView", "fields": {
                                   "_itemRendererPrefab": ref(lst + "/QuickRaceTile", "QuickRaceItemRenderer")}}], [
            node("CarouselList", [full()]),
            {"template": "templates/Menus/QuickRaceTile", "name": "QuickRaceTile"}]),
        button("PrevButton", rect((0, 0.5), pos=(110, 20), size=(140, 200)), "prevButtonClick()", p, color="#0E1A28C0",
               children=[label(value="<", size=110)]),
        button("NextButton", rect((1, 0.5), pos=(-110, 20), size=(140, 200)), "nextButtonClick()", p, color="#0E1A28C0",
               children=[label(value=">", size=110)]),
        button("StartButton", rect((0.5, 0), pos=(0, 110), size=(420, 130)), "StartGeneratedTrack()", p, color=GREEN,
               children=[label(size=56, key="button_race")]),
    ], active=False)


# The bank and battery panels.
BEAD = "#C86BFFFF"
BEAD_PACKS = [("BeadPack_1", 100), ("BeadPack_2", 250), ("BeadPack_3", 600), ("BeadPack_4", 1500)]
COIN_PACKS = [("CoinPack_2", 500, 10), ("CoinPack_3", 1500, 25), ("CoinPack_4", 4000, 60)]


def economy_card(name, component, children, size=(1300, 760)):
    """A full-screen dimmed panel with a centred card; the top bar shows the title."""
    return node(name, [full(), image("#0B1420C8"), component], [
        node("Content", [rect(pos=(0, -40), size=size), image(PANEL)], children)], active=False)


def close_button(panel_path, x=0, y=70, key="button_back"):
    return button("CloseButton", rect((0.5, 0), pos=(x, y), size=(320, 96)), "close()", panel_path,
                  children=[label(key=key, size=40)])


def pack_picture(name):
    return picture(name, rect(size=(220, 220)), "Menus/" + name)


def bank_tile(bank, identifier, amount, price, x, price_text, mark=None):
    """One pack of a bank: picture, amount and price; a tap hands the tile to its bank."""
    p = PANELS + "/" + bank + "/Items/" + identifier
    tile = button(identifier, rect(pos=(x, 20), size=(270, 420)), "click()", p, color=BUTTON, children=[
        picture("Picture", rect((0.5, 1), pos=(0, -120), size=(200, 200)), "Menus/" + identifier),
        label("AmountLabel", str(amount), 56, WHITE, r=rect((0.5, 0.5), pos=(0, -40), size=(260, 80))),
        node("PriceBar", [rect((0.5, 0), pos=(0, 55), size=(240, 80)), image(GREEN, False)], [
            picture("Mark", rect((0, 0.5), pos=(32, 0), size=(40, 40)), mark or "Menus/Bead", active=mark is not None)]),
        label("Label", price_text, 38, WHITE, r=rect((0.5, 0), pos=(18 if mark else 0, 55), size=(190, 80))),
    ])
    tile["components"].append({"type": "BankItemRenderer", "fields": {"identifier": identifier, "amount": amount,
                                                                       "price": price}})
    return tile


def beads_bank_panel():
    p = PANELS + "/BeadsBankPanel"
    xs = [-465, -155, 155, 465]
    return node("BeadsBankPanel", [full(), image("#0B1420C8"), {"type": "BeadsBankPanel"}], [
        node("Card", [rect(pos=(0, -40), size=(1380, 780)), image(PANEL, False)], [
            label("Heading", size=44, color=GREY, key="bank_beads_offer", r=rect((0.5, 1), pos=(0, -60), size=(1300, 70)))]),
        node("Items", [rect(pos=(0, -30), size=(1300, 440))],
             [bank_tile("BeadsBankPanel", i, a, 0, x, "%d" % a) for (i, a), x in zip(BEAD_PACKS, xs)]),
        close_button(p, y=150),
    ], active=False)


def coins_bank_panel():
    p = PANELS + "/CoinsBankPanel"
    xs = [-155, 155, 465]
    return node("CoinsBankPanel", [full(), image("#0B1420C8"), {"type": "CoinsBankPanel"}], [
        node("Content", [rect(pos=(0, -40), size=(1380, 780)), image(PANEL, False)], [
            node("AdsButton", [rect(pos=(-465, 20), size=(270, 420)), image("#3D7BD9FF"),
                               {"type": "Button", "fields": {"onClick": [{"target": {"ref": p}, "handler": "adsButtonClick()"}]}}], [
                picture("Picture", rect((0.5, 1), pos=(0, -120), size=(200, 200)), "Menus/CoinPack_1"),
                label("Label", size=36, key="button_free_coins", r=rect((0.5, 0), pos=(0, 55), size=(250, 80)))]),
            label("Text", size=36, color=GREY, r=rect((0.5, 1), pos=(0, -60), size=(1300, 70)))]),
        node("Items", [rect(pos=(0, -30), size=(1300, 440))],
             [bank_tile("CoinsBankPanel", i, a, b, x, "%d" % b, "Menus/Bead") for (i, a, b), x in zip(COIN_PACKS, xs)]),
        close_button(p, y=150),
    ], active=False)


def pack_pictures(with_beads, with_coins):
    pictures = []
    if with_coins:
        pictures.append(pack_picture("CoinPack_1"))
        pictures += [pack_picture(i) for i, _, _ in COIN_PACKS]
    if with_beads:
        pictures += [pack_picture(i) for i, _ in BEAD_PACKS]
    return node("Items", [rect((0.5, 1), pos=(0, -190), size=(220, 220))], pictures)


def coins_confirmation_panel():
    p = PANELS + "/CoinsBankConfirmationPanel"
    return economy_card("CoinsBankConfirmationPanel", {"type": "CoinsBankConfirmationPanel"}, [
        pack_pictures(False, True),
        label("PurchaseText", size=48, r=rect(pos=(0, -60), size=(1200, 100))),
        button("OkButton", rect((0.5, 0), pos=(-200, 90), size=(340, 110)), "okButtonClick()", p, color=GREEN, children=[
            node("Label", [full()], [
                picture("Mark", rect((0, 0.5), pos=(60, 0), size=(44, 44)), "Menus/Bead"),
                label("Label", "0", 48, WHITE, r=rect((0, 0), (1, 1), (20, 0), (-60, 0)))])]),
        close_button(p, x=200, y=90),
    ], size=(1300, 760))


def gratitude_panel(name, with_beads, balance_id, purchase_id):
    p = PANELS + "/" + name
    panel = economy_card(name, {"type": "BankGratitudePanel", "fields": {
        "_particles": ref(p + "/Content/Particles", "ParticleSystem"), "_minAmount": 1, "_maxAmount": 100,
        "balanceStringId": balance_id, "purchaseStringId": purchase_id}}, [
        pack_pictures(with_beads, not with_beads),
        # UI particles, in canvas units: a fountain of cubes bursting from the pack and falling away.
        node("Particles", [rect((0.5, 1), pos=(0, -190), size=(10, 10)),
                           {"type": "ParticleSystem", "fields": {"playOnAwake": False, "loop": True, "startLifetime": 1.4,
                                                                 "startSpeed": 520, "startSize": 22,
                                                                 "startColor": BEAD if with_beads else ACCENT,
                                                                 "gravityModifier": 70, "maxParticles": 300,
                                                                 "emissionRate": 32, "shapeRadius": 60,
                                                                 "endSizeMultiplier": 0.5, "fadeOut": True}}]),
        label("PurchaseText", size=46, r=rect(pos=(0, -80), size=(1200, 180))),
        button("OkButton", rect((0.5, 0), pos=(0, 90), size=(340, 110)), "okButtonClick()", p, color=GREEN,
               children=[label(key="button_ok", size=44)]),
    ])
    return panel


def insufficient_panel(name, colour, key):
    p = PANELS + "/" + name
    return economy_card(name, {"type": name}, [
        node("Picture", [rect((0.5, 1), pos=(0, -200), size=(220, 220)), image(colour, False)], [label("Text", "!", 140, "#0B1420FF")]),
        label("Text", size=46, key=key, r=rect(pos=(0, -60), size=(1200, 100))),
        button("OkButton", rect((0.5, 0), pos=(-200, 90), size=(340, 110)), "okButtonClick()", p, color=GREEN,
               children=[label(key="bank_label", size=44)]),
        close_button(p, x=200, y=90),
    ], size=(1200, 700))


def charge_panel():
    """The battery panel; its texts, bar and buttons are the panel's own children."""
    p = PANELS + "/ChargePanel"
    cells = [node("Cell_%d" % i, [rect((0, 0.5), pos=(54 + (i - 1) * 104, 0), size=(92, 120)), image("#1E1E28FF", False)])
             for i in range(1, 11)]
    return node("ChargePanel", [full(), image("#0B1420C8"), {"type": "ChargePanel", "fields": {
        "_chargeFullButton": ref(p + "/ChargeFullButton", "ChargeButton"),
        "_chargePointButton": ref(p + "/ChargePointButton", "Button")}}], [
        node("Card", [rect(pos=(0, -40), size=(1300, 760)), image(PANEL, False)]),
        label("LabelText", size=48, r=rect(pos=(0, 250), size=(1200, 90))),
        node("ProgressBar", [rect(pos=(0, 90), size=(1060, 150)), image("#0E1A28FF", False)], cells),
        label("DelayText", size=42, color=GREY, r=rect(pos=(0, -40), size=(1200, 70))),
        node("ChargeFullButton", [rect(pos=(-220, -190), size=(380, 150)), image(GREEN),
                                  {"type": "Button", "fields": {"onClick": [{"target": {"ref": p}, "handler": "chargeFullButtonClick()"}]}},
                                  {"type": "ChargeButton", "fields": {"greenButtonColor": GREEN, "redButtonColor": "#C8443CFF"}}], [
            label("Label", size=40, key="charge_refill", r=rect((0.5, 1), pos=(0, -40), size=(360, 60))),
            node("Mark", [rect((0.5, 0), pos=(-50, 45), size=(40, 40)), image(BEAD, False)]),
            label("Price", "15", 44, WHITE, r=rect((0.5, 0), pos=(20, 45), size=(120, 60)))]),
        button("ChargePointButton", rect(pos=(220, -190), size=(380, 150)), "chargePointButtonClick()", p,
               color="#3D7BD9FF", children=[label(size=40, key="charge_free")]),
        button("CloseButton", rect(pos=(0, -350), size=(320, 96)), "close()", p, children=[label(key="button_back", size=40)]),
    ], active=False)


def toggle(name, r, target, handler, group=None, is_on=False, key=None, value="", size=40, children=None):
    """A toggle with a backdrop, a check mark shown while on and a label."""
    f = {"isOn": is_on, "graphic": ref(target["self"] + "/Checkmark", "Image"),
         "targetGraphic": ref(target["self"], "Image"),
         "onValueChanged": [{"target": ref(target["path"]), "handler": handler}]}
    if group:
        f["group"] = ref(group, "ToggleGroup")
    return node(name, [r, image(BUTTON), {"type": "Toggle", "fields": f}], [
        node("Checkmark", [rect((0, 0), (1, 0), (0, 4), (0, 8), pivot=(0.5, 0)), image(ACCENT, False)]),
        label("Label", value, size, WHITE, 4, key=key),
    ] + (children or []))


def settings_panel():
    p = PANELS + "/SettingsPanel"
    tabs = p + "/TabButtons"
    pages = p + "/TabContents"

    def tab(name, x, is_on=False):
        return toggle(name, rect((0.5, 1), pos=(x, -70), size=(320, 90)),
                      {"self": tabs + "/" + name, "path": p}, "tabButtonClick()", tabs, is_on)

    def switch(name, y, key, handler):
        gp = pages + "/General"
        return toggle(name, rect((0.5, 1), pos=(0, y), size=(620, 90)),
                      {"self": gp + "/Buttons_1/" + name, "path": gp}, handler, key=key)

    def scheme(name, x, key, handler):
        cp = pages + "/Controls"
        return toggle(name, rect(pos=(x, 0), size=(360, 120)), {"self": cp + "/" + name, "path": cp}, handler, cp)

    languages = [("English", "_en-en", "English"), ("Chinese", "_zh-cn", "中文"), ("French", "_fr-fr", "Français"),
                 ("German", "_de-de", "Deutsch"), ("Japanese", "ja-jp", "日本語"), ("Russian", "_ru-ru", "Русский"),
                 ("Ukrainian", "_uk", "Українська")]

    def language(i, lang):
        name, suffix, title = lang
        lp = pages + "/Languages"
        col, row = i % 4, i // 4
        return toggle(name + "Toggle", rect(pos=(-480 + col * 320, 80 - row * 150), size=(290, 110)),
                      {"self": lp + "/" + name + "Toggle", "path": lp}, "localeButtonClick('%s')" % suffix, lp,
                      value=title)

    general = node("General", [full(), {"type": "GeneralContent"}], [
        node("Buttons_1", [rect((0, 0), (1, 1), (0, 0), (0, 0))], [
            switch("MusicToggle", -40, "settings_music", "musicButtonClick()"),
            switch("SoundEffectsToggle", -150, "settings_sound", "soundButtonClick()"),
            switch("VisualEffectsToggle", -260, "settings_effects", "fxButtonClick()")]),
        button("MailButton", rect((0.5, 0), pos=(-330, 70), size=(300, 90)), "mailButtonClick()", pages + "/General",
               children=[label(size=34, key="settings_mail")]),
        button("RateButton", rect((0.5, 0), pos=(0, 70), size=(300, 90)), "rateButtonClick()", pages + "/General",
               color=GREEN, children=[label(size=34, key="settings_rate")]),
        button("PushButton", rect((0.5, 0), pos=(330, 70), size=(300, 90)), "pushButtonClick()", pages + "/General",
               children=[label(size=34, key="settings_push")]),
    ])
    # The page comes before its group, so it marks the stored choice before the group would mark the first.
    controls = node("Controls", [full(), {"type": "ControlsContent"}, {"type": "ToggleGroup"}], [
        scheme("TouchToggle", -400, "toggle_touch", "touchButtonClick()"),
        scheme("SteeringWheelToggle", 0, "toggle_steering_wheel", "steeringWheelButtonClick()"),
        scheme("JoystickToggle", 400, "toggle_joystic", "swipeButtonClick()"),
    ])
    langs = node("Languages", [full(), {"type": "LanguageContent"}, {"type": "ToggleGroup"}],
                 [language(i, lang) for i, lang in enumerate(languages)])
    ap = pages + "/About"
    sp = ap + "/Social"
    about = node("About", [full(), {"type": "AboutContent", "fields": {"_text": ref(ap + "/Text", "Text")}}], [
        label("Title", "Velmora", 80, ACCENT, r=rect(pos=(0, 190), size=(1000, 120))),
        label("Text", "{0} ({1})", 48, GREY, r=rect(pos=(0, 90), size=(1000, 80))),
        # The social-network login and the game-services section; one button of each pair shows.
        node("Social", [rect(pos=(0, -50), size=(1300, 110)), {"type": "SocialContent", "fields": {
            "_facebookConnectButton": ref(sp + "/ConnectButton"), "_facebookDisconnectButton": ref(sp + "/DisconnectButton"),
            "_playServicesPanel": ref(sp + "/PlayServices"),
            "_playServicesConnectButton": ref(sp + "/PlayServices/ConnectButton"),
            "_playServicesDisconnectButton": ref(sp + "/PlayServices/DisconnectButton")}}], [
            button("ConnectButton", rect(pos=(-330, 0), size=(560, 100)), "connectFacebookClick()", sp, color="#3B5998FF",
                   children=[label(size=36, key="social_connect")]),
            button("DisconnectButton", rect(pos=(-330, 0), size=(560, 100)), "disconnectFacebookClick()", sp,
                   children=[label(size=36, key="social_disconnect")], active=False),
            node("PlayServices", [rect(pos=(330, 0), size=(560, 100))], [
                button("ConnectButton", full(), "connectPlayServicesClick()", sp, color=GREEN,
                       children=[label(size=36, key="services_connect")]),
                button("DisconnectButton", full(), "disconnectPlayServicesClick()", sp,
                       children=[label(size=36, key="services_disconnect")], active=False)], active=False)]),
        node("GameCenter", [rect(pos=(0, -180), size=(1300, 110)), {"type": "GameCenterPanel"}], [
            button("AchievementsButton", rect(pos=(-330, 0), size=(560, 100)), "achievementButtonClick()",
                   ap + "/GameCenter", children=[label(size=36, key="social_achievements")]),
            button("LeaderboardButton", rect(pos=(330, 0), size=(560, 100)), "leaderboardButtonClick()",
                   ap + "/GameCenter", children=[label(size=36, key="social_leaderboard")])])])

    return node("SettingsPanel", [full(), image("#0B1420C0"), {"type": "SettingsPanel"}], [
        node("Card", [rect(pos=(0, -50), size=(1400, 780)), image(PANEL)]),
        node("TabButtons", [rect(pos=(0, -50), size=(1400, 780)), {"type": "ToggleGroup"}], [
            tab("General", -495, True), tab("Controls", -165), tab("Languages", 165), tab("About", 495)]),
        node("TabContents", [rect(pos=(0, -120), size=(1400, 640))], [general, controls, langs, about]),
    ], active=False)


RIG = "Garage/Paparazzo"


def snapshot_rig():
    """The share picture's cameras, in the world around the stand at the origin (outside every canvas, whose
    pixels they would otherwise stand among); each carries the caption bar drawn into its picture."""
    def camera(i, pos, rot):
        c = RIG + "/Camera_%d" % i
        return snapshot_camera("Camera_%d" % i, pos, rot, children=[
            node("ShareMenu", [rect(size=(800, 400)), {"type": "Canvas", "fields": {
                "renderMode": 1, "worldCamera": ref(c, "Camera")}}], [
                node("Bar", [rect((0, 0), (1, 0), (0, 30), (0, 60)), image("#0B1420C0", False)], [
                    label("Text", size=30, color=WHITE)])])])

    return node("Paparazzo", [{"type": "ShowroomPaparazzoController"}], [
        camera(1, [0, 3.2, -10], [14, 0, 0]), camera(2, [-6.4, 3.5, -7.7], [15, 40, 0]),
        camera(3, [6.4, 3.5, -7.7], [15, -40, 0])])


def share_panel():
    p = PANELS + "/SharePanel"

    return node("SharePanel", [full(), image("#0B1420C0"), {"type": "SharePanel", "fields": {
        "paparazzo": ref(RIG, "ShowroomPaparazzoController")}}], [
        node("ShareItemRenderer", [rect(pos=(0, 40), size=(1200, 600)), {"type": "RawImage"},
                                   {"type": "ShareItemRenderer", "fields": {"_image": ref(p + "/ShareItemRenderer", "RawImage")}}],
             active=False),
        button("ShareButton", rect((0.5, 0), pos=(0, 110), size=(420, 120)), "shareButtonClick()", p, color=GREEN,
               children=[label(size=48, key="button_share"),
                         node("Icons", [full(), {"type": "ShareButton"}], [
                             node("AndroidIcon", [rect((0, 0.5), pos=(50, 0), size=(50, 50)), image("#A4C639FF", False)]),
                             node("IOSIcon", [rect((0, 0.5), pos=(50, 0), size=(50, 50)), image(WHITE, False)])])]),
    ], active=False)


def multiplayer_panel():
    p = PANELS + "/MultiplayerPanel"

    def page(name, comp, buttons, extra=None):
        pp = p + "/Card/" + name
        return node(name, [full(), {"type": comp}] + (extra or []), [
            button(b, rect(pos=(0, 150 - i * 120), size=(520, 100)), h, pp, children=[label(size=38, key=k)])
            for i, (b, h, k) in enumerate(buttons)], active=False)

    return node("MultiplayerPanel", [full(), image("#0B1420C0"), {"type": "MultiplayerPanel", "fields": {
        "_lobbyObject": ref(p + "/Card/Lobby", "LobbyContent"), "_loginObject": ref(p + "/Card/Login", "LoginContent"),
        "_modeObject": ref(p + "/Card/Mode", "ModeContent")}}], [
        node("Card", [rect(pos=(0, -50), size=(900, 640)), image(PANEL)], [
            page("Login", "LoginContent", [("LoginButton", "loginButtonClick()", "multiplayer_login")]),
            page("Lobby", "LobbyContent", [("QuickGameButton", "quickGameButtonClick()", "multiplayer_quick_game"),
                                           ("InviteButton", "inviteButtonClick()", "multiplayer_invite"),
                                           ("InboxButton", "inboxButtonClick()", "multiplayer_inbox"),
                                           ("SignOutButton", "signOutButtonClick()", "multiplayer_sign_out")],
                 [{"type": "InputInvalidator"}]),
            page("Mode", "ModeContent", [("LocalButton", "localButtonClick()", "multiplayer_local"),
                                         ("OnlineButton", "onlineButtonClick()", "multiplayer_online")]),
        ])], active=False)


def leaderboard_panel():
    p = PANELS + "/CareerPage/LeaderboardPanel"

    def entry(name, r, path, number=None, colour="#2B3E52FF"):
        return node(name, [r, image(colour), {"type": "LayoutElement", "fields": {"preferredHeight": 100}},
                       {"type": "CompetitorItemRenderer", "fields": {
            "avatarRawImage": ref(path + "/Avatar", "RawImage"), "userNameText": ref(path + "/Name", "Text"),
            "userPositionText": ref(path + "/Position", "Text")}}], [
            node("Avatar", [rect((0, 0.5), pos=(70, 0), size=(90, 90)), {"type": "RawImage"}]),
            label("Name", size=36, align=3, r=rect((0, 0.5), pos=(360, 0), size=(420, 60))),
            label("Position", number or "", 44, ACCENT, 4, r=rect((1, 0.5), pos=(-60, 0), size=(100, 60)))])

    def place(i, x, height, colour):
        path = p + "/WinnerPanel/Place_%d" % i
        return node("Place_%d" % i, [rect((0.5, 1), pos=(x, -40 - (200 - height) // 2), size=(380, height)), image(colour),
                                     {"type": "CompetitorItemRenderer", "fields": {
                                         "avatarRawImage": ref(path + "/Avatar", "RawImage"),
                                         "userNameText": ref(path + "/Name", "Text"),
                                         "userPositionText": ref(path + "/Position", "Text")}}], [
            node("Avatar", [rect((0.5, 1), pos=(0, -70), size=(100, 100)), {"type": "RawImage"}]),
            label("Name", size=34, r=rect((0.5, 0), pos=(0, 50), size=(360, 50))),
            label("Position", str(i), 40, "#0B1420FF", r=rect((0, 1), pos=(36, -36), size=(60, 60)))])

    content = p + "/CompetitorPanel/Viewport/Content"
    return node("LeaderboardPanel", [rect((0.5, 0.5), pos=(0, -90), size=(1360, 760)), image(PANEL),
                                     {"type": "LeaderboardPanel", "fields": {
                                         "defaultAvatar": {"asset": "Sprites/Menus/Avatar", "type": "Texture"}}}], [
        node("ConnectPanel", [full()], [
            label("Text", size=44, color=GREY, key="leaderboards", r=rect(pos=(0, -60), size=(1200, 100))),
            button("ConnectButton", rect(pos=(0, -200), size=(620, 120)), "connectButtonClick()", p, color="#3B5998FF",
                   children=[label(size=40, key="button_login")])], active=False),
        node("WinnerPanel", [rect((0, 1), (1, 1), (0, 0), (0, 260), pivot=(0.5, 1))], [
            # Scene order is ranking order.
            place(1, 0, 200, "#FFD23FFF"), place(2, -400, 170, "#D8DEE6FF"), place(3, 400, 150, "#D08A4CFF")]),
        node("CompetitorPanel", [full(), {"type": "CompetitorPanel"}], [
            node("Viewport", [rect((0, 0), (1, 1), (0, -140), (-40, -300)), {"type": "RectMask2D"}], [
                node("Content", [rect((0, 1), (1, 1), (0, 0), (0, 0), pivot=(0.5, 1)),
                                 {"type": "VerticalLayoutGroup", "fields": {
                                     "spacing": 10, "padding": {"left": 10, "right": 10, "top": 10, "bottom": 10},
                                     "childControlWidth": True, "childControlHeight": True,
                                     "childForceExpandWidth": True, "childForceExpandHeight": False}},
                                 {"type": "ContentSizeFitter", "fields": {"verticalFit": 2}}], [
                    entry("ItemRenderer", rect(size=(1200, 100)), content + "/ItemRenderer"),
                    node("InviteItemRenderer", [
                        rect(size=(1200, 100)), image("#3B5998FF"), {"type": "LayoutElement", "fields": {"preferredHeight": 100}},
                        {"type": "Button", "fields": {"onClick": [
                            {"target": ref(p + "/CompetitorPanel"), "handler": "inviteButtonClick()"}]}}],
                         [label(size=36, key="leaderboard_invite")]),
                ])]),
        ], active=False),
    ], active=False)


# The garage hall's materials: content/Garage/<name>.material.json.
GARAGE_MATERIALS = {"Floor": "#1C2A38FF", "Wall": "#26394DFF", "Turntable": "#34495EFF", "Rim": "#C9A22EFF",
                    "Lamp": "#FFF1C4FF", "Shelf": "#5A4632FF", "Tyre": "#1F1F21FF"}


def garage_hall():
    """The turntable the car stands on, in a hall of cubes: floor, back wall with lamps, tyre stacks."""
    m = lambda name: "Garage/" + name
    hall = [box("Floor", [0, -0.45, 6], [120, 0.6, 80], m("Floor")),
            box("BackWall", [0, 6, 16], [120, 28, 1], m("Wall")),
            box("LeftWall", [-17, 6, 6], [1, 28, 60], m("Wall")),
            box("RightWall", [17, 6, 6], [1, 28, 60], m("Wall"))]
    hall += [box("Lamp_%d" % i, [x, 7.5, 15.6], [5, 0.6, 0.4], m("Lamp")) for i, x in enumerate((-9, -3, 3, 9))]
    for i, (x, z) in enumerate(((-9.5, 11), (10.5, 12), (12, 8))):
        for k in range(3):
            hall.append(box("Tyres_%d_%d" % (i, k), [x, 0.35 + k * 0.7, z], [2.2, 0.3, 2.2], m("Tyre"), CYLINDER))
    hall.append(box("Shelf", [-11, 1.5, 14.5], [10, 6, 2.4], m("Shelf")))
    return hall


def garage_scene():
    return {"objects": [
        # First, so that the scene controller finds the overlays registered when it switches them off.
        contentlib.debug_overlays(),
        node("Garage", [{"type": "Showroom", "fields": {"environment": ref("Garage", "Environment")}}, {"type": "ShowroomTutorial"},
                          {"type": "Environment"}], [
            {"name": "CarPlatform", "children": [
                box("Turntable", [0, -0.15, 0], [7.6, 0.075, 7.6], "Garage/Turntable", CYLINDER),
                box("Rim", [0, -0.2, 0], [7.9, 0.075, 7.9], "Garage/Rim", CYLINDER)]},
            snapshot_rig(),
            node("GarageMenu", canvas_components() + [{"type": "ShowroomMenu"}], [
                node("Panel", [full()], [
                    show_room_page(),
                    # Part of the car view: every panel's dim backdrop covers it, so it never hides their content.
                    node("TutorialToast", [rect((0.5, 0), pos=(-60, 110), size=(820, 120)), image("#10202EF0", False),
                                           {"type": "TutorialToast", "fields": {
                                               "_labelText": ref(PANELS + "/TutorialToast/Label", "Text")}}],
                         [label("Label", size=36, r=rect((0, 0), (1, 1), (0, 0), (-40, -16)))], active=False),
                    node("Backdrop", [full(), image("#0B1420E8")], active=False),
                    game_mode_panel(),
                    career_page(),
                    quick_race_page(),
                    beads_bank_panel(),
                    gratitude_panel("BeadsBankGratitudePanel", True, "bank_beads_balance", "bank_beads_purchase"),
                    insufficient_panel("BeadsBankInsufficientFundsPanel", BEAD, "bank_beads_insufficient_funds_label"),
                    coins_bank_panel(),
                    coins_confirmation_panel(),
                    gratitude_panel("CoinsBankGratitudePanel", False, "bank_coins_balance", "bank_coins_purchase"),
                    insufficient_panel("CoinsBankInsufficientFundsPanel", ACCENT, "bank_coins_insufficient_funds_label"),
                    charge_panel(),
                    multiplayer_panel(),
                    settings_panel(),
                    share_panel(),
                    alert_panel(),
                    top_bar(),
                ]),
                overlay(),
            ]),
        ] + garage_hall()),
        # Beside the car, looking a little down on it: the stand lands right of the stats column.
        {"name": "Main Camera", "transform": {"position": [-3.6, 4.4, -14.5], "rotation": [14, 0, 0]},
         "components": [contentlib.camera_component("#1B2A3AFF")]},
        {"name": "Directional Light", "transform": {"rotation": [50, -30, 0]}, "components": [light_component()]},
        # The debug console's garage actions and its two switches; the console itself opens only with --dev.
        node("ShowroomConsoleActions", [{"type": "ShowroomConsoleActions"}]),
        node("ConsoleVariables", [{"type": "ConsoleVariables"}]),
        sound_player(),
    ]}


def alert_panel():
    """The message panel; no garage code opens it, so it waits in the scene for whoever needs it."""
    p = PANELS + "/AlertPanel"
    answer = lambda name, x, key, colour=BUTTON: button(name + "Button", rect((0.5, 0), pos=(x, 90), size=(260, 100)),
                                                        "ButtonClick('%s')" % name, p, color=colour,
                                                        children=[label(size=40, key=key)])
    return node("AlertPanel", [full(), image("#0B1420C8"), {"type": "AlertPanel", "fields": {
        "_messageText": ref(p + "/Content/Message", "Text"), "_okButton": ref(p + "/Content/OkButton", "Button"),
        "_cancelButton": ref(p + "/Content/CancelButton", "Button"), "_yesButton": ref(p + "/Content/YesButton", "Button"),
        "_noButton": ref(p + "/Content/NoButton", "Button")}}], [
        node("Content", [rect(pos=(0, -40), size=(1200, 560)), image(PANEL)], [
            label("Message", size=44, r=rect(pos=(0, 70), size=(1100, 260))),
            answer("Ok", -420, "alert_ok", GREEN), answer("Cancel", -140, "alert_cancel"),
            answer("Yes", 140, "alert_yes", GREEN), answer("No", 420, "alert_no")])], active=False)


def track_row():
    p = "TrackRow"
    # Lit medals show their pictures' own colours (white tint); unlit ones are greyed by the row.
    medal = lambda name, x, sprite: picture(name, rect((1, 0.5), pos=(x, 0), size=(60, 60)), sprite)
    return node("TrackRow", [rect(size=(1300, 150)), image("#2B3E52FF"), {"type": "LayoutElement", "fields": {"preferredHeight": 150}},
                            {"type": "Button"},
                            {"type": "TrackView", "fields": {
                                "thumbnail": ref(p + "/Thumbnail", "Image"), "gold": ref(p + "/Cups/Gold", "Image"),
                                "silver": ref(p + "/Cups/Silver", "Image"), "bronze": ref(p + "/Cups/Bronze", "Image"),
                                "collection": ref(p + "/Cups/Collection", "Image"), "trackName": ref(p + "/Name", "Text"),
                                "prize": ref(p + "/PrizeVal/Value", "Text"), "laps": ref(p + "/LapsVal/Value", "Text"),
                                "avatar": ref(p + "/Avatar"), "userAvatar": ref(p + "/Avatar/Picture", "RawImage"),
                                "userName": ref(p + "/Avatar/Name", "Text"), "button": ref(p, "Button")}},
                            {"type": "ElementAccentuator", "fields": {"delay": -1}}], [
        node("Active", [full(), image("#FFD23F00", False)]),
        node("Thumbnail", [rect((0, 0.5), pos=(130, 0), size=(220, 124)), image(WHITE, False)], active=False),
        label("Name", size=48, align=3, r=rect((0, 0.5), pos=(520, 0), size=(520, 80))),
        node("Cups", [rect((1, 0.5), pos=(-380, 0), size=(300, 80))], [
            medal("Gold", -250, "Menus/MedalGold"), medal("Silver", -180, "Menus/MedalSilver"),
            medal("Bronze", -110, "Menus/MedalBronze"), medal("Collection", -40, "Menus/Collection")]),
        node("PrizeVal", [rect((1, 0.5), pos=(-160, 24), size=(200, 50))], [label("Value", size=36, color=ACCENT, align=5)]),
        node("LapsVal", [rect((1, 0.5), pos=(-160, -26), size=(200, 50))], [label("Value", size=32, color=GREY, align=5)]),
        node("Lock", [rect((1, 0.5), pos=(-200, 0), size=(300, 90)), image("#0B1420C0", False)],
             [label("Text", value="", size=40, color=GREY, key="label_locked")], active=False),
        node("Avatar", [rect((0, 0.5), pos=(300, 40), size=(60, 60))], [
            node("Picture", [full(), {"type": "RawImage"}]), label("Name", size=24, r=rect((0.5, 0), pos=(0, -20), size=(160, 30)))],
             active=False),
    ])


def battery_widget():
    """The battery indicator (Battery): the race's retire dialog shows it as its charge section's "Icon"."""
    return node("Battery", [rect(size=(300, 170)), {"type": "Battery"}], [
        picture("BatteryState", rect(pos=(0, 25), size=(220, 110)), "Menus/Battery"),
        label("ChargeText", "10/10", 48, "#0B1420FF", r=rect(pos=(-8, 25), size=(170, 80))),
        label("DelayText", "", 30, WHITE, r=rect((0.5, 0), pos=(0, 20), size=(300, 40)))])


def login_row():
    return node("LoginRow", [rect(size=(1300, 110)), image("#3B5998FF"), {"type": "LayoutElement", "fields": {"preferredHeight": 110}},
                            {"type": "Button"}, {"type": "FacebookView", "fields": {"button": ref("LoginRow", "Button")}}],
                [label("Label", size=40, key="button_login")])


if __name__ == "__main__":
    contentlib.start(__doc__)
    contentlib.write_json("scenes/Garage.json", garage_scene())
    for name, colour in GARAGE_MATERIALS.items():
        contentlib.write_json("Garage/%s.material.json" % name, material(colour))
    contentlib.write_json("templates/Menus/TrackRow.template.json", track_row())
    contentlib.write_json("templates/Menus/LoginRow.template.json", login_row())
    contentlib.write_json("templates/Menus/Battery.template.json", battery_widget())
    contentlib.finish()
