"""The in-level screens of the level scene: the battery gauge, the objective panel, the pause
and result screens and the pop-up panels, with their buttons bound to the screen manager.

Layout is in canvas units of a 1920 x 1080 reference screen, origin top left, y down. Every
screen starts hidden; the screen manager shows it, and a ShowTrigger on it starts its
animation whoever shows it. Animated buttons and captions are authored at scale 0: their
animations only ever grow them.
"""

import gameplay_levels as source
import level_layout as layout
# The widgets are the menus' own (tools/scenes is on the path of make_gameplay.py).
from menu_ui import bind as binding, element, image, text

DARK = [0.02, 0.02, 0.04, 0.85]
PANEL = [0.08, 0.08, 0.12, 0.95]
WHITE = [1.0, 1.0, 1.0, 1.0]
RED = [0.75, 0.08, 0.08, 1.0]
GREEN = [0.18, 0.7, 0.25, 1.0]
AMBER = [0.95, 0.7, 0.15, 1.0]


def rect(position=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5), stretch=False):
    if stretch:
        return {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                                             "position": [0, 0], "size": [0, 0]}}
    return {"type": "UiRect", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
                                         "position": list(position), "size": list(size)}}


def button(ident, name, label, position, size, on_click, *, color=PANEL, scale=None, active=True, fill=None,
           anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    """A button with a label; fill gives a horizontally filled image starting at that amount."""
    look = image(color, "panel") if fill is None else image(color, "panel", fillMethod="Horizontal",
                                                                      fillAmount=fill)
    return element(ident, name, [rect(position, size, anchor=anchor, pivot=pivot), look,
                                 {"type": "Button", "fields": {"onClick": on_click}}],
                   active=active, scale=scale,
                   children=[element(f"{ident}.label", "Label", [rect(stretch=True), text(label, 36)])])


def screen(ident, name, components, children):
    """A hidden full-screen page with a dark backdrop that stops presses reaching the level."""
    return element(ident, name, [rect(stretch=True), image(DARK), *components], active=False, children=children)


def battery():
    """The torch's battery gauge and the time label that the timer drives."""
    return element("timer", "Battery", [
        rect((40, 40), (260, 70), anchor=(0, 0), pivot=(0, 0)),
        {"type": "TimerScript", "fields": {"timeLeft": source.BATTERY_SECONDS, "text": "timeLabel",
                                           "BatteryImg": "batteryGauge"}},
    ], children=[
        element("batteryFrame", "Frame", [rect((0, 0), (200, 70), anchor=(0, 0), pivot=(0, 0)),
                                          image(PANEL, "battery_frame")]),
        element("batteryGauge", "Gauge", [rect((8, 8), (184, 54), anchor=(0, 0), pivot=(0, 0)),
                                          image(GREEN, "battery", fillMethod="Horizontal", fillAmount=1.0,
                                                raycastTarget=False)]),
        element("timeLabel", "Time", [rect((210, 0), (140, 70), anchor=(0, 0), pivot=(0, 0)),
                                      text("", 36, alignment="MiddleLeft")]),
    ])


def objective_panel():
    return element("objectivePanel", "Objective Panel", [
        rect((0, -60), (980, 420)), image(PANEL, "panel"),
        {"type": "ObjectiveHandler", "fields": {"ObjectiveDescriptions": [level["objective"] for level in source.LEVELS],
                                                "ObjDesText": "objectiveTitle", "_text": "objectiveText",
                                                "OkButton": "objectiveOk", "Hint": "objectiveHint"}},
    ], children=[
        element("objectiveTitle", "Title", [rect((0, 40), (940, 70), anchor=(0.5, 0), pivot=(0.5, 0)),
                                            text("OBJECTIVE", 48, AMBER)]),
        element("objectiveText", "Text", [rect((0, 130), (940, 130), anchor=(0.5, 0), pivot=(0.5, 0)),
                                          text("", 38, alignment="UpperCenter")]),
        # Above the hint at the panel's foot, clear of the objective's lines.
        button("objectiveOk", "OK", "OK", (0, -70), (240, 80), [binding("objectivePanel", "OkButtonClick")],
               anchor=(0.5, 1), pivot=(0.5, 1), active=False),
        # Shown once the whole objective is: the OK button is out of reach of a captured mouse.
        element("objectiveHint", "Hint", [rect((0, -16), (940, 50), anchor=(0.5, 1), pivot=(0.5, 1)),
                                          text("FIRE, USE or a tap to close", 28, [0.7, 0.7, 0.75, 1.0])],
                active=False),
    ])


def hud():
    """What stays on screen while playing: pause and fire buttons, the kid's speech box, night vision."""
    return [
        button("pauseButton", "Pause Button", "II", (-90, 90), (120, 120),
               [binding("uiManager", "OnPauseButtonPressed")], anchor=(1, 0)),
        button("fireButton", "Fire Button", "FIRE", (-220, -220), (220, 220), [], active=False, color=RED,
               anchor=(1, 1)),
        element("kidDialogue", "Kid Dialogue", [rect((0, -160), (1000, 160)), image(PANEL, "panel")],
                active=False, children=[
                    element("kidDialogueText", "Text", [rect(stretch=True),
                                                        text("Wait for me! I know the way out.", 36)])]),
        element("nightVision", "Night Vision", [rect(stretch=True), image([0.1, 0.9, 0.2, 0.18],
                                                                          raycastTarget=False)], active=False),
    ]


def pause_screen():
    buttons = [("pauseResume", "Resume", "RESUME", -140,
                [binding("pauseScreen", "OnPausePannelClose"), binding("uiManager", "OnResumeButtonClick")]),
               ("pauseRestart", "Restart", "RESTART", 0, [binding("uiManager", "OnLevelRestart")]),
               ("pauseMainMenu", "MainMenu", "MAIN MENU", 140, [binding("uiManager", "OnMainMenuClick")])]
    return screen("pauseScreen", "Pause Screen", [
        {"type": "PausePannelHandler", "fields": {"Resume": "pauseResume", "Restart": "pauseRestart",
                                                  "MainMenu": "pauseMainMenu"}},
        {"type": "ShowTrigger", "fields": {"onShow": [binding("pauseScreen", "OnPausePannelOpen")]}},
    ], [
        element("pauseTitle", "Title", [rect((0, 200), (800, 100), anchor=(0.5, 0), pivot=(0.5, 0)),
                                        text("PAUSED", 72, AMBER)]),
        *[button(ident, name, label, (0, y), (420, 110), click, scale=0.0) for ident, name, label, y, click in buttons],
    ])


def result_screen(kind):
    """The level-complete or level-failed screen: statistics that count up, then buttons that fill in."""
    complete = kind == "complete"
    prefix = "levelComplete" if complete else "levelFailed"
    score, cash = ((source.COMPLETE_SCORE, source.COMPLETE_CASH) if complete
                   else (source.FAILED_SCORE, source.FAILED_CASH))
    buttons = [(f"{prefix}MainMenu", "Main Menu", "MENU", "OnMainMenuClick"),
               (f"{prefix}Restart", "Restart", "RESTART", "OnLevelRestart")]
    if complete:
        buttons.append((f"{prefix}Next", "Next Level", "NEXT", "OnlevelupNext"))
    xs = [-300 * (len(buttons) - 1) / 2 + 300 * i for i in range(len(buttons))]
    fields = {"MainMenuBtn": buttons[0][0], "RestartBtn": buttons[1][0]}
    if complete:
        fields["NextLevelBtn"] = buttons[2][0]
    fields.update({"StatsPannel": f"{prefix}Stats", "Score": f"{prefix}Score", "ScoreText": f"{prefix}ScoreText",
                   "Cash": f"{prefix}Cash", "CashText": f"{prefix}CashText"})

    def caption(ident, name, title, y, number_id, number):
        return element(ident, name, [rect((0, y), (700, 110), anchor=(0.5, 0), pivot=(0.5, 0))], active=False,
                       scale=0.0, children=[
                           element(f"{ident}.title", "Title", [rect((-170, 0), (360, 110)),
                                                               text(title, 48, alignment="MiddleRight")]),
                           element(number_id, "Digits", [rect((190, 0), (300, 110)),
                                                         text(str(number), 56, AMBER, "MiddleLeft")],
                                   active=False, scale=0.0),
                       ])

    handler = "LevelCompleteHandler" if complete else "levelFailedHandler"
    return screen(f"{prefix}Screen", "Level Complete Screen" if complete else "Level Failed Screen", [
        {"type": handler, "fields": fields},
        {"type": "ShowTrigger", "fields": {"onShow": [binding(f"{prefix}Screen", "ResetPositions"),
                                                      binding(f"{prefix}Screen", "StartScoreAppearance")]}},
    ], [
        element(f"{prefix}Title", "Title", [rect((0, 120), (1000, 110), anchor=(0.5, 0), pivot=(0.5, 0)),
                                            text("LEVEL COMPLETE" if complete else "LEVEL FAILED", 80,
                                                 GREEN if complete else RED)]),
        element(f"{prefix}Stats", "Stats", [rect((0, -40), (900, 340)), image(PANEL, "panel")], scale=0.0,
                children=[caption(f"{prefix}Score", "Score", "SCORE", 50, f"{prefix}ScoreText", score),
                          caption(f"{prefix}Cash", "Cash", "CASH", 180, f"{prefix}CashText", cash)]),
        *[button(ident, name, label, (x, 330), (260, 110), [binding("uiManager", method)], fill=0.0)
          for (ident, name, label, method), x in zip(buttons, xs)],
    ])


def pop_up(ident, name, handler, opener, closer, title, buttons):
    """A hidden panel whose buttons grow in one after another when it is shown."""
    fields = {field: f"{ident}.{field}" for field, _, _ in buttons}
    return screen(ident, name, [
        {"type": handler, "fields": fields},
        {"type": "ShowTrigger", "fields": {"onShow": [binding(ident, opener)]}},
    ], [
        element(f"{ident}.title", "Title", [rect((0, 200), (800, 100), anchor=(0.5, 0), pivot=(0.5, 0)),
                                            text(title, 64, AMBER)]),
        *[button(f"{ident}.{field}", field, label, (0, -140 + 140 * i), (420, 110), click, scale=0.0)
          for i, (field, label, click) in enumerate(buttons)],
    ]), closer


def panels():
    finish, _ = pop_up("finishPanel", "Finish Panel", "FinishPannelHandler", "OnFinishPannelOpen",
                       "OnFinishPannelClose", "WELL DONE", [
                           ("next", "NEXT", [binding("uiManager", "OnlevelupNext")]),
                           ("Restart", "RESTART", [binding("uiManager", "OnLevelRestart")]),
                           ("MainMenu", "MAIN MENU", [binding("uiManager", "OnMainMenuClick")])])
    game_over, _ = pop_up("gameOverPanel", "Game Over Panel", "GameOverHandler", "OnGOverPannelOpen",
                          "OnGOverPannelClose", "GAME OVER", [
                              ("Restart", "RESTART", [binding("uiManager", "OnLevelRestart")]),
                              ("MainMenu", "MAIN MENU", [binding("uiManager", "OnMainMenuClick")])])
    links = [("fb", "FACEBOOK", "LikeUsFaceBook"), ("twitter", "TWITTER", "LikeUsTwitter"),
             ("youtube", "YOUTUBE", "LikeUsYoutube")]
    info = screen("infoPanel", "Info Panel", [
        {"type": "InfoPannelHandler", "fields": {"fb": "infoPanel.fb", "twitter": "infoPanel.twitter",
                                                 "youtube": "infoPanel.youtube", "back": "infoPanel.back",
                                                 "Logo": "infoPanel.logo", "InfoPannel": "infoPanel"}},
        {"type": "ShowTrigger", "fields": {"onShow": [binding("infoPanel", "OnInfoPannelOpen")]}},
    ], [
        element("infoPanel.logo", "Logo", [rect((0, 160), (400, 160), anchor=(0.5, 0), pivot=(0.5, 0)),
                                           image([1, 1, 1, 0])],
                children=[element("infoPanel.logo.text", "Text", [rect(stretch=True), text("DIMLIGHT", 110)])]),
        *[button(f"infoPanel.{field}", field, label, (-420 + 420 * i, 40), (380, 110),
                 [binding("companyInfo", method)], scale=0.0) for i, (field, label, method) in enumerate(links)],
        button("infoPanel.back", "back", "BACK", (0, 220), (300, 100), [binding("infoPanel", "OnInfoPannelClose")],
               scale=0.0),
    ])
    # Hit mode's final score and best, shown with the game-over buttons (empty in story mode).
    game_over["children"] += [
        element("hitFinalScore", "Final Score", [rect((-200, 330), (380, 80), anchor=(0.5, 0), pivot=(0.5, 0)),
                                                  text("", 40, AMBER)]),
        element("hitFinalBest", "Final Best", [rect((200, 330), (380, 80), anchor=(0.5, 0), pivot=(0.5, 0)),
                                                text("", 40, AMBER)]),
    ]
    return [finish, game_over, info]


def story_mode_hud():
    """The battery and the objective panel belong to story mode: hidden, and shown by the mode switch in
    story mode only, so hit mode neither drains a battery nor fails by time. Stretched over the canvas,
    so its children keep their places; it has no image, so presses pass through it."""
    return element("storyMode", "Story Mode", [rect(stretch=True)], active=False,
                   children=[battery(), objective_panel()])


def canvas_children():
    """Everything under the level's canvas, in drawing order (later is on top): what shows while
    playing (hit mode's labels too) under the pause and result screens that dim it."""
    return [*hud(), story_mode_hud(), hit_mode_hud(), pause_screen(), result_screen("failed"), result_screen("complete"),
            *panels()]


def ui_manager():
    return {
        "id": "uiManager", "name": "UiManager",
        "components": [{"type": "UiManager", "fields": {
            "PauseScreen": "pauseScreen", "LevelFailedScreen": "levelFailedScreen",
            "LevelCompleteScreen": "levelCompleteScreen", "KidDialogue": "kidDialogue",
            "KidDialogueText": "kidDialogueText", "TimerObject": "timer", "NightVisionEffect": "nightVision",
            "fireButton": "fireButton"}}],
    }


def hit_mode_result():
    """Writes a hit-mode game's score into the result screens' score labels (nothing in story mode)."""
    return {"type": "HitModeResultHandler", "id": "hitModeResult",
            "fields": {"ScoreTexts": ["levelFailedScoreText", "levelCompleteScoreText"]}}


def company_info():
    """The studio's links behind the info panel's buttons."""
    return {"id": "companyInfo", "name": "CompanyInfo",
            "components": [{"type": "CompanyInfo", "fields": dict(source.STUDIO_LINKS)}]}


def hit_spawn_count():
    return len(layout.cells_of(source.HIT_ARENA["plan"], "h"))


def hit_mode_hud():
    """Hit mode's score, magazine and best score, and the pool that sends the targets in.
    Hidden; the mode switch shows it in hit mode only."""
    def label(ident, name, y, value):
        """A value the hit mode writes, right-aligned, with its caption on the left of the same row."""
        return element(ident, name, [rect((-40, y), (420, 70), anchor=(1, 0), pivot=(1, 0)),
                                     text(value, 40, alignment="MiddleRight")],
                       children=[element(f"{ident}.caption", "Caption", [rect(stretch=True),
                                                                         text(name.upper(), 34, AMBER, "MiddleLeft")])])
    # What the labels read before the first kill and the first shot: no score yet, a full magazine.
    magazine = source.WEAPON_SLOTS[source.HIT_MODE_WEAPON_SLOT][2]
    return element("shooting", "Shooting", [
        rect(stretch=True),
        {"type": "HitMode", "fields": {"Score": "hitScore", "ammo": "hitAmmo", "HScore": "hitBest",
                                       "ScoreGameOver": "hitFinalScore", "HighScore": "hitFinalBest"}},
        {"type": "EnemyPoolManager", "fields": {
            "Enemies": "hitTargetModel", "EnemiesPrefab": "prefabs/HitTarget.json",
            "SpwanPonts": [f"hitSpawn{i}" for i in range(1, hit_spawn_count() + 1)]}},
    ], active=False, children=[label("hitScore", "Score", 220, ": 0"), label("hitAmmo", "Ammo", 300, str(magazine)),
                               label("hitBest", "Best", 380, "")])
