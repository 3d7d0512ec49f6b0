#!/usr/bin/env python3
"""Writes the menu scenes of assets/scenes: Splash, MainMenu, Loading, LevelSelection and Shop.

Usage: python3 tools/scenes/make_scenes.py [--check]
With --check nothing is written; the exit status says whether the committed files are current.
"""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
# The story's level table: the level selection has one button per level.
sys.path.insert(1, str(pathlib.Path(__file__).resolve().parents[1] / "levels"))
from menu_ui import (ACCENT, AMBER, BLACK, BOTTOM, BOTTOM_RIGHT, BUTTON, CENTER, DIM, GREEN, LEFT,  # noqa: E402
                     PANEL, RIGHT, TOP, TOP_RIGHT, WHITE, backdrop, bind, button, canvas, coin_counter, dump, element, fade_overlay, image, label,
                     panel, rect, settings_screen, stretch, text)
import first_run  # noqa: E402
import level_front_end  # noqa: E402
import menu_backdrop  # noqa: E402
import shop_models  # noqa: E402
import tutorial  # noqa: E402
from gameplay_levels import LEVELS as STORY_LEVELS  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCENES = ROOT / "assets" / "scenes"

LEVELS = len(STORY_LEVELS)
# The level buttons' grid: at most this many a row, rows centred on the grid.
LEVELS_PER_ROW = 5
LEVEL_BUTTON_PITCH = 190
# What each weapon of the carousel costs in coins (the first is always available).
WEAPON_PRICES = [0, 100, 250, 400, 600]
WEAPON_NAMES = ["AK-47", "M4", "SNIPER", "SHOTGUN", "MP5"]
WEAPON_NOTES = ["Steady and always at hand.", "Light, fast and accurate.", "One shot, one zombie, from afar.",
                "Clears a corridor up close.", "A torrent of small rounds."]

STUDIO = "https://www.example.com/dimlight"


def game_manager():
    return {"id": "gameManager", "name": "GameManager", "components": [
        {"type": "GameManager", "fields": {"GData": "gameManager"}},
        {"type": "GameData", "fields": {"LevelCompleted": 0, "WeaponSelected": 0, "TotalScores": 0, "Coins": 0,
                                        "Gems": 0, "PlayerName": "", "SetPlayerName": False}},
    ]}


def audio_clips():
    clips = {"MainMenuClip": "menu_music", "LevelSelectionClip": "selection_music", "GamePlayClip": "gameplay_ambience",
             "PlayButtonClick": "click_play", "CloseButtonClip": "click_close", "GenericButtonClip": "click_button",
             "LevelFailedClip": "level_failed", "LevelSuccessClip": "level_complete",
             "AchievementUnlockedClip": "achievement", "JumpScars": "jump_scare", "typewritterEfect": "typewriter",
             "grab": "grab", "gameOver": "game_over", "openDoor": "door_open", "damange": "damage",
             "Thunder": "thunder", "Thunder2": "thunder_single", "Sunspense": "suspense"}
    return {"id": "audioClips", "name": "AudioClipsSource",
            "components": [{"type": "AudioClipsSource", "fields": clips}]}


# Over the backdrop's room: dark enough that the menu reads, light enough that the room shows.
ROOM_SHADE = [0.0, 0.0, 0.01, 0.3]


def main_camera():
    return {"id": "mainCamera", "name": "Main Camera", "tag": "MainCamera", "position": [0.0, 1.0, 10.0]}


def title(ident, position=(0, 150), size=170):
    return element(ident, "Logo", [rect(position, (1300, 260), TOP)], children=[
        label(f"{ident}.name", "DIMLIGHT", (0, 0), (1300, 190), size, AMBER, anchor=TOP),
        label(f"{ident}.line", "Keep the torch alive. Keep out of their sight.", (0, 190), (1300, 60), 38, DIM,
              anchor=TOP),
    ])


# --- Splash ---------------------------------------------------------------------------------

