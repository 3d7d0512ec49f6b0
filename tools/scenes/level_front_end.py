"""What the level scene carries for the front end, for tools/levels to add to Gameplay.json:

  canvas_children()      the settings screen (opened from the pause menu), the closing screen
                         of the story and the caption box, to go last under the level's canvas;
  pause_settings_button  a SETTINGS button for the pause screen that opens the settings screen;
  objects(cash)          one object with the back key's pause, the cash a completed level pays
                         (cash: what each level pays, level 1 first),
                         the closing screen's handler and the captions;
  ui_manager_fields()    the screen manager's completion event bound to the cash reward.

Ids are the level scene's own (see tools/levels/level_screens.py): "uiManager", "pauseScreen",
"levelCompleteScreen", "levelFailedScreen", "levelCompleteCashText".
"""

from menu_ui import ACCENT, AMBER, BOTTOM, DIM, TOP, bind, button, element, image, label, rect, \
    settings_screen, stretch, text

def closing_screen():
    return element("storyComplete", "Story Complete Screen", [stretch(), image([0.02, 0.02, 0.035, 1.0])],
                   active=False, children=[
        label("storyComplete.title", "ALL LEVELS COMPLETED", (0, 260), (1600, 130), 100, AMBER, anchor=TOP),
        label("storyComplete.text", "You kept the torch alive through every night.\n"
              "Play any level again from the level selection,\nor chase a high score in hit mode.",
              (0, 430), (1500, 160), 40, DIM, anchor=TOP),
        button("storyComplete.menu", "Main Menu", "MAIN MENU", (0, -140), (380, 110),
               [bind("storyEnd", "OnMainMenuClick")], anchor=BOTTOM, color=ACCENT),
    ])


def caption_box():
    return element("captionBox", "Caption", [rect((0, -200), (1100, 80), BOTTOM), image([0, 0, 0, 0.7], "panel",
                                                                                          raycastTarget=False)],
                   active=False, children=[element("captionText", "Text", [stretch(), text("", 38)])])


def canvas_children(pause_screen="pauseScreen"):
    return [settings_screen("settingsScreen", pause_screen), closing_screen(), caption_box()]


def pause_settings_button(position=(0, 280), size=(420, 110)):
    return button("pauseSettings", "Settings", "SETTINGS", position, size, [bind("settingsScreen.handler", "Open")])


def objects(cash):
    return [{"id": "levelFrontEnd", "name": "Level Front End", "components": [
        {"type": "BackPressPause", "fields": {
            "pauseMenu": "pauseScreen", "dialogs": ["settingsScreen"],
            "ignoreWhileShown": ["levelCompleteScreen", "levelFailedScreen", "storyComplete"]}},
        {"type": "LevelCashReward", "id": "levelCash", "fields": {
            "CashPerLevel": cash, "CashText": "levelCompleteCashText"}},
        {"type": "StoryCompleteHandler", "id": "storyEnd", "fields": {"ClosingScreen": "storyComplete",
                                                                       "menuSeconds": 8.0}},
        {"type": "CaptionHandler", "fields": {"CaptionBox": "captionBox", "CaptionText": "captionText",
                                              "captionSeconds": 2.0}},
    ]}]


def ui_manager_fields():
    return {"OnLevelCompleted": [bind("levelCash", "OnLevelCompleted")]}