def splash_scene():
    return {"objects": [
        game_manager(),
        audio_clips(),
        {"id": "ads", "name": "Advertising", "components": [
            {"type": "AdsDemoScript"},
            {"type": "QuillmoorAds", "fields": {"moreGamesLink": STUDIO + "/games"}}]},
        main_camera(),
        canvas([
            backdrop(),
            title("logo", (0, 330), 200),
            label("studio", "a night in the dark, by the Dimlight team", (0, -120), (1200, 60), 36, DIM,
                  anchor=BOTTOM),
            element("splashFade", "Fade", [stretch(), image([0, 0, 0, 0], raycastTarget=False),
                                           {"type": "CameraFade", "id": "splashFadeHandler",
                                            "fields": {"fadeOutUIImage": "splashFade", "fadeSpeed": 0.6}}]),
        ]),
        {"id": "splash", "name": "Splash", "components": [
            {"type": "Splash", "fields": {"nextScene": "MainMenu", "noAdSeconds": 2.0, "fade": "splashFadeHandler"}}]},
    ]}


# --- Main menu ------------------------------------------------------------------------------

def column(ident, name, items, anchor, x, components=(), active=True, hidden_items=False):
    """A column of menu buttons; items are (id, caption, bindings, extra button options)."""
    buttons = []
    for i, (item, caption, click, options) in enumerate(items):
        buttons.append(button(item, caption.title(), caption, (0, i * 104), (380, 92), click, anchor=TOP,
                              font=36, active=not hidden_items, **options))
    height = len(items) * 104
    return element(ident, name, [rect((x, 40), (380, height), anchor, (anchor[0], 0.5)), *components], active=active,
                   children=buttons)


def mode_selection():
    def mode(ident, caption, note, y, click, color):
        return button(ident, caption.title(), caption, (0, y), (760, 150), click, color=color, font=52, children=[
            label(f"{ident}.note", note, (0, 52), (740, 44), 28, DIM)])
    return panel("modeSelection", "Mode Selection", (900, 640), [
        mode("hitMode", "HIT MODE", "Score attack: one target at a time, ten points a kill.", -90,
             [bind("menu", "HitMode")], ACCENT),
        mode("storyMode", "STORY MODE", "Ten levels in the dark, one torch.", 90, [bind("menu", "StoryMode")],
             BUTTON),
        button("modeBack", "Back", "BACK", (0, -50), (260, 80), [bind("menu", "Back")], anchor=BOTTOM),
    ], title="CHOOSE A MODE")


def level_grid(prefix, handler, close_click, title_text="SELECT LEVEL", in_panel=True):
    """A button per story level in rows of five, with a lock mark on every level but the first."""
    buttons, locks = [], []
    rows = -(-LEVELS // LEVELS_PER_ROW)
    for n in range(1, LEVELS + 1):
        row, col = divmod(n - 1, LEVELS_PER_ROW)
        in_row = min(LEVELS_PER_ROW, LEVELS - row * LEVELS_PER_ROW)
        # Whole units when the counts allow, so that the file keeps integer positions.
        x = (2 * col - (in_row - 1)) * LEVEL_BUTTON_PITCH / 2
        y = (2 * row - (rows - 1)) * LEVEL_BUTTON_PITCH / 2
        x, y = (int(v) if v == int(v) else v for v in (x, y))
        ident = f"{prefix}.level{n}"
        lock = []
        if n > 1:
            lock_id = f"{prefix}.lock{n}"
            locks.append(lock_id)
            # A padlock in the bottom right corner, clear of the level's number.
            lock = [element(lock_id, "Lock", [stretch(), image([0, 0, 0, 0.6], "panel")], children=[
                element(f"{lock_id}.ring", "Shackle", [rect((-17, -30), (24, 24), BOTTOM_RIGHT), image(DIM, "ring")]),
                element(f"{lock_id}.body", "Body", [rect((-12, -10), (34, 24), BOTTOM_RIGHT), image(DIM, "panel")]),
            ])]
        buttons.append(button(ident, f"Level {n}", str(n), (x, y), (160, 160),
                              [bind(handler, "LevelButtonPressed", n)], font=64, interactable=(n == 1),
                              children=lock))
    fields = {"LevelObjs": [f"{prefix}.level{n}" for n in range(1, LEVELS + 1)], "LockObjs": locks}
    return buttons, fields


def level_selection_panel():
    buttons, fields = level_grid("levelSelection", "levelSelection.handler", None)
    return panel("levelSelection", "Level Selection", (1160, 800), [
        label("levelSelection.hint", "Finish a level to open the next one.", (0, 130), (1000, 50), 32, DIM, anchor=TOP),
        element("levelSelection.grid", "Levels", [rect((0, 20), (1000, 400))], children=buttons),
        button("levelSelection.close", "Close", "CLOSE", (0, -50), (260, 80), [bind("menu", "Cross")], anchor=BOTTOM),
    ], components=[{"type": "LevelSelectionHandler", "id": "levelSelection.handler", "fields": fields}],
        title="SELECT LEVEL")


def setting_panel():
    def toggle(ident, caption, click, x):
        # The menu swaps the switch's picture between on and off (switch_on, switch_off).
        return element(f"{ident}.group", caption.title(), [rect((x, -10), (300, 300))], children=[
            button(ident, caption.title(), "", (0, -30), (240, 120), click, sprite="switch_on", color=AMBER),
            label(f"{ident}.caption", caption, (0, 80), (300, 60), 38),
        ])
    return panel("settingPanel", "Setting Panel", (900, 640), [
        toggle("musicButton", "MUSIC", [bind("menu", "MusicEnable")], -180),
        toggle("effectsButton", "EFFECTS", [bind("menu", "EffectsEnable")], 180),
        button("settingPanel.more", "More Settings", "MORE SETTINGS", (-170, -50), (380, 90),
               [bind("settingsScreen.handler", "Open")], anchor=BOTTOM),
        button("settingPanel.close", "Close", "CLOSE", (210, -50), (300, 90),
               [bind("settingPanel.handler", "OnSettingPannelClose")], anchor=BOTTOM),
    ], components=[{"type": "SettingPannelHandler", "id": "settingPanel.handler",
                    "fields": {"Logo": "logo", "SettingPanel": "settingPanel"}}], title="SOUND")


def info_panel():
    links = [("infoFb", "Facebook", "FACEBOOK", "LikeUsFaceBook", -300), ("infoTwitter", "Twitter", "TWITTER",
                                                                          "LikeUsTwitter", 0),
             ("infoYoutube", "Youtube", "YOUTUBE", "LikeUsYoutube", 300)]
    body = ("Dimlight is a short horror game. Ten levels, one torch, and the dead who hunt by sight.\n"
            "Made with our own engine; every sound and shape is made by code.")
    frame = element("infoFrame", "Frame", [rect((0, 0), (1200, 720)), image(PANEL, "panel")], scale=0.0, children=[
        label("infoFrame.title", "ABOUT", (0, 40), (1000, 90), 64, AMBER, anchor=TOP),
        label("infoFrame.body", body, (0, 150), (1040, 260), 36, WHITE, anchor=TOP),
        *[button(ident, name, caption, (x, 90), (270, 90), [bind("companyInfo", method)], scale=0.0)
          for ident, name, caption, method, x in links],
        button("infoBack", "Back", "BACK", (0, -50), (260, 80), [bind("infoPannel", "OnInfoPannelClose")],
               anchor=BOTTOM, scale=0.0),
    ])
    return element("infoPannel", "Info Pannel", [
        stretch(), image([0, 0, 0, 0.82]),
        {"type": "InfoPannelHandler", "fields": {"fb": "infoFb", "twitter": "infoTwitter", "youtube": "infoYoutube",
                                                 "back": "infoBack", "Logo": "logo.picture",
                                                 "InfoPannel": "infoPannel", "ChangeNamePannel": "changeNamePannel",
                                                 "SettingPanel": "settingPanel"}},
    ], active=False, children=[frame])


def tutorial_body(ident, body):
    """A page's body: its words, or (for a page that names controls) the body of the device in use,
    its controls named as bound (ControlHintText), the keyboard's until it first writes."""
    if isinstance(body, str):
        return label(ident, body, (0, 140), (1380, 420), 38, WHITE, anchor=TOP, name="Body")
    shown = {"type": "Text", "fields": {"textId": body["keyboardText"], "fontSize": 38, "color": WHITE,
                                        "alignment": "MiddleCenter", "raycastTarget": False}}
    return element(ident, "Body", [rect((0, 140), (1380, 420), TOP), shown,
                                    {"type": "ControlHintText", "fields": body}])


def tutorial_panel():
    pages = [element(f"tutorial.page{i}", f"Page {i + 1}", [stretch()], active=(i == 0), children=[
        label(f"tutorial.page{i}.title", page_title, (0, 30), (1300, 90), 60, AMBER, anchor=TOP),
        tutorial_body(f"tutorial.page{i}.body", body),
        label(f"tutorial.page{i}.count", f"{i + 1} / 5", (0, -20), (300, 50), 30, DIM, anchor=BOTTOM),
    ]) for i, (page_title, body) in enumerate(tutorial.PAGES)]
    frame = element("tutorial.frame", "Frame", [rect((0, 0), (1500, 860)), image(PANEL, "panel")], children=[
        element("tutorial.screens", "Screens", [rect((0, -40), (1400, 660))], children=pages),
        button("tutorial.left", "Left", "", (60, -70), (120, 120),
               [bind("tutorialPannel.handler", "TutorialScreenLeftBtnClick")], anchor=(0, 1), pivot=(0, 0.5),
               sprite="arrow_left", color=AMBER),
        button("tutorial.right", "Right", "", (-60, -70), (120, 120),
               [bind("tutorialPannel.handler", "TutorialScreenRightBtnClick")], anchor=(1, 1), pivot=(1, 0.5),
               sprite="arrow_right", color=AMBER),
        button("tutorial.close", "Close", "CLOSE", (0, -70), (280, 90),
               [bind("tutorialPannel.handler", "TutorialCloseBtnClick")], anchor=BOTTOM, pivot=(0.5, 0.5)),
    ])
    return element("tutorialPannel", "Tutorial Pannel", [
        stretch(), image([0, 0, 0, 0.82]),
        {"type": "TutorialPannelHandler", "id": "tutorialPannel.handler",
         "fields": {"TutorialPannel": "tutorialPannel", "TutorialScreens": "tutorial.screens"}},
    ], active=False, children=[frame])


KEY_ROWS = ["1234567890", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"]


def change_name_panel():
    keys = []
    for r, row in enumerate(KEY_ROWS):
        width = len(row) * 96
        for c, letter in enumerate(row):
            keys.append(button(f"key.{letter}", letter, letter, (-width / 2 + 48 + c * 96, 350 + r * 96), (86, 86),
                               [bind("nameEntry", "TypeText", letter)], anchor=TOP, pivot=CENTER, font=40))
    keys += [
        button("key.space", "Space", "SPACE", (-150, 350 + 4 * 96), (380, 86), [bind("nameEntry", "TypeText", " ")],
               anchor=TOP, pivot=CENTER, font=34),
        button("key.delete", "Delete", "DEL", (150, 350 + 4 * 96), (200, 86), [bind("nameEntry", "Backspace")],
               anchor=TOP, pivot=CENTER, font=34),
    ]
    return panel("changeNamePannel", "Change Name Pannel", (1200, 980), [
        element("nameEntry.box", "Entry", [rect((0, 150), (800, 100), TOP), image(BLACK, "panel")], children=[
            label("nameEntry.text", "_", (0, 0), (760, 90), 52, AMBER, name="Text")]),
        label("nameEntry.hint", "Up to 16 letters, digits or spaces.", (0, 258), (800, 40), 28, DIM, anchor=TOP),
        *keys,
        button("nameEntry.ok", "OK", "OK", (-160, -50), (280, 90), [bind("nameEntry", "Confirm")], anchor=BOTTOM,
               color=GREEN),
        button("nameEntry.cancel", "Cancel", "CANCEL", (160, -50), (280, 90), [bind("nameEntry", "Cancel")],
               anchor=BOTTOM),
    ], components=[{"type": "NameEntry", "id": "nameEntry", "fields": {
        "EntryText": "nameEntry.text", "EntryBox": "nameEntry.box", "Menu": "menu", "Panel": "changeNamePannel", "Logo": "logo"}}],
        title="YOUR NAME")


def leaderboard():
    board = panel("leaderBoardPannel", "Leader Board Pannel", (900, 620), [
        label("leaderBoard.bestCaption", "BEST HIT-MODE SCORE", (0, 150), (800, 50), 34, DIM, anchor=TOP),
        label("leaderBoard.best", "0", (0, 200), (800, 120), 100, AMBER, anchor=TOP, name="Best"),
        label("leaderBoard.nameCaption", "PLAYER", (0, 330), (800, 50), 34, DIM, anchor=TOP),
        label("leaderBoard.name", "Player", (0, 380), (800, 70), 54, WHITE, anchor=TOP, name="Name"),
        button("leaderBoard.close", "Close", "CLOSE", (0, -50), (260, 80), [bind("leaderBoard.handler", "Close")],
               anchor=BOTTOM),
    ], components=[{"type": "LeaderBoardHandler", "id": "leaderBoard.handler", "fields": {
        "BestScoreText": "leaderBoard.best", "PlayerNameText": "leaderBoard.name", "Panel": "leaderBoardPannel"}}],
        active=True, title="LEADERBOARD")
    return element("leaderBoard", "Leader Board", [stretch()], active=False, children=[board])


def exit_dialog():
    return panel("exitDialog", "Exit Dialog", (820, 440), [
        label("exitDialog.question", "Leave the dark for now?", (0, 150), (740, 70), 44, WHITE, anchor=TOP),
        button("exitYes", "Yes", "YES", (-160, -60), (260, 90), [bind("exitPanel", "Yes")], anchor=BOTTOM,
               color=ACCENT),
        button("exitNo", "No", "NO", (160, -60), (260, 90), [bind("exitPanel", "No")], anchor=BOTTOM),
    ], title="EXIT")


def main_menu_scene():
    left_items = [
        ("menu.settings", "SOUND", [bind("menu", "SettingsButtonClick")], {}),
        ("menu.tutorial", "HOW TO PLAY", [bind("menu", "TutorialButtonClick")], {}),
        ("menu.info", "ABOUT", [bind("menu", "InfoButtonClick")], {}),
        ("leaderboardButton", "LEADERBOARD", [bind("menu", "LeaderBoardButtonClick")], {"interactable": False}),
        ("menu.share", "FOLLOW US", [bind("menu", "ShareButtonClick")], {}),
    ]
    social_items = [
        ("social.fb", "FACEBOOK", [bind("menu", "Fb")], {}),
        ("social.twitter", "TWITTER", [bind("menu", "Twitter")], {}),
        ("social.rate", "RATE US", [bind("menu", "RateUsButtonClick")], {}),
        ("social.more", "MORE GAMES", [bind("menu", "MoreGamesButtonClick")], {}),
        ("social.privacy", "PRIVACY", [bind("menu", "Privacy")], {}),
        ("social.back", "BACK", [bind("menu", "CloseSocialButtons")], {}),
    ]
    right_items = [
        ("menu.shop", "ARMOURY", [bind("menu", "Shop")], {}),
        ("menu.name", "CHANGE NAME", [bind("menu", "ChangeNameButtonClick")], {}),
        ("menu.exit", "EXIT", [bind("menu", "ExitButtonClick")], {"color": ACCENT}),
    ]
    group_button = {"type": "Button", "fields": {"onClick": []}}
    settings_group = column("settingButton", "Setting Button", left_items, LEFT, 60, active=True, hidden_items=True,
                            components=[group_button, {"type": "ShowTrigger", "fields": {
                                "onShow": [bind("menu", "RevealSettingButtons")]}}])
    social_group = column("socialmediabutton", "Socialmediabutton", social_items, LEFT, 60, active=False,
                          hidden_items=True, components=[group_button, {"type": "ShowTrigger", "fields": {
                              "onShow": [bind("menu", "RevealSocialButtons")]}}])
    menu_fields = {
        "Logo": "logo", "PlayButton": "playButton", "ModeSelectoin": "modeSelection",
        "LevelSelection": "levelSelection", "SettingPanel": "settingPanel", "SettingButton": "settingButton",
        "Socialmediabutton": "socialmediabutton", "InfoPannel": "infoPannel", "TutorialPannel": "tutorialPannel",
        "ChangeNamePannel": "changeNamePannel", "LeaderBoardPannel": "leaderBoardPannel", "ExitDialog": "exitDialog",
        "NameText": "playerName", "LeaderboardButton": "leaderboardButton", "MusicButton": "musicButton",
        "EffectsButton": "effectsButton", "MusicButtonEnable": "switch_on", "MusicButtonDisable": "switch_off",
        "EffectButtonEnable": "switch_on", "EffectButtonDisable": "switch_off",
        "RateUsAndriod": STUDIO + "/store", "MoreAppAndriod": STUDIO + "/games",
        "FacebookAddress": STUDIO + "/facebook", "TwitterAddress": STUDIO + "/twitter",
        "PrivacyAddress": STUDIO + "/privacy",
    }
    panels = ["modeSelection", "levelSelection", "settingPanel", "infoPannel", "tutorialPannel", "changeNamePannel",
              "leaderBoard", "settingsScreen", "firstRun"]
    return {"objects": [
        game_manager(),
        audio_clips(),
        *menu_backdrop.objects(),
        {"id": "companyInfo", "name": "CompanyInfo", "components": [{"type": "CompanyInfo", "fields": {
            "FacebookLink": STUDIO + "/facebook", "TwitterLink": STUDIO + "/twitter",
            "YoutubeLink": STUDIO + "/youtube", "FacebookPageNumber": "", "TwitterPageId": ""}}]},
        canvas([
            backdrop(color=ROOM_SHADE),
            element("logo", "Logo", [rect((0, 70), (1300, 300), TOP, (0.5, 0)),
                                     {**image([0, 0, 0, 0], raycastTarget=False), "id": "logo.picture"}], children=[
                element("logo.image", "Title", [rect((0, 0), (1300, 190), TOP), text("DIMLIGHT", 170, AMBER)]),
                label("logo.line", "Keep the torch alive. Keep out of their sight.", (0, 190), (1300, 60), 38, DIM,
                      anchor=TOP),
            ]),
            button("playButton", "Play Button", "PLAY", (0, 110), (440, 160), [bind("menu", "PlayButtonClick")],
                   color=ACCENT, font=72),
            element("playerNameBox", "Player", [rect((0, -70), (700, 70), BOTTOM)], children=[
                label("playerName.caption", "PLAYING AS", (-205, 0), (300, 60), 32, DIM, alignment="MiddleRight"),
                label("playerName", "Player", (150, 0), (380, 60), 40, WHITE, alignment="MiddleLeft", name="Name"),
            ]),
            coin_counter(),
            settings_group,
            social_group,
            column("rightButtons", "Right Buttons", right_items, RIGHT, -60),
            mode_selection(),
            level_selection_panel(),
            setting_panel(),
            info_panel(),
            tutorial_panel(),
            change_name_panel(),
            leaderboard(),
            exit_dialog(),
            settings_screen("settingsScreen", "settingPanel"),
            first_run.screen(),
            fade_overlay(),
        ]),
        {"id": "menuHandler", "name": "MainMenuHandler", "components": [
            {"type": "MainMenuHandler", "id": "menu", "fields": menu_fields},
            {"type": "ExitPanel", "id": "exitPanel", "fields": {
                "exitDialog": "exitDialog", "logo": "logo", "infoPanel": "infoPannel", "settingPanel": "settingPanel",
                "panels": panels}},
            {"type": "StartTrigger", "fields": {"delay": 0.0, "onTrigger": [
                bind("menu", "OnLeaderboardReadyToShow")]}},
        ]},
    ]}


# --- Loading --------------------------------------------------------------------------------

def loading_scene():
    return {"objects": [
        game_manager(),
        audio_clips(),
        main_camera(),
        canvas([
            backdrop(),
            title("loadingLogo", (0, 160), 150),
            label("loadingTitle", "LOADING", (0, -330), (900, 80), 56, WHITE, anchor=BOTTOM),
            element("loadingBarBack", "Bar", [rect((0, -230), (1200, 90), BOTTOM), image(PANEL, "gauge")], children=[
                element("loadingBar", "Fill", [stretch(8), image(AMBER, "gauge", fillMethod="Horizontal",
                                                                 fillAmount=0.0, raycastTarget=False)]),
                element("loadingBarFrame", "Frame", [stretch(), image(DIM, "gauge_frame", raycastTarget=False)]),
            ]),
            label("loadingProgress", "0%", (0, -130), (400, 70), 48, AMBER, anchor=BOTTOM, name="Progress"),
            label("loadingTip", "Tip: a zombie that cannot see you cannot chase you. Keep walls between you.",
                  (0, -60), (1600, 50), 32, DIM, anchor=BOTTOM, name="Tip"),
            panel("loadFailed", "Load Failed", (1200, 560), [
                label("loadFailed.text", "The level could not be loaded.", (0, 140), (1080, 240), 34, WHITE,
                      anchor=TOP, name="Text"),
                button("loadFailed.menu", "Main Menu", "MAIN MENU", (0, -50), (360, 90),
                       [bind("loading", "BackToMainMenu")], anchor=BOTTOM, color=ACCENT),
            ], title="SOMETHING WENT WRONG"),
        ]),
        {"id": "loadingHandler", "name": "Loading", "components": [
            {"type": "LoadingScriptHandler", "id": "loading", "fields": {
                "LoadingBar": "loadingBar", "LoadingProgress": "loadingProgress", "FailedPanel": "loadFailed",
                "FailedText": "loadFailed.text"}}]},
    ]}


# --- Level selection ------------------------------------------------------------------------

def level_selection_scene():
    buttons, fields = level_grid("levels", "levels.handler", None)
    return {"objects": [
        game_manager(),
        audio_clips(),
        *menu_backdrop.objects(),
        canvas([
            backdrop(color=ROOM_SHADE),
            label("levels.title", "SELECT LEVEL", (0, 90), (1200, 120), 96, AMBER, anchor=TOP),
            label("levels.hint", "Finish a level to open the next one.", (0, 210), (1200, 50), 34, DIM, anchor=TOP),
            element("levels.grid", "Levels", [rect((0, 60), (1000, 400))], children=buttons),
            button("levels.back", "Back", "BACK", (60, -60), (280, 100), [bind("levels.handler", "BackButtonClick")],
                   anchor=(0, 1), pivot=(0, 1)),
            coin_counter(),
            fade_overlay(),
        ]),
        {"id": "levelsHandler", "name": "LevelSelectionHandler", "components": [
            {"type": "LevelSelectionHandler", "id": "levels.handler", "fields": fields},
            {"type": "BackKeyHandler", "fields": {"dialogs": [], "onBack": [bind("levels.handler",
                                                                                 "BackButtonClick")]}},
        ]},
    ]}


# --- Shop -----------------------------------------------------------------------------------

def shop_scene():
    def lock(i):
        if i == 0:
            return []
        return [element(f"shop.lock{i}", "Lock", [rect((0, -250), (260, 70), BOTTOM), image(ACCENT, "panel")],
                        children=[label(f"shop.lock{i}.text", "LOCKED", (0, 0), (240, 60), 38)], active=False)]
    names = [element(f"shop.name{i}", WEAPON_NAMES[i].title(), [stretch()], children=[
        label(f"shop.name{i}.title", WEAPON_NAMES[i], (0, 0), (700, 90), 72, AMBER, anchor=TOP),
        label(f"shop.name{i}.note", WEAPON_NOTES[i], (0, 90), (700, 50), 32, DIM, anchor=TOP),
        label(f"shop.name{i}.price", "FREE" if WEAPON_PRICES[i] == 0 else f"{WEAPON_PRICES[i]} COINS", (0, 145),
              (700, 50), 36, WHITE, anchor=TOP),
        *lock(i),
    ]) for i in range(len(WEAPON_NAMES))]
    handler = "shop.handler"
    both = lambda method: [bind(handler, method), bind("shop.namesCarousel", method)]  # noqa: E731
    return {"objects": [
        game_manager(),
        audio_clips(),
        {"id": "shopCamera", "name": "Main Camera", "tag": "MainCamera", "position": [0.0, 1.2, 2.6],
         "components": [{"type": "Camera", "fields": {"fieldOfView": 45.0, "near": 0.1, "far": 50.0,
                                                      "useFieldOfViewSetting": False}}]},
        {"id": "shopLight", "name": "Light", "position": [1.5, 3.0, 3.0], "rotation": [-40.0, 20.0, 0.0],
         "components": [{"type": "Light", "fields": {"type": "directional", "color": [1.0, 0.92, 0.8, 1.0],
                                                     "intensity": 1.2}}]},
        {"id": "shopFill", "name": "Fill Light", "position": [-2.0, 1.5, 2.0], "components": [
            {"type": "Light", "fields": {"type": "point", "color": [0.5, 0.6, 1.0, 1.0], "intensity": 0.8,
                                         "range": 8.0}}]},
        {"id": "shopRender", "name": "Render Settings", "components": [{"type": "RenderSettings", "fields": {
            "ambient": [0.18, 0.18, 0.22, 1.0], "fogColor": [0.02, 0.02, 0.035, 1.0], "fogStart": 6.0,
            "fogEnd": 20.0}}]},
        *menu_backdrop.armoury(),
        {"id": "shop.weapons", "name": "Weapons", "position": [0.0, 1.38, 0.0], "scale": [1.5, 1.5, 1.5],
         "components": [
            {"type": "WeaponSelectionHandler", "id": handler, "fields": {
                "select": "shop.select", "unlock": "shop.unlock",
                "LockObjs": [None] + [f"shop.lock{i}" for i in range(1, 5)], "noCoins": "shop.noCoins",
                "coins": WEAPON_PRICES, "coinCounters": ["coins.counter"]}}],
         "children": shop_models.weapons()},
        canvas([
            element("shop.topShade", "Top", [rect((0, 0), (1920, 220), TOP), image([0, 0, 0, 0.5],
                                                                              raycastTarget=False)]),
            label("shop.title", "ARMOURY", (0, 50), (900, 110), 90, AMBER, anchor=TOP),
            element("shop.names", "Names", [rect((0, -220), (800, 200), BOTTOM),
                                            {"type": "WeaponSelection", "id": "shop.namesCarousel"}],
                    children=names),
            button("shop.left", "Left", "", (80, 0), (150, 150), both("ToggleLeft"), anchor=LEFT, pivot=(0, 0.5),
                   sprite="arrow_left", color=AMBER),
            button("shop.right", "Right", "", (-80, 0), (150, 150), both("ToggleRight"), anchor=RIGHT,
                   pivot=(1, 0.5), sprite="arrow_right", color=AMBER),
            button("shop.select", "Select", "SELECT", (0, -70), (380, 110), [bind(handler, "Confirm")],
                   anchor=BOTTOM, pivot=(0.5, 1), color=GREEN, font=48),
            button("shop.unlock", "Unlock", "UNLOCK", (0, -70), (380, 110), [bind(handler, "BuyWeapon")],
                   anchor=BOTTOM, pivot=(0.5, 1), color=ACCENT, font=48, active=False),
            button("shop.back", "Back", "BACK", (60, -60), (260, 100), [bind(handler, "BackButtonClick")],
                   anchor=(0, 1), pivot=(0, 1)),
            button("shop.play", "Play", "PLAY", (-60, -60), (260, 100), [bind(handler, "NextButtonClick")],
                   anchor=(1, 1), pivot=(1, 1)),
            coin_counter(),
            panel("shop.noCoins", "No Coins", (820, 420), [
                label("shop.noCoins.text", "Not enough coins yet.\nFinish story levels to earn more.", (0, 140),
                      (740, 130), 40, WHITE, anchor=TOP),
                button("shop.noCoins.ok", "OK", "OK", (0, -50), (240, 90), [bind(handler, "Ok")], anchor=BOTTOM),
            ], title="LOCKED"),
            fade_overlay(),
        ]),
        {"id": "shopBack", "name": "Back Key", "components": [
            {"type": "BackKeyHandler", "fields": {"dialogs": ["shop.noCoins"],
                                                  "onBack": [bind(handler, "BackButtonClick")]}}]},
    ]}


# --- a small level scene with what the level scene gains for the front end (tests) --------------

def level_front_end_fixture():
    def screen(ident, name, children=()):
        return element(ident, name, [stretch(), image(PANEL)], active=False, children=list(children))
    ui_fields = {"PauseScreen": "pauseScreen", "LevelFailedScreen": "levelFailedScreen",
                 "LevelCompleteScreen": "levelCompleteScreen", **level_front_end.ui_manager_fields()}
    return {"objects": [
        game_manager(),
        audio_clips(),
        {"id": "gamePlayManager", "name": "GamePlayManager", "components": [
            {"type": "GamePlayManager", "fields": {"MyLevelSetting": [{}, {}]}}]},
        {"id": "uiManager", "name": "UiManager", "components": [{"type": "UiManager", "fields": ui_fields}]},
        canvas([
            screen("pauseScreen", "Pause Screen", [level_front_end.pause_settings_button()]),
            screen("levelFailedScreen", "Level Failed Screen"),
            screen("levelCompleteScreen", "Level Complete Screen", [
                label("levelCompleteCashText", "50", (0, 0), (300, 100), 56, AMBER, name="Cash")]),
            *level_front_end.canvas_children(),
        ]),
        *level_front_end.objects(cash=[100, 120]),
    ]}


FIXTURES = ROOT / "tests" / "game" / "fixtures" / "frontend"

OUTPUTS = {
    "Splash.json": splash_scene,
    "MainMenu.json": main_menu_scene,
    "Loading.json": loading_scene,
    "LevelSelection.json": level_selection_scene,
    "Shop.json": shop_scene,
    FIXTURES / "LevelFrontEnd.json": level_front_end_fixture,
}


def main():
    stale = []
    for file_name, build in OUTPUTS.items():
        path = SCENES / file_name  # an absolute path stays as it is
        content = dump(build()) + "\n"
        if "--check" in sys.argv[1:]:
            if not path.exists() or path.read_text(encoding="utf-8") != content:
                stale.append(file_name)
        else:
            path.write_text(content, encoding="utf-8")
    for file_name in stale:
        where = (SCENES / file_name).relative_to(ROOT)
        print(f"{where} is out of date: run tools/scenes/{pathlib.Path(__file__).name}")
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
